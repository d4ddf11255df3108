#pragma once
// An edit whose text a routine rewrites in place (the frequency edits of the dialogs).
#include "vcl/core/AnsiString.h"

namespace codec {

class ITextControl {
public:
    virtual ~ITextControl() = default;
    virtual AnsiString GetText() const = 0;
    virtual void SetText(const AnsiString& text) = 0;
};

// A text held in memory; counts the changes, as an edit raises OnChange for each.
class TTextBox : public ITextControl {
public:
    TTextBox() = default;
    explicit TTextBox(const AnsiString& text) : text_(text) {}
    AnsiString GetText() const override { return text_; }
    void SetText(const AnsiString& text) override {
        if (text != text_) ++changes_;
        text_ = text;
    }
    int Changes() const { return changes_; }

private:
    AnsiString text_;
    int changes_ = 0;
};

}  // namespace codec
