// TCustomEdit and TEdit over QLineEdit. OnChange comes from the user's edits (textEdited, which
// Qt raises for the user only) and from Text set by code, here, when the text changes.
#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include "Internal.h"
#include "vcl/gui/StdCtrls.h"

// Drives a single-line QLineEdit through the class library's edit properties. The widget itself
// holds the text and the selection, so reads and writes go straight to it, while the length limit,
// read-only state, letter case and password character are also kept in fields. The base class
// answers the selection calls with zero or empty results; TEdit supplies the working versions.
// Typing and SetText both bring the text to the chosen case and end in DoChange, which marks the
// edit modified before it calls OnChange.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    color_ = clWindow;
    parentColor_ = false;
    tabStop_ = true;
}

void TCustomEdit::SetMaxLength(const int& v) { maxLength_ = v; }
void TCustomEdit::SetReadOnly(const bool& v) { readOnly_ = v; }
void TCustomEdit::SetCharCase(const TEditCharCase& v) { charCase_ = v; }
int TCustomEdit::GetSelStart() const { return 0; }
void TCustomEdit::SetSelStart(const int&) {}
int TCustomEdit::GetSelLength() const { return 0; }
void TCustomEdit::SetSelLength(const int&) {}
AnsiString TCustomEdit::GetSelText() const { return ""; }
void TCustomEdit::SetSelText(const AnsiString&) {}
void TCustomEdit::SelectAll() {}

void TCustomEdit::DoChange() {
    modified_ = true;
    if (OnChange) OnChange(this);
}

namespace {
// The unchecked cast holds because TEdit's constructor sets a QLineEdit as the widget; a null
// widget stays null.
QLineEdit* EditOf(const TControl* c) { return static_cast<QLineEdit*>(c->Widget()); }

QString Cased(const QString& text, TEditCharCase charCase) {
    if (charCase == ecUpperCase) return text.toUpper();
    if (charCase == ecLowerCase) return text.toLower();
    return text;
}
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    width_ = 121;
    height_ = 21;
    auto* edit = new QLineEdit();
    edit->setFrame(true);
    // textEdited stays quiet when setText runs, so the recasing in UserEdited does not call itself
    // again.
    QObject::connect(edit, &QLineEdit::textEdited, [this](const QString&) { vclqt::Guarded([this] { UserEdited(); }); });
    SetWidget(edit);
    ApplyFocusPolicy();
    QPalette palette = edit->palette();
    vclqt::SetControlColor(palette, QPalette::Base, vclqt::ToQColor(color_));
    edit->setPalette(palette);
}

AnsiString TEdit::GetText() const {
    QLineEdit* edit = EditOf(this);
    return edit ? vclqt::FromQ(edit->text()) : AnsiString();
}

void TEdit::SetText(const AnsiString& v) {
    QLineEdit* edit = EditOf(this);
    if (!edit) return;
    const QString text = Cased(vclqt::ToQ(v), charCase_);
    // Compared after casing: with ecUpperCase, setting abc over ABC changes nothing, so the cursor
    // stays put and OnChange is not called.
    if (text == edit->text()) return;
    edit->setText(text);
    DoChange();
}

void TEdit::ApplyText() {}

void TEdit::UserEdited() {
    QLineEdit* edit = EditOf(this);
    if (charCase_ != ecNormal) {
        const QString cased = Cased(edit->text(), charCase_);
        if (cased != edit->text()) {
            // setText puts the cursor at the end. Typing b between A and C gives AbC with the
            // cursor at 2; recased to ABC it would jump to 3, so the 2 is put back.
            const int cursor = edit->cursorPosition();
            edit->setText(cased);
            edit->setCursorPosition(cursor);
        }
    }
    DoChange();
}

void TEdit::SetMaxLength(const int& v) {
    maxLength_ = v;
    // Zero or less means no limit of its own, which restores the toolkit's default of 32767.
    if (QLineEdit* edit = EditOf(this)) edit->setMaxLength(v > 0 ? v : 32767);
}

void TEdit::SetReadOnly(const bool& v) {
    readOnly_ = v;
    if (QLineEdit* edit = EditOf(this)) edit->setReadOnly(v);
}

void TEdit::SetCharCase(const TEditCharCase& v) {
    charCase_ = v;
    if (QLineEdit* edit = EditOf(this)) edit->setText(Cased(edit->text(), v));
}

void TEdit::SetPasswordChar(const char& v) {
    passwordChar_ = v;
    QLineEdit* edit = EditOf(this);
    if (!edit) return;
    edit->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal);
    // The edit asks the style for its echo character (the class library's style answers
    // with this one) when told that the style changed.
    QEvent changed(QEvent::StyleChange);
    QApplication::sendEvent(edit, &changed);
}

int TEdit::GetSelStart() const {
    QLineEdit* edit = EditOf(this);
    if (!edit) return 0;
    // With a selection the cursor may sit at either end, so the start of the selection is asked
    // for instead.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TEdit::SetSelStart(const int& v) {
    if (QLineEdit* edit = EditOf(this)) {
        // Drops the selection, so the start has to be set before the length: start 2, then length
        // 3, marks the characters at 2, 3 and 4.
        edit->deselect();
        edit->setCursorPosition(v);
    }
}

int TEdit::GetSelLength() const {
    QLineEdit* edit = EditOf(this);
    return edit ? static_cast<int>(edit->selectedText().size()) : 0;
}

void TEdit::SetSelLength(const int& v) {
    if (QLineEdit* edit = EditOf(this)) edit->setSelection(GetSelStart(), v);
}

AnsiString TEdit::GetSelText() const {
    QLineEdit* edit = EditOf(this);
    return edit ? vclqt::FromQ(edit->selectedText()) : AnsiString();
}

void TEdit::SetSelText(const AnsiString& v) {
    QLineEdit* edit = EditOf(this);
    if (!edit) return;
    const QString before = edit->text();
    edit->insert(Cased(vclqt::ToQ(v), charCase_));
    if (edit->text() != before) DoChange();
}

void TEdit::SelectAll() {
    if (QLineEdit* edit = EditOf(this)) edit->selectAll();
}

void TCustomEdit::ApplyColor() {
    QWidget* w = Widget();
    if (!w) return;
    QPalette palette = w->palette();
    vclqt::SetControlColor(palette, QPalette::Base, vclqt::ToQColor(color_));
    w->setPalette(palette);
}
