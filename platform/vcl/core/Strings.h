#pragma once
// The class library's string lists: TStrings (the abstract list that list boxes, combo
// boxes and memos also expose) and TStringList (the plain one in memory).
#include <vector>

#include "vcl/core/AnsiString.h"
#include "vcl/core/Property.h"

class TStrings;

// One element of a list as obj->Strings[i]: a copy of the text that also writes back
// when assigned, so every AnsiString member (c_str, ToInt, ...) works on it.
class TStringsItem : public AnsiString {
public:
    TStringsItem(TStrings* owner, int index);
    TStringsItem& operator=(const AnsiString& value);
    TStringsItem& operator=(const TStringsItem& other) { return *this = static_cast<const AnsiString&>(other); }
    TStringsItem& operator=(const char* value) { return *this = AnsiString(value); }

private:
    TStrings* owner_;
    int index_;
};

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    // Virtual, so a list handed to another module is changed by its own owner's code.
    virtual int Add(const AnsiString& s);
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Insert(int index, const AnsiString& s) = 0;
    virtual AnsiString Get(int index) const = 0;
    virtual void Put(int index, const AnsiString& s);
    virtual int GetCount() const = 0;
    virtual int IndexOf(const AnsiString& s) const;  // case-insensitive, -1 when absent

    virtual void BeginUpdate();
    virtual void EndUpdate();
    int GetUpdateCount() const { return updateCount_; }

    AnsiString GetText() const;  // every line followed by a line break
    void SetText(const AnsiString& text);  // split at CR LF, LF or CR
    void AddStrings(const TStrings& other);
    void LoadFromFile(const AnsiString& fileName);  // EFOpenError
    void SaveToFile(const AnsiString& fileName);    // EWriteError

    ReadOnlyProperty<TStrings, int, &TStrings::GetCount> Count{this};
    Property<TStrings, AnsiString, &TStrings::GetText, &TStrings::SetText> Text{this};

    class StringsAccess {
    public:
        explicit StringsAccess(TStrings* owner) : owner_(owner) {}
        StringsAccess(const StringsAccess&) = delete;
        StringsAccess& operator=(const StringsAccess&) = delete;
        TStringsItem operator[](int index) const { return TStringsItem(owner_, index); }

    private:
        TStrings* owner_;
    };
    StringsAccess Strings{this};

protected:
    // Called when the first BeginUpdate starts and the last EndUpdate ends an update.
    virtual void SetUpdateState(bool /*updating*/) {}
    // Raises EStringListError "List index out of bounds (%d)".
    [[noreturn]] static void IndexError(int index);

private:
    int updateCount_ = 0;
};

class TStringList : public TStrings {
public:
    TStringList() = default;

    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const AnsiString& s) override;
    AnsiString Get(int index) const override;
    void Put(int index, const AnsiString& s) override;
    int GetCount() const override;

private:
    std::vector<AnsiString> items_;
};
