/*
 * Turns the command line into Options, and Options into a FaultPlan. The table in optionRows()
 * drives both parsing and help: parseOptions() builds getopt_long's list from it and finds the row
 * again by its position, the row's setter parses and stores the value, and helpText() prints the
 * same rows. Input that does not fit is reported by throwing UsageError. faultPlan() is meant for
 * the finished Options, since it combines the seed, the rate and the fault lists the setters have
 * filled.
 */
#include "Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <getopt.h>
#include <sstream>

namespace radiosim {

namespace {

// The name keeps its two dashes, for messages and help; set receives an empty string when the
// option is a switch.
struct OptionRow {
    const char* name;
    const char* value;  // name of the value, nullptr for a switch
    std::string help;
    std::function<void(Options&, const std::string&)> set;
};

// The whole text has to be the number: "12x" stops at the x and is refused, as are an empty text,
// a leading space or plus sign, and a value too large for Number. In base 16 from_chars takes no
// "0x" prefix, so a caller that allows one strips it first.
template <typename Number>
Number parseNumber(const std::string& option, const std::string& text, int base = 10) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(option + ": not a number: '" + text + "'");
    return value;
}

int parsePort(const std::string& text) {
    std::string lower = text;
    // The unsigned char parameter matters: tolower() is undefined for a negative char, which a
    // non-ASCII byte may be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The length test comes first, so lower[3] exists when it is read; it also refuses "COM10",
    // while "com0" fails the digit range.
    if (lower.size() != 4 || lower.compare(0, 3, "com") != 0 || lower[3] < '1' || lower[3] > '9')
        throw UsageError("--port: expected COM1 to COM9, got '" + text + "'");
    return lower[3] - '0';
}

std::uint8_t parseModel(const std::string& text) {
    std::string digits = text;
    // "0xF4" becomes "F4" and then 244. A bare "0x" is too short to be stripped and fails in
    // parseNumber().
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.erase(0, 2);
    const auto value = parseNumber<unsigned>("--model", digits, 16);
    if (value > 0xFF) throw UsageError("--model: a code is one byte, got '" + text + "'");
    return std::uint8_t(value);
}

double parseRate(const std::string& text) {
    std::istringstream in(text);
    double rate = -1;
    in >> rate;
    // Reading "0.5" runs into the end of the text and sets eof; "0.5x" or a trailing space stops
    // before it and is refused.
    if (!in || !in.eof() || rate < 0.0 || rate > 1.0)
        throw UsageError("--fault-rate: expected a number from 0 to 1, got '" + text + "'");
    return rate;
}

// =HEX or =HEX#N: the frame's bytes in hex and the time it is received (1 when not given).
FrameTimeFault parseFrameTime(FaultKind kind, const std::string& where) {
    // where still starts with its '='. For "=4301#2" the hash is at index 5, so four characters
    // from index 1 give the bytes 43 01, and the rest gives time 2.
    const auto hash = where.find('#');
    const std::string hex = where.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
    if (hex.empty() || hex.size() % 2 != 0)
        throw UsageError("--fault: a frame is its bytes in hex, two digits each, got '" + hex + "'");
    Bytes frame;
    for (std::size_t i = 0; i < hex.size(); i += 2) frame.push_back(parseNumber<std::uint8_t>("--fault", hex.substr(i, 2), 16));
    // Only a missing '#' means the first time; "=4301#" passes an empty text to parseNumber() and
    // is refused.
    const unsigned long time = hash == std::string::npos ? 1 : parseNumber<unsigned long>("--fault", where.substr(hash + 1));
    if (time == 0) throw UsageError("--fault: the times a frame is received are counted from 1");
    return {kind, frame, time};
}

// KIND, KIND@N (frame N), KIND@RADDR (the record of block ADDR, hex) or KIND@=HEX#N (the N-th
// receipt of that frame); short:N keeps N bytes.
void addFault(Options& options, const std::string& text) {
    // Split at '@' first, so that a colon is looked for in the kind alone. "short:4@R3C0" gives
    // the name "short", keep 4 and the place "R3C0", which is stored as block 0x3C0.
    const auto at = text.find('@');
    std::string name = text.substr(0, at);
    std::optional<std::size_t> keep;
    if (const auto colon = name.find(':'); colon != std::string::npos) {
        keep = parseNumber<std::size_t>("--fault", name.substr(colon + 1));
        name.erase(colon);
        if (name != "short" || *keep == 0) throw UsageError("--fault: only short keeps a count of bytes, 1 or more");
    }
    const auto kind = faultKindFromName(name);
    if (!kind) throw UsageError("--fault: unknown kind '" + name + "'");
    const std::string where = at == std::string::npos ? "" : text.substr(at + 1);
    // The block form is handled before the check on keep below, because it is the one form that
    // accepts a count.
    if (!where.empty() && (where[0] == 'R' || where[0] == 'r')) {
        const auto address = parseNumber<unsigned>("--fault", where.substr(1), 16);
        if (!isBlockAddress(address))
            throw UsageError("--fault: a block address is 0 to 3F8 in steps of 8, got '" + where.substr(1) + "'");
        options.faultsOnBlock.push_back({*kind, address, keep});
        return;
    }
    if (keep) throw UsageError("--fault: a count of bytes goes with a block address (short:N@RADDR)");
    if (!where.empty() && where[0] == '=') {
        options.faultsOnFrameTime.push_back(parseFrameTime(*kind, where));
        return;
    }
    // Tests at rather than where: "noack@" also has an empty place, but it must go on to
    // parseNumber() and be refused, not turn into a random kind.
    if (at == std::string::npos) {
        options.randomFaults.push_back(*kind);
        return;
    }
    const auto frame = parseNumber<unsigned long>("--fault", where);
    if (frame == 0) throw UsageError("--fault: frames are counted from 1");
    options.faultsOnFrame.emplace_back(*kind, frame);
}

const std::vector<OptionRow>& optionRows() {
    // Built once and kept for the life of the program, so the returned reference and the row
    // positions stay valid. A newline in a help text starts a new line in the help column.
    static const std::vector<OptionRow> table = {
        {"--port", "COMn", "link COM1..COM9 of the device map to the pseudo-terminal:\n"
                           "$XDG_CONFIG_HOME/quendrilax/dosdevices/comN (default XDG ~/.config);\n"
                           "the link is removed again at exit",
         [](Options& o, const std::string& v) { o.port = parsePort(v); }},
        {"--print-path", nullptr, "print the pseudo-terminal's device path on its own line\n"
                                  "(the default when --port is not given)",
         [](Options& o, const std::string&) { o.printPath = true; }},
        {"--memory", "FILE", std::string("the radio's 1024-byte memory (default ") + kDefaultMemoryFile +
                                 ");\ncreated with factory content when missing, saved after every\n"
                                 "block write and at exit",
         [](Options& o, const std::string& v) { o.memoryFile = v; }},
        {"--model", "CODE", "model code in hex (F1 F0 FE FD F8 F4 FC), written into the memory's\n"
                            "model record at start; without it the memory's own code is reported\n"
                            "(factory memory: F4)",
         [](Options& o, const std::string& v) { o.model = parseModel(v); }},
        {"--test-command", "WORD", std::string("the 7-letter test-mode entry command (default ") +
                                       kDefaultTestCommand + ")",
         [](Options& o, const std::string& v) {
             if (!isValidTestCommand(v))
                 throw UsageError("--test-command: expected 7 capital letters other than PROGRAM, got '" + v + "'");
             o.testCommand = v;
         }},
        {"--pace", nullptr, "send at the line's real rate, 9600 baud with 10 bits a byte (default)",
         [](Options& o, const std::string&) { o.pace = true; }},
        {"--no-pace", nullptr, "answer at once, as fast as the pseudo-terminal takes it",
         [](Options& o, const std::string&) { o.pace = false; }},
        {"--seed", "N", "seed of the random faults (default 1)",
         [](Options& o, const std::string& v) { o.seed = parseNumber<std::uint64_t>("--seed", v); }},
        {"--fault-rate", "P", "probability 0..1 that an answer gets a random fault (default 0,\n"
                              "or 1 when --fault names a kind without a frame)",
         [](Options& o, const std::string& v) { o.faultRate = parseRate(v); }},
        {"--fault", "KIND[@N|@RADDR|@=HEX#T]", "KIND@N: fault on frame N (counted from 1 as in the log);\n"
                                "KIND@RADDR: fault on the next answer with the record of block\n"
                                "ADDR (hex, e.g. R3C0), given again on the answer after it;\n"
                                "short:N@RADDR keeps the first N bytes of that answer;\n"
                                "KIND@=HEX#T: fault on the T-th time (from 1; #T left out: the\n"
                                "first) the frame with the bytes HEX comes in, e.g. none@=4301#2;\n"
                                "KIND alone: a kind the random faults choose from (default: all).\n"
                                "Kinds: none (no answer), short (answer cut short), noack (ACK\n"
                                "turned into NAK 0x15), garbage (answer replaced by garbage),\n"
                                "model (identification with another model's code). Repeatable",
         addFault},
        {"--log", "FILE", "log every frame in and out: time in seconds, direction, frame\n"
                          "number, kind, bytes in hex",
         [](Options& o, const std::string& v) { o.logFile = v; }},
        {"--help", nullptr, "show this help and exit", [](Options& o, const std::string&) { o.help = true; }},
    };
    return table;
}

}  // namespace

// PROGRAM is itself seven capitals and already the frame that asks for programming mode, so as a
// test command it would be ambiguous. The explicit range keeps the check independent of the
// locale.
bool isValidTestCommand(const std::string& word) {
    return word.size() == 7 && word != "PROGRAM" &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A rate given on the command line wins even when it is 0; then the kinds named without a place
// never occur at random.
double Options::effectiveFaultRate() const {
    if (faultRate) return *faultRate;
    return randomFaults.empty() ? 0.0 : 1.0;
}

// Each call returns a fresh plan, with its generator at the seed and no receipts counted. Faults
// are added in command-line order, which decides the order of several on one block and lets the
// last one on a frame win.
FaultPlan Options::faultPlan() const {
    FaultPlan plan(seed);
    for (const auto& [kind, frame] : faultsOnFrame) plan.addOnFrame(kind, frame);
    for (const BlockFault& fault : faultsOnBlock) plan.addOnBlock(fault.kind, fault.address, fault.keep);
    for (const FrameTimeFault& fault : faultsOnFrameTime) plan.addOnFrameTime(fault.kind, fault.frame, fault.time);
    for (FaultKind kind : randomFaults) plan.addRandomKind(kind);
    plan.setRate(effectiveFaultRate());
    return plan;
}

// getopt_long reads the table's names; its own messages are off, the texts here are ours.
Options parseOptions(const std::vector<std::string>& args) {
    const std::vector<OptionRow>& table = optionRows();
    std::vector<option> longOptions;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // getopt_long wants the name without its dashes. The code it returns is the row's position
        // plus one; it must stay clear of ':' (58) and '?' (63), so the table has to remain
        // shorter than 58 rows.
        longOptions.push_back({table[i].name + 2, table[i].value ? required_argument : no_argument, nullptr,
                               static_cast<int>(i) + 1});
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});
    std::vector<std::string> words = {"radiosim"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not grow or change from here on.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    Options options;
    optind = 0;  // a fresh scan on every call
    opterr = 0;
    // '+': the first word that is no option ends the options; ':': a missing value is told apart.
    int next = 1;  // the word the next option begins with
    for (int found; (found = getopt_long(argc, argv.data(), "+:", longOptions.data(), nullptr)) != -1;) {
        // optind has already moved past this option and its value, so next, saved after the
        // previous option, is what finds its first word. This works because '+' keeps getopt_long
        // from reordering argv.
        const std::string& word = words[next];
        if (found == ':') {
            const OptionRow& option = table[optopt - 1];
            throw UsageError(std::string(option.name) + " needs a value " + option.value);
        }
        if (found == '?') {
            // For "--pace=1" optopt holds the row's code. An unknown long option leaves 0, and
            // "-x" leaves the letter's code, 120, which lies beyond the table.
            if (optopt > 0 && optopt <= static_cast<int>(table.size()))
                throw UsageError(std::string(table[optopt - 1].name) + " takes no value");
            throw UsageError("unknown option '" + word + "'");
        }
        // An option is named in full: getopt_long would take a part of the name too.
        const std::string name = table[found - 1].name;
        // Accepts "--port" and "--port=COM3" but not "--por", which getopt_long would resolve to
        // the same row.
        if (word != name && word.rfind(name + "=", 0) != 0) throw UsageError("unknown option '" + word + "'");
        // optarg is null for a switch. Setters run in command-line order, so of "--pace" and
        // "--no-pace" the later one holds, while each "--fault" adds to the lists.
        table[found - 1].set(options, optarg ? optarg : "");
        next = optind;
    }
    // A "--" that getopt_long took as the end of the options is no option of ours either.
    if (next < argc) throw UsageError("unknown option '" + words[next] + "'");
    // Decided after the loop, so the position of --port among the options does not matter.
    if (!options.port) options.printPath = true;
    return options;
}

std::string helpText() {
    std::ostringstream out;
    out << "usage: radiosim [options]\n\n"
           "A stand-in radio on a pseudo-terminal: answers the clone protocol and the test\n"
           "frames as the radio does. Prints the device path (with --print-path) and then the\n"
           "line 'ready' once it answers. SIGTERM or SIGINT saves the memory and ends it.\n\n"
           "options:\n";
    for (const OptionRow& option : optionRows()) {
        std::string head = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        std::istringstream lines(option.help);
        std::string line;
        bool first = true;
        while (std::getline(lines, line)) {
            const std::string lead = first ? head : "";
            // Help texts start at column 26: "  --port COMn" is 13 characters and gets 13 spaces,
            // a continuation line gets all 26, and a head of 26 or more still gets one space.
            out << lead << std::string(lead.size() < 26 ? 26 - lead.size() : 1, ' ') << line << '\n';
            first = false;
        }
    }
    out << "\nexample:\n  radiosim --port COM3 --memory radio.mem --log radio.log\n";
    return out.str();
}

}  // namespace radiosim
