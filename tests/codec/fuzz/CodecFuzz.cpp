// libFuzzer target: whatever ReplyBuffer holds, the decoders neither crash nor look past
// ReplyCount, the text parsers take any text, and a typed frequency of digits ends as a
// full frequency text.
#include <sanitizer/asan_interface.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codec/FreqText.h"
#include "codec/MemoryChannelGrid.h"
#include "codec/QtDqtText.h"
#include "codec/RadioCodec.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MessageHook.h"

namespace {

using namespace codec;

// Stands in for the program around the codec: it answers with the language of the current input
// and drops messages and status texts, so decoding needs no window.
class QuietHost : public ICodecHost {
public:
    int Language() const override { return language; }
    AnsiString ResourceDir() const override { return resourceDir; }
    AnsiString PickText(const AnsiString& english, const AnsiString& chinese) const override {
        // Language 0 takes the English text and everything else the Chinese one; the target sets 0
        // or 1 only.
        return language == 0 ? english : chinese;
    }
    void ShowMsg(const AnsiString&, const AnsiString&) override {}
    void ShowStatus(const AnsiString&) override {}
    int language = 0;
    AnsiString resourceDir;
};

// Both getters return a fixed 2 and the setters drop what they are given, so nothing a decode
// writes to the panel is read back from it later.
class QuietPanel : public ISettingsPanel {
public:
    int WideNarrowItemIndex() const override { return 2; }
    void SetWideNarrowItemIndex(int) override {}
    int HpowerItemIndex() const override { return 2; }
    void ApplyPowerControls(bool, int) override {}
    void SelectPriority(const AnsiString&) override {}
    void RefreshWideNarrow() override {}
    void UpdateCaption(int) override {}
    void UpdateBandLimits() override {}
    void LoadSettingsToControls() override {}
    void LoadScanSettings() override {}
};

// Handed to the library as GetDecimal, so the decimal separator it reports does not depend on the
// machine's locale.
char Decimal() { return '.'; }

// One rig serves the whole run, so the grid and the memory carry over from input to input. The
// codec is declared last, so it would be destroyed before the members it was built with.
struct Rig {
    TRadioMemory memory;
    TMemoryChannelGrid grid;
    QuietPanel panel;
    QuietHost host;
    TOstrelEntries library;
    std::unique_ptr<TRadioCodec> codec;
};

Rig* rig = nullptr;
std::filesystem::path workDir;

// Abort makes libFuzzer save the current input as a crash, and unlike assert it also works in
// builds with NDEBUG.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// AnsiString counts from 1, so text[4] is the fourth character: "460.12500" has nine characters
// and its point there. An unused channel leaves the cell empty.
bool IsFrequencyCell(const AnsiString& text) {
    return text.IsEmpty() || (text.Length() == 9 && text[4] == '.');
}

void FuzzTexts(const uint8_t* data, size_t size) {
    // The cap comes before the cast, so 4000 bytes become a text of 24 and the int cannot
    // overflow.
    const AnsiString text(reinterpret_cast<const char*>(data), static_cast<int>(std::min<size_t>(size, 24)));
    IsFreqText(text);
    unsigned char word[2], bcd[4];
    // The word encoded here is the one FormatQtDqt gets below, so the formatter sees the encoder's
    // output, not raw input bytes.
    EncodeQtDqtWord(text, rig->host.language, word);
    FreqTextToBcd(text, 4, bcd);
    FormatQtDqt(word, rig->host.language);
    // The empty text and texts such as "1.2.3" count as digits too, so they must also get through
    // without a conversion error.
    bool digits = true;
    for (char c : text.str()) digits = digits && ((c >= '0' && c <= '9') || c == '.');
    TTextBox edit(text);
    char decimal = 0;
    try {
        NormalizeFreq(edit, rig->library, decimal);
        const AnsiString full = FullFreqText(edit.GetText());
        if (digits) {
            Check(edit.GetText().Length() <= 9, "normalized frequency");
            Check(full.IsEmpty() || (full.Length() == 9 && full[4] == '.' && IsFreqText(full) == 1),
                  "full frequency text");
        }
    } catch (const EConvertError&) {
        // Other texts may raise EConvertError. An exception of another type is not caught and ends
        // the run as a crash.
        Check(!digits, "a text of digits and points always reads as a number");
    }
}

// Inputs and the path flags given relative to where the user stands, made absolute before
// the target moves into its own working folder. The fuzzer reads the arguments after this.
void ResolvePathArguments(int* argc, char*** argv) {
    // Static because argv points into these vectors after the function has returned.
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    const char* const pathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        // Argument 0 is the program name and stays as it is; started from /work, the input folder
        // "corpus" becomes "/work/corpus".
        if (i > 0 && !arg.empty() && arg[0] != '-') arg = std::filesystem::absolute(arg).string();
        for (const char* flag : pathFlags) {
            const std::string prefix = flag;
            if (arg.rfind(prefix, 0) == 0 && arg.size() > prefix.size()) {
                arg = prefix + std::filesystem::absolute(arg.substr(prefix.size())).string();
            }
        }
        texts.push_back(arg);
    }
    // Pointers are taken only once texts is complete: a later push_back could move the strings and
    // leave earlier pointers dangling.
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ResolvePathArguments(argc, argv);
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qx-codec-fuzz-XXXXXX";
    // mkdtemp writes the random name over the six X in place, so pattern holds the real folder
    // name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    workDir = pattern;
    std::filesystem::create_directories(workDir / "Resource");
    std::filesystem::current_path(workDir);
    std::atexit([] {
        // The error_code overload keeps a failed removal from throwing during exit. An abort skips
        // this handler, so the folder then stays behind.
        std::error_code ec;
        std::filesystem::remove_all(workDir, ec);
    });
    MessageSeam().Register([](const AnsiString&) {});
    rig = new Rig;
    rig->library.TakeLineFromBuf = TakeLineFromBuf;
    rig->library.R_WIniFile = R_WIniFile;
    rig->library.S2Double = S2Double;
    rig->library.GetDecimal = Decimal;
    // Relative to the working folder: its random name never reaches the code under test, so
    // it cannot steer the fuzzer.
    rig->host.resourceDir = "Resource\\";
    rig->codec = std::make_unique<TRadioCodec>(TCodecContext{rig->memory, rig->library, rig->grid, rig->panel, rig->host});
    return 0;
}

// Input: a flag byte (bit 0 language, bit 1 also decode the settings, bit 2 the texts),
// two bytes of ReplyCount, then the contents of ReplyBuffer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    // Low byte first: 0x34 and 0x12 give 0x1234, or 4660, before the modulo. The + 1 lets the
    // count reach kBufferSize itself, a completely filled buffer.
    const int count = (data[1] | data[2] << 8) % (kBufferSize + 1);
    data += 3;
    size -= 3;
    rig->host.language = flags & 1;
    if (flags & 4) FuzzTexts(data, size);

    TRadioMemory& m = rig->memory;
    std::memset(m.ReplyBuffer, 0, kBufferSize);
    // With a count of 100 and 40 bytes left, bytes 40 to 99 stay zero but still belong to the
    // reply.
    std::memcpy(m.ReplyBuffer, data, std::min<size_t>(size, count));
    m.ReplyCount = count;
    // From here a read at or past ReplyCount stops the run under AddressSanitizer, although it
    // lies inside the array. Without the sanitizer the macro does nothing.
    ASAN_POISON_MEMORY_REGION(m.ReplyBuffer + count, kBufferSize - count);

    rig->codec->RefreshChannelGrid();
    int used = 0;
    for (int r = 0; r < kChannelCount; ++r) {
        used += !rig->grid[r].cells[ColReceive].IsEmpty();
        Check(IsFrequencyCell(rig->grid[r].cells[ColReceive]) && IsFrequencyCell(rig->grid[r].cells[ColTransmit]),
              "frequency cell");
    }
    // The codec's own count must equal the rows that have a receive frequency.
    Check(m.UsedChannelCount == used, "used channel count");
    if (flags & 2) {
        const int result = rig->codec->DecodeSettings();
        Check(result == 0 || result == 1, "settings result");
    }

    // The next input clears the whole buffer, which would itself be reported if the tail were
    // still poisoned.
    ASAN_UNPOISON_MEMORY_REGION(m.ReplyBuffer + count, kBufferSize - count);
    return 0;
}
