/*
 * Gives the codec tests a real library, a scratch directory and a codec wired to test doubles. The
 * library is loaded on first use and shared for the rest of the process, while a CodecRig builds
 * its own directory and state for one test. WorkDir makes its directory the current one, so
 * relative names such as Resource\CurrentSet.ini lead there while it lives. The remaining helpers
 * move an encoded image into the reply buffer, pick single records out of it and convert between
 * bytes and hex text.
 */
#include "TestSupport.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "vcl/core/IniFiles.h"

// Read anew at each GetDecimal call, so a change takes effect although the entries are cached. It
// outlives a test and has to be set back.
char TestDecimal = '.';

namespace {

char TestGetDecimal() { return TestDecimal; }

template <class Fn>
Fn Bind(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        std::fprintf(stderr, "libOstrel.so lacks %s\n", name);
        std::abort();
    }
    // The cast checks nothing: Fn must match the exported function's real signature.
    return reinterpret_cast<Fn>(symbol);
}

codec::TOstrelEntries LoadLibrary() {
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call. The handle stays
    // open, since the bound pointers are used until the process ends.
    void* handle = dlopen(QX_OSTREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "cannot load %s: %s\n", QX_OSTREL_LIBRARY, dlerror());
        std::abort();
    }
    codec::TOstrelEntries e;
    e.DQTFormat = Bind<DQTFormatFn>(handle, "DQTFormat");
    e.TakeLineFromBuf = Bind<TakeLineFromBufFn>(handle, "TakeLineFromBuf");
    e.R_WIniFile = Bind<R_WIniFileFn>(handle, "R_WIniFile");
    e.CharRange = Bind<CharRangeFn>(handle, "CharRange");
    e.S2Double = Bind<S2DoubleFn>(handle, "S2Double");
    e.GetDecimal = TestGetDecimal;
    return e;
}

}  // namespace

const codec::TOstrelEntries& Library() {
    static const codec::TOstrelEntries entries = LoadLibrary();
    return entries;
}

WorkDir::WorkDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-codec-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs the writable string.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    std::filesystem::create_directories(path_ / "Resource");
    std::filesystem::current_path(path_);
}

// Leaves the directory before deleting it and gives the owner all rights back, in case a test took
// them away. The error_code forms keep the destructor from throwing.
WorkDir::~WorkDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

void WorkDir::Write(const std::string& name, const std::string& contents) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << contents;
}

std::string WorkDir::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// codec_ works on the rig's own members, so these must be constructed before it.
CodecRig::CodecRig()
    : codec_({*memory, Library(), grid, panel, host}) {
    host.resourceDir = AnsiString(dir.Path().string()) + "\\Resource\\";
}

AnsiString CodecRig::CurrentSet(const char* section, const char* key, const char* def) const {
    return TIniFile(host.resourceDir + "CurrentSet.ini").ReadString(section, key, def);
}

void CodecRig::SetCurrentSet(const char* section, const char* key, const AnsiString& value) const {
    TIniFile(host.resourceDir + "CurrentSet.ini").WriteString(section, key, value);
}

AnsiString CodecRig::ConfigValue(const char* key, const char* def) const {
    return TIniFile(host.resourceDir + "Config.ini").ReadString("Custom Model", key, def);
}

void CodecRig::SetConfigValue(const char* key, const AnsiString& value) const {
    TIniFile(host.resourceDir + "Config.ini").WriteString("Custom Model", key, value);
}

void CodecRig::ImageToReply() {
    std::copy(memory->MemoryImage, memory->MemoryImage + memory->ImageLength, memory->ReplyBuffer);
    memory->ReplyCount = memory->ImageLength;
}

std::vector<unsigned char> CodecRig::ImageRecord(int address) const {
    const unsigned char* image = memory->MemoryImage;
    // Steps by whole records, so data bytes that look like a header are not matched, and returns
    // the first match. The five closing zeros are too short for a record and are passed over.
    for (int i = 0; i + codec::kRecordSize <= memory->ImageLength; i += codec::kRecordSize) {
        if (image[i] == 0x57 && image[i + 1] == ((address >> 8) & 0xFF) && image[i + 2] == (address & 0xFF) &&
            image[i + 3] == 8) {
            return std::vector<unsigned char>(image + i, image + i + codec::kRecordSize);
        }
    }
    return {};
}

void SetRow(codec::TMemoryChannelGrid& grid, int row, const RowTexts& t, int narrow, int high) {
    const char* texts[] = {t.receive, t.transmit, t.decode, t.encode, t.busyLockout, t.beatShift, t.scan};
    // Fills cells 0 to 6; later ones, such as the power text, keep what they had.
    for (int c = 0; c < 7; ++c) grid[row].cells[c] = texts[c];
    grid[row].labelTag = narrow;
    grid[row].panelTag = high;
}

std::vector<unsigned char> Bytes(const std::string& hex) {
    std::vector<unsigned char> out;
    std::istringstream in(hex);
    for (std::string b; in >> b;) out.push_back(static_cast<unsigned char>(std::stoul(b, nullptr, 16)));
    return out;
}

std::string Hex(const unsigned char* data, size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < length; ++i) {
        if (i) s += ' ';
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}
