// Exports on INI files; each call opens the file afresh and closes it before returning.
#include <cstring>

#include "utillib/Ostrel.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/ProfileFile.h"
#include "vcl/core/Strings.h"
#include "vcl/core/SysUtils.h"

extern "C" {

// A stored text that does not fit valueSize bytes is cut to valueSize - 1 characters;
// the buffer always ends with its terminating zero, and nothing goes past valueSize.
void R_WIniFile(const char* fileName, const char* section, const char* key, char* value, int mode, int valueSize) {
    if (mode == 0) {
        if (!value || valueSize <= 0) return;
        const AnsiString text = TIniFile(fileName).ReadString(section, key, "");
        const size_t n = std::min(static_cast<size_t>(text.Length()), static_cast<size_t>(valueSize) - 1);
        std::memcpy(value, text.c_str(), n);
        value[n] = '\0';
    } else if (mode == 1) {
        // A text that one line of the file cannot hold is refused as an unwritable file is:
        // written as it is, it would read back otherwise or add lines of its own.
        const AnsiString sectionName = section, keyName = key;
        const std::optional<std::string> stored = ProfileFile::StoredValue(AnsiString(value).str());
        if (!stored || !ProfileFile::HoldsSection(sectionName.str()) || !ProfileFile::HoldsKey(keyName.str())) {
            throw EIniFileException(Format(SIniFileWriteError, AnsiString(fileName).c_str()));
        }
        TIniFile(fileName).WriteString(sectionName, keyName, AnsiString(*stored));
    }
}

AnsiString GetCfgValueBySN(AnsiString fileName, int index, AnsiString section) {
    TStringList names;
    TIniFile(fileName).ReadSection(section, &names);
    if (index < names.Count) return names.Get(index);  // a negative index raises the list's error
    return AnsiString();
}

void GetCfgItems(AnsiString fileName, AnsiString section, TStrings* list) {
    if (!list) return;
    TIniFile(fileName).ReadSection(section, list);
}

}  // extern "C"
