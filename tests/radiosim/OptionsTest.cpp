/*
 * Feeds word lists to parseOptions and checks the Options that come back or the UsageError thrown
 * instead. The lists hold only the words after the program's name. A --fault value is sorted by
 * its form: a bare kind joins the random faults, kind@N goes by frame number, kind@R plus hex by
 * block address, and kind@= plus hex by a frame's bytes. The bare kind also drives
 * effectiveFaultRate, while the placed forms leave it at 0.
 */
#include "Options.h"

#include <gtest/gtest.h>

#include "RowNames.h"

using namespace radiosim;

namespace {

Options parse(std::vector<std::string> args) { return parseOptions(args); }

TEST(Options, Defaults) {
    const Options o = parse({});
    EXPECT_FALSE(o.port.has_value());
    // With no port named the path is printed; naming only a port turns this off.
    EXPECT_TRUE(o.printPath);
    EXPECT_EQ(o.memoryFile, "radiosim.mem");
    EXPECT_FALSE(o.model.has_value());
    EXPECT_EQ(o.testCommand, "TESTMOD");
    EXPECT_TRUE(o.pace);
    EXPECT_EQ(o.effectiveFaultRate(), 0.0);
    EXPECT_FALSE(o.logFile.has_value());
}

TEST(Options, EveryValueIsTaken) {
    const Options o = parse({"--port", "COM3", "--memory=m.bin", "--model", "0xF0", "--test-command", "ALIGNME",
                             "--no-pace", "--seed", "99", "--fault-rate", "0.25", "--fault", "short@12",
                             "--fault", "garbage", "--log", "x.log"});
    EXPECT_EQ(o.port, 3);
    EXPECT_FALSE(o.printPath);
    EXPECT_EQ(o.memoryFile, "m.bin");
    EXPECT_EQ(o.model, 0xF0);
    EXPECT_EQ(o.testCommand, "ALIGNME");
    EXPECT_FALSE(o.pace);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.effectiveFaultRate(), 0.25);
    // Only "short@12" lands here, since "garbage" names no frame.
    ASSERT_EQ(o.faultsOnFrame.size(), 1u);
    EXPECT_EQ(o.faultsOnFrame[0], std::make_pair(FaultKind::Short, 12ul));
    EXPECT_EQ(o.randomFaults, std::vector<FaultKind>{FaultKind::Garbage});
    EXPECT_EQ(o.logFile, std::filesystem::path("x.log"));
}

TEST(Options, FaultsOnABlockKeepTheirOrderAndCut) {
    const Options o = parse({"--fault", "short:5@R3C0", "--fault", "garbage@r010", "--fault", "none@R3c0"});
    // Addresses are hex and ignore case, so "r010" is 0x010, which is 16. R3C0 is named twice and
    // both entries stay, in command line order. A missing ":5" leaves the cut as nullopt, not 0.
    const std::vector<BlockFault> expected = {
        {FaultKind::Short, 0x3C0, 5}, {FaultKind::Garbage, 0x010, std::nullopt}, {FaultKind::None, 0x3C0, std::nullopt}};
    EXPECT_EQ(o.faultsOnBlock, expected);
    EXPECT_TRUE(o.faultsOnFrame.empty());
    EXPECT_EQ(o.effectiveFaultRate(), 0.0);
}

TEST(Options, FaultsOnAFramesTimeTakeItsBytesAndTime) {
    // The third fault has two more equals signs than the option needs: only the first one parts
    // name from value, leaving "garbage@=06#12".
    const Options o = parse({"--fault", "none@=4B1301#3", "--fault", "noack@=43ff", "--fault=garbage@=06#12"});
    // Hex pairs become bytes, so 4B1301 is 'K', 0x13, 0x01. The number after # is the time the
    // fault applies to, and without it the first time is meant.
    const std::vector<FrameTimeFault> expected = {{FaultKind::None, {'K', 0x13, 0x01}, 3},
                                                  {FaultKind::NoAck, {'C', 0xFF}, 1},
                                                  {FaultKind::Garbage, {0x06}, 12}};
    EXPECT_EQ(o.faultsOnFrameTime, expected);
    EXPECT_TRUE(o.faultsOnFrame.empty());
    EXPECT_TRUE(o.faultsOnBlock.empty());
    EXPECT_EQ(o.effectiveFaultRate(), 0.0);
}

TEST(Options, PortNamesAndPrintPathTogether) {
    EXPECT_EQ(parse({"--port", "com9"}).port, 9);
    const Options both = parse({"--port", "Com1", "--print-path"});
    EXPECT_EQ(both.port, 1);
    EXPECT_TRUE(both.printPath);
}

TEST(Options, KindWithoutFrameFaultsEveryAnswerUnlessARateIsGiven) {
    // A bare kind with no rate means 1.0; an explicit rate wins, and a kind tied to a frame does
    // not count.
    EXPECT_EQ(parse({"--fault", "none"}).effectiveFaultRate(), 1.0);
    EXPECT_EQ(parse({"--fault", "none", "--fault-rate", "0.5"}).effectiveFaultRate(), 0.5);
    EXPECT_EQ(parse({"--fault", "none@3"}).effectiveFaultRate(), 0.0);
}

TEST(Options, BadCommandLinesAreRefused) {
    // Near misses of accepted values. Ports run from COM1 to COM9. TEST and TESTMODE miss the
    // seven letters of TESTMOD, and PROGRAM is refused although it has seven capitals. Frame
    // numbers and times start at 1. A cut such as ":5" must be above 0 and goes only with short on
    // a block.
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "COM0"},          {"--port", "COM10"},         {"--port", "LPT1"},
        {"--port"},                  {"--model", "1FF"},          {"--model", "G1"},
        {"--test-command", "TEST"},  {"--test-command", "testmod"}, {"--test-command", "PROGRAM"},
        {"--test-command", "TESTMODE"}, {"--seed", "-1"},         {"--seed", "x"},
        {"--fault-rate", "1.5"},     {"--fault-rate", "-0.1"},    {"--fault-rate", "half"},
        {"--fault", "lost"},         {"--fault", "none@0"},       {"--fault", "none@x"},
        {"--no-pace=1"},             {"--bogus"},                 {"COM3"},
        {"--fault", "none@R3C4"},    {"--fault", "none@R400"},    {"--fault", "none@R"},
        {"--fault", "short:0@R10"},  {"--fault", "none:5@R10"},   {"--fault", "short:5@12"},
        {"--fault", "short:5"},      {"--fault", "short:x@R10"},
        {"--fault", "none@="},       {"--fault", "none@=430"},    {"--fault", "none@=4G01"},
        {"--fault", "none@=4301#0"}, {"--fault", "none@=4301#"},  {"--fault", "none@=#2"},
        {"--fault", "short:5@=4301"},
    };
    for (const auto& args : bad) EXPECT_THROW(parse(args), UsageError) << args[0] << " " << args.size();
}

// A refused command line says which word was wrong and how.
struct RefusalRow {
    const char* name;
    // May start with valid words, so the message has to pick out the wrong one.
    std::vector<std::string> args;
    const char* message;
};
using qxtest::PrintTo;

class Refusals : public testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, NameTheWord) {
    const RefusalRow& row = GetParam();
    try {
        parse(row.args);
        // Reached only when parse returns, which would otherwise let the row pass without checking
        // any message.
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
        // Compares the characters; EXPECT_EQ would compare two pointers.
        EXPECT_STREQ(e.what(), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Refusals,
    testing::Values(RefusalRow{"UnknownOption", {"--no-pace", "--bogus"}, "unknown option '--bogus'"},
                    RefusalRow{"PartOfAName", {"--mem", "m.bin"}, "unknown option '--mem'"},
                    RefusalRow{"PartOfANameWithItsValue", {"--mem=m.bin"}, "unknown option '--mem=m.bin'"},
                    RefusalRow{"ShortOption", {"-p"}, "unknown option '-p'"},
                    RefusalRow{"WordThatIsNoOption", {"--port", "COM2", "COM3"}, "unknown option 'COM3'"},
                    RefusalRow{"EndOfOptionsMark", {"--no-pace", "--"}, "unknown option '--'"},
                    RefusalRow{"MissingValue", {"--no-pace", "--log"}, "--log needs a value FILE"},
                    RefusalRow{"ValueOnASwitch", {"--pace=yes"}, "--pace takes no value"},
                    RefusalRow{"BadValue", {"--seed", "x"}, "--seed: not a number: 'x'"}),
    qxtest::RowName{});

TEST(Options, ValuesThatLookLikeOptions) {
    // An option that needs a value takes the next word whatever it looks like, so "--" is a file
    // name here, though refused where an option is expected.
    EXPECT_EQ(parse({"--memory", "--", "--log=--help"}).memoryFile, "--");
    EXPECT_EQ(parse({"--memory", "--", "--log=--help"}).logFile, std::filesystem::path("--help"));
    // The word was used up as the file name, so it does not ask for help.
    EXPECT_FALSE(parse({"--memory", "--help"}).help);
}

TEST(Options, HelpNamesEveryOptionAndFaultKind) {
    const std::string help = helpText();
    for (const char* word : {"--port", "--print-path", "--memory", "--model", "--test-command", "--pace",
                             "--no-pace", "--seed", "--fault-rate", "--fault", "--log", "--help", "none",
                             "short", "noack", "garbage", "model", "TESTMOD", "F4", "ready"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_TRUE(parse({"--help"}).help);
}

}  // namespace
