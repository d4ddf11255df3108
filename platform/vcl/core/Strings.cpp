/*
 * Builds the shared list operations out of a few primitives: searching, text conversion, appending
 * and file loading all go through Get, Insert, Clear and GetCount, so a derived list supplies just
 * those and Delete. BeginUpdate and EndUpdate bracket bulk changes, so SetUpdateState runs once at
 * each end however deeply the brackets nest. TStringList supplies the primitives over a vector and
 * overrides Put to replace a line in place.
 */
#include "vcl/core/Strings.h"

#include <cerrno>
#include <cstring>

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "win32/AtomicFile.h"
#include "win32/Paths.h"

TStringsItem::TStringsItem(TStrings* owner, int index) : AnsiString(owner->Get(index)), owner_(owner), index_(index) {}

// The list is written first, so an index that Put rejects throws before this copy changes.
TStringsItem& TStringsItem::operator=(const AnsiString& value) {
    owner_->Put(index_, value);
    AnsiString::operator=(value);
    return *this;
}

int TStrings::Add(const AnsiString& s) {
    int index = GetCount();
    Insert(index, s);
    return index;
}

// Works for any list that has Delete and Insert; the bracket covers the moment between them when
// the list is one line short.
void TStrings::Put(int index, const AnsiString& s) {
    BeginUpdate();
    Delete(index);
    Insert(index, s);
    EndUpdate();
}

int TStrings::IndexOf(const AnsiString& s) const {
    const int n = GetCount();
    for (int i = 0; i < n; ++i) {
        if (CompareText(Get(i), s) == 0) return i;
    }
    return -1;
}

void TStrings::BeginUpdate() {
    if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // The count test keeps a surplus EndUpdate from making the count negative, which would make a
    // later BeginUpdate miss its test for 0.
    if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

AnsiString TStrings::GetText() const {
    std::string text;
    const int n = GetCount();
    for (int i = 0; i < n; ++i) {
        text += Get(i).str();
        text += '\n';
    }
    return AnsiString(std::move(text));
}

void TStrings::SetText(const AnsiString& text) {
    BeginUpdate();
    Clear();
    const std::string& s = text.str();
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Add(AnsiString(s.substr(start)));
            break;
        }
        Add(AnsiString(s.substr(start, end - start)));
        // CR LF is one break: in "a\r\nb" end is 1 and start moves to 3. A break at the very end
        // adds no empty line.
        start = end + ((s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? 2 : 1);
    }
    EndUpdate();
}

void TStrings::AddStrings(const TStrings& other) {
    BeginUpdate();
    // Counted before adding, so a list added to itself doubles and the loop still ends.
    const int n = other.GetCount();
    for (int i = 0; i < n; ++i) Add(other.Get(i));
    EndUpdate();
}

void TStrings::LoadFromFile(const AnsiString& fileName) {
    std::string contents;
    if (!win32::ReadWholeFile(win32::ResolvePath(fileName.str()), contents)) {
        throw EFOpenError(Format("Cannot open file \"%s\". %s", fileName.c_str(), std::strerror(errno)));
    }
    SetText(AnsiString(std::move(contents)));
}

void TStrings::SaveToFile(const AnsiString& fileName) {
    if (!win32::WriteFileAtomically(win32::ResolvePath(fileName.str()), GetText().str())) {
        throw EWriteError(Format("Cannot create file \"%s\". %s", fileName.c_str(), std::strerror(errno)));
    }
}

void TStrings::IndexError(int index) { throw EStringListError(Format("List index out of bounds (%d)", index)); }

void TStringList::Clear() { items_.clear(); }

void TStringList::Delete(int index) {
    if (index < 0 || index >= GetCount()) IndexError(index);
    items_.erase(items_.begin() + index);
}

void TStringList::Insert(int index, const AnsiString& s) {
    // An index equal to the count is valid here, because Add inserts at the end.
    if (index < 0 || index > GetCount()) IndexError(index);
    items_.insert(items_.begin() + index, s);
}

AnsiString TStringList::Get(int index) const {
    if (index < 0 || index >= GetCount()) IndexError(index);
    return items_[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const AnsiString& s) {
    if (index < 0 || index >= GetCount()) IndexError(index);
    items_[static_cast<size_t>(index)] = s;
}

int TStringList::GetCount() const { return static_cast<int>(items_.size()); }
