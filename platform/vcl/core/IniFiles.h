#pragma once
// The class library's INI file object with the platform's profile semantics. Nothing is
// kept between calls: every read opens the file afresh, every write reads it, changes
// the lines concerned and replaces the file atomically.
#include <memory>

#include "vcl/core/AnsiString.h"
#include "vcl/core/Strings.h"

class ProfileFile;

// The message of a refused write, the file's name in place of %s.
inline constexpr const char* SIniFileWriteError = "Unable to write to %s";

class TIniFile {
public:
    explicit TIniFile(const AnsiString& fileName);  // a Windows-style name, resolved per call
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;
    virtual ~TIniFile() = default;

    AnsiString GetFileName() const { return fileName_; }
    ReadOnlyProperty<TIniFile, AnsiString, &TIniFile::GetFileName> FileName{this};

    AnsiString ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& def) const;
    int ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const;
    bool ReadBool(const AnsiString& section, const AnsiString& ident, bool def) const;
    // Each raises EIniFileException "Unable to write to %s" when the file cannot be written.
    void WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value);
    void WriteInteger(const AnsiString& section, const AnsiString& ident, int value);
    void WriteBool(const AnsiString& section, const AnsiString& ident, bool value);

    void ReadSection(const AnsiString& section, TStrings* strings) const;        // key names, file order
    void ReadSections(TStrings* strings) const;                                 // section names, file order
    void ReadSectionValues(const AnsiString& section, TStrings* strings) const; // name=value lines
    bool SectionExists(const AnsiString& section) const;  // a section with at least one key
    bool ValueExists(const AnsiString& section, const AnsiString& ident) const;
    void EraseSection(const AnsiString& section);
    void DeleteKey(const AnsiString& section, const AnsiString& ident);
    void UpdateFile() {}  // writes are never deferred

private:
    ProfileFile Load() const;
    void Store(const ProfileFile& profile);

    AnsiString fileName_;
};

// The INI file held in memory: read when made, changed by writes in memory, and written
// whole by UpdateFile, in one replace however many values changed.
class TMemIniFile {
public:
    explicit TMemIniFile(const AnsiString& fileName);
    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;
    ~TMemIniFile();

    void WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value);
    // Raises EIniFileException "Unable to write to %s" when the file cannot be written.
    void UpdateFile();

private:
    AnsiString fileName_;
    std::unique_ptr<ProfileFile> profile_;
};
