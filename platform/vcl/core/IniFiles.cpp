/*
 * Reads and writes INI files through a ProfileFile, the parsed text of one file. TIniFile holds
 * just the file name: each query loads a new profile, and each change loads, edits and stores it
 * again. TMemIniFile loads once, gathers changes in memory and stores them when UpdateFile is
 * called. Both share LoadProfile and StoreProfile, which resolve the path on each call.
 */
#include "vcl/core/IniFiles.h"

#include <string>

#include "vcl/core/Exceptions.h"
#include "vcl/core/ProfileFile.h"
#include "vcl/core/SysUtils.h"
#include "win32/AtomicFile.h"
#include "win32/Paths.h"

namespace {

// The key names of a section come through one profile query of this many bytes: names
// separated by zero bytes and closed by a second one; a list that does not fit is cut,
// its last name shortened, as the platform does.
constexpr size_t kSectionBufferSize = 16384;

std::vector<std::string> FitSectionBuffer(const std::vector<std::string>& names) {
    std::string buffer;
    for (const std::string& name : names) {
        buffer += name;
        buffer += '\0';
    }
    // The extra byte is the closing zero: 16383 bytes of names still fit, while 16384 are cut to
    // 16382, leaving room for two zeros.
    if (buffer.size() + 1 > kSectionBufferSize) buffer.resize(kSectionBufferSize - 2);
    std::vector<std::string> fitted;
    size_t start = 0;
    while (start < buffer.size()) {
        size_t end = buffer.find('\0', start);
        // After a cut the last name may have lost its zero byte, so it runs to the end of the
        // buffer.
        if (end == std::string::npos) end = buffer.size();
        if (end == start) break;
        fitted.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return fitted;
}

void Fill(TStrings* strings, const std::vector<std::string>& names) {
    strings->BeginUpdate();
    strings->Clear();
    for (const std::string& name : names) strings->Add(AnsiString(name));
    strings->EndUpdate();
}

ProfileFile LoadProfile(const AnsiString& fileName) {
    std::string text;
    // A file that cannot be read counts as an empty profile, so reads give their defaults and
    // raise nothing.
    if (!win32::ReadWholeFile(win32::ResolvePath(fileName.str()), text)) text.clear();
    return ProfileFile(text);
}

void StoreProfile(const AnsiString& fileName, const ProfileFile& profile) {
    if (!win32::WriteFileAtomically(win32::ResolvePath(fileName.str()), profile.Text())) {
        throw EIniFileException(Format(SIniFileWriteError, fileName.c_str()));
    }
}

}  // namespace

TIniFile::TIniFile(const AnsiString& fileName) : fileName_(fileName) {}

ProfileFile TIniFile::Load() const { return LoadProfile(fileName_); }

void TIniFile::Store(const ProfileFile& profile) { StoreProfile(fileName_, profile); }

AnsiString TIniFile::ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& def) const {
    auto value = Load().Value(section.str(), ident.str());
    return value ? AnsiString(*value) : def;
}

int TIniFile::ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const {
    // Text that is no integer also gives def: "abc" with def 5 returns 5.
    return StrToIntDef(ReadString(section, ident, ""), def);
}

bool TIniFile::ReadBool(const AnsiString& section, const AnsiString& ident, bool def) const {
    // Any integer other than 0 is true; a word such as "yes" is no integer and gives def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value) {
    // Loading right before the change keeps what other objects have stored in the file since.
    ProfileFile profile = Load();
    profile.SetValue(section.str(), ident.str(), value.str());
    Store(profile);
}

void TIniFile::WriteInteger(const AnsiString& section, const AnsiString& ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(const AnsiString& section, const AnsiString& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::ReadSection(const AnsiString& section, TStrings* strings) const {
    Fill(strings, FitSectionBuffer(Load().KeyNames(section.str())));
}

// Section names skip FitSectionBuffer, so its size limit does not apply here.
void TIniFile::ReadSections(TStrings* strings) const { Fill(strings, Load().SectionNames()); }

void TIniFile::ReadSectionValues(const AnsiString& section, TStrings* strings) const {
    // Names and values come from this one load, so they match each other; the buffer limit counts
    // the names, not the values.
    ProfileFile profile = Load();
    std::vector<std::string> lines;
    for (const std::string& key : FitSectionBuffer(profile.KeyNames(section.str()))) {
        lines.push_back(key + "=" + profile.Value(section.str(), key).value_or(""));
    }
    Fill(strings, lines);
}

bool TIniFile::SectionExists(const AnsiString& section) const {
    return !Load().KeyNames(section.str()).empty();
}

bool TIniFile::ValueExists(const AnsiString& section, const AnsiString& ident) const {
    return Load().Value(section.str(), ident.str()).has_value();
}

void TIniFile::EraseSection(const AnsiString& section) {
    ProfileFile profile = Load();
    // When nothing was erased the file is not rewritten, so no write error can arise.
    if (profile.EraseSection(section.str())) Store(profile);
}

void TIniFile::DeleteKey(const AnsiString& section, const AnsiString& ident) {
    ProfileFile profile = Load();
    if (profile.DeleteKey(section.str(), ident.str())) Store(profile);
}

TMemIniFile::TMemIniFile(const AnsiString& fileName)
    : fileName_(fileName), profile_(std::make_unique<ProfileFile>(LoadProfile(fileName))) {}

// Defined here because unique_ptr needs the complete ProfileFile, which the header only declares.
// Changes not yet passed to UpdateFile are dropped.
TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value) {
    profile_->SetValue(section.str(), ident.str(), value.str());
}

void TMemIniFile::UpdateFile() { StoreProfile(fileName_, *profile_); }
