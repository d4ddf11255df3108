// TComboBox over QComboBox. Only the user's choice (activated, which Qt raises for the user
// only) and typing (textEdited) raise events; everything set from code is silent.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "Internal.h"
#include "vcl/gui/StdCtrls.h"

namespace {
// Both the user's clicks and SetDroppedDown open and close the list through these two overrides,
// so the owner's events are raised either way.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(TComboBox* owner) : owner_(owner) {}
    void showPopup() override {
        // Raised before the list is shown, so that a handler can still fill or change the entries
        // about to drop down.
        vclqt::Guarded([this] { owner_->UserDroppedDown(); });
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        vclqt::Guarded([this] { owner_->UserClosedUp(); });
    }

protected:
    // As the toolkit paints the box, with an entry wider than the field drawn condensed.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The fitted font is set after the frame and the arrow are drawn and before the label, so
        // it affects the text alone.
        painter.setFont(vclqt::ComboTextFont(this, option.currentText));
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

private:
    TComboBox* owner_;
};

// The cast is unchecked. It holds for a TComboBox once its constructor has called SetWidget, so
// nothing may use this before then.
QComboBox* ComboOf(const TControl* c) { return static_cast<QComboBox*>(c->Widget()); }

// The items as the list of the widget itself. Adding items never selects one.
class ComboItems : public TStrings {
public:
    explicit ComboItems(TComboBox* combo) : combo_(combo) {}
    void Clear() override {
        QComboBox* box = ComboOf(combo_);
        QSignalBlocker block(box);
        box->clear();
        if (box->isEditable()) box->setEditText("");
    }
    void Delete(int index) override {
        QComboBox* box = ComboOf(combo_);
        if (index < 0 || index >= box->count()) IndexError(index);
        QSignalBlocker block(box);
        box->removeItem(index);
    }
    void Insert(int index, const AnsiString& s) override {
        QComboBox* box = ComboOf(combo_);
        // An index equal to the count is allowed and appends; for 3 entries, 0 to 3 are valid.
        if (index < 0 || index > box->count()) IndexError(index);
        QSignalBlocker block(box);
        // Both are read before the insertion, because Qt selects the first entry that is added to
        // an empty box.
        const int current = box->currentIndex();
        const QString text = box->currentText();
        // A sorted list ignores the position asked for and takes the first place whose entry is
        // not less than the new one, case aside. Inserting "b" into "A", "B", "C" passes "A" and
        // stops at index 1, ahead of the equal "B".
        if (combo_->GetSorted()) {
            index = 0;
            while (index < box->count() && QString::compare(box->itemText(index), vclqt::ToQ(s), Qt::CaseInsensitive) < 0) {
                ++index;
            }
        }
        box->insertItem(index, vclqt::ToQ(s));
        // Nothing was selected before, so any selection Qt made is undone. That can overwrite the
        // edit part, so the typed text is put back after it. An existing selection needs no help:
        // Qt moves it along with its entry.
        if (current < 0) {
            box->setCurrentIndex(-1);
            if (box->isEditable()) box->setEditText(text);
        }
    }
    AnsiString Get(int index) const override {
        QComboBox* box = ComboOf(combo_);
        if (index < 0 || index >= box->count()) IndexError(index);
        return vclqt::FromQ(box->itemText(index));
    }
    void Put(int index, const AnsiString& s) override {
        QComboBox* box = ComboOf(combo_);
        if (index < 0 || index >= box->count()) IndexError(index);
        QSignalBlocker block(box);
        box->setItemText(index, vclqt::ToQ(s));
    }
    int GetCount() const override { return ComboOf(combo_)->count(); }

private:
    TComboBox* combo_;
};

QString Cased(const QString& text, TEditCharCase charCase) {
    if (charCase == ecUpperCase) return text.toUpper();
    if (charCase == ecLowerCase) return text.toLower();
    return text;
}

// The edit part completes from the list only when asked to; Qt would give every editable
// box a completer of its own.
void ShowAutoComplete(QComboBox* box, bool autoComplete) {
    QLineEdit* edit = box->lineEdit();
    // A box without an edit part has nothing to complete. The setting stays in autoComplete_, and
    // SetStyle applies it when the box becomes editable.
    if (!edit) return;
    if (!autoComplete) {
        edit->setCompleter(nullptr);
        return;
    }
    // The completer shares the box's own model, so entries added later are found too. Its parent
    // is the edit part, which deletes it when another completer replaces it or when the edit part
    // itself goes.
    auto* completer = new QCompleter(box->model(), edit);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    edit->setCompleter(completer);
}
}  // namespace

namespace vclqt {
QRect ComboTextRect(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // One pixel is taken off at each side, so a field 120 wide leaves 118 for the text.
    return field.adjusted(1, 0, -1, 0);
}

QFont ComboTextFont(const QComboBox* box, const QString& text) {
    return FittedFont(box->font(), text, ComboTextRect(box).width());
}
}  // namespace vclqt

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), items_(std::make_unique<ComboItems>(this)) {
    color_ = clWindow;
    parentColor_ = false;
    tabStop_ = true;
    width_ = 145;
    height_ = 21;
    auto* box = new ComboWidget(this);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The entries drop down as a plain list, as the class library's do (not as menu items).
    box->setItemDelegate(new QStyledItemDelegate(box));
    QObject::connect(box, &QComboBox::activated, [this](int index) { vclqt::Guarded([this, index] { UserSelected(index); }); });
    // The order matters here. SetWidget pushes the size and colours set above into the box, and
    // SetStyle reaches the box through Widget(), so it can only follow.
    SetWidget(box);
    SetStyle(csDropDown);
    ApplyFocusPolicy();
}

TComboBox::~TComboBox() = default;

void TComboBox::SetStyle(const TComboBoxStyle& v) {
    style_ = v;
    QComboBox* box = ComboOf(this);
    const bool editable = v == csDropDown || v == csSimple;
    // csDropDown and csSimple are both editable, so going from one to the other changes style_
    // alone. Leaving here also keeps the same edit part from being connected to textEdited twice.
    if (box->isEditable() == editable) return;
    QSignalBlocker block(box);
    const int index = box->currentIndex();
    QLineEdit* dropped = editable ? nullptr : box->lineEdit();
    box->setEditable(editable);
    // Qt deletes the edit part on a later turn of the event loop, and its end would take
    // the focus from the box if the box has it by then.
    delete dropped;
    // The selection is put back after the switch, with signals still blocked.
    box->setCurrentIndex(index);
    // Each switch to an editable style creates a new edit part, so the length limit, the completer
    // and the typing handler have to be set up again from the stored values.
    if (editable) {
        box->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        ShowAutoComplete(box, autoComplete_);
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited,
                         [this](const QString& text) { vclqt::Guarded([this, text] { UserEdited(vclqt::FromQ(text)); }); });
    }
}

int TComboBox::GetItemIndex() const { return ComboOf(this)->currentIndex(); }

void TComboBox::SetItemIndex(const int& v) {
    // With index 2 loaded before any items, the box selects nothing for now; Loaded sets 2 again
    // once the items are there.
    if (GetComponentState().Contains(csLoading)) loadItemIndex_ = v;  // the items may follow
    QComboBox* box = ComboOf(this);
    QSignalBlocker block(box);
    // -1 means no selection, and an index outside the list is treated the same way instead of
    // throwing.
    box->setCurrentIndex(v >= -1 && v < box->count() ? v : -1);
    if (box->currentIndex() < 0 && box->isEditable()) box->setEditText("");
}

AnsiString TComboBox::GetText() const { return vclqt::FromQ(ComboOf(this)->currentText()); }

void TComboBox::SetText(const AnsiString& v) {
    QComboBox* box = ComboOf(this);
    QSignalBlocker block(box);
    const QString text = vclqt::ToQ(v);
    // Without an edit part the text can only choose among the entries.
    if (!box->isEditable()) {
        box->setCurrentIndex(items_->IndexOf(v));
        return;
    }
    // The index goes first, since selecting an entry rewrites the edit part. The search uses the
    // text as given: with ecUpperCase, "Abc" selects the entry "Abc" and the edit part then shows
    // "ABC".
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(Cased(text, charCase_));
}

// Empty because the box itself holds the text: SetText writes it there directly, and GetText reads
// it back.
void TComboBox::ApplyText() {}

void TComboBox::SetDropDownCount(const int& v) {
    dropDownCount_ = v;
    // Qt gets at least 1, while dropDownCount_ keeps the value as it was set.
    ComboOf(this)->setMaxVisibleItems(std::max(1, v));
}

void TComboBox::SetMaxLength(const int& v) {
    maxLength_ = v;
    QComboBox* box = ComboOf(this);
    // Zero or less means no limit of our own, and 32767 is Qt's default. For a box without an edit
    // part the value waits in maxLength_ until SetStyle creates one.
    if (box->lineEdit()) box->lineEdit()->setMaxLength(v > 0 ? v : 32767);
}

void TComboBox::SetSorted(const bool& v) {
    sorted_ = v;
    // Switching sorting off leaves the entries in their present order; only later insertions go
    // where they are asked to.
    if (!v) return;
    QComboBox* box = ComboOf(this);
    QSignalBlocker block(box);
    const QString current = box->currentText();
    const int index = box->currentIndex();
    box->model()->sort(0);
    // Sorting moves rows, so the selection is found again by its text: with "b", "a" and "b"
    // selected, the index goes from 0 to 1.
    if (index >= 0) box->setCurrentIndex(box->findText(current));
}

void TComboBox::SetCharCase(const TEditCharCase& v) { charCase_ = v; }

void TComboBox::SetAutoComplete(const bool& v) {
    autoComplete_ = v;
    ShowAutoComplete(ComboOf(this), v);
}

bool TComboBox::GetDroppedDown() const {
    QComboBox* box = ComboOf(this);
    return box->view() && box->view()->isVisible();
}

void TComboBox::SetDroppedDown(const bool& v) {
    QComboBox* box = ComboOf(this);
    if (v) {
        box->showPopup();
    } else {
        box->hidePopup();
    }
}

int TComboBox::GetSelStart() const {
    QLineEdit* edit = ComboOf(this)->lineEdit();
    if (!edit) return 0;
    // Qt gives -1 as the selection start when nothing is selected, so the cursor position stands
    // in for it.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TComboBox::SetSelStart(const int& v) {
    if (QLineEdit* edit = ComboOf(this)->lineEdit()) {
        // Setting the start drops the selection, so the start has to be set before the length.
        edit->deselect();
        edit->setCursorPosition(v);
    }
}

int TComboBox::GetSelLength() const {
    QLineEdit* edit = ComboOf(this)->lineEdit();
    return edit ? static_cast<int>(edit->selectedText().size()) : 0;
}

void TComboBox::SetSelLength(const int& v) {
    // The selection begins at the current start: a start of 2 and then a length of 3 selects the
    // characters at 2, 3 and 4.
    if (QLineEdit* edit = ComboOf(this)->lineEdit()) edit->setSelection(GetSelStart(), v);
}

void TComboBox::Clear() {
    items_->Clear();
    SetText("");
}

void TComboBox::SelectAll() {
    if (QLineEdit* edit = ComboOf(this)->lineEdit()) edit->selectAll();
}

void TComboBox::ItemsChanged() {}

void TComboBox::Loaded() {
    TWinControl::Loaded();
    // -2 marks that no index was set during loading. -1 could not serve, as it is a real value
    // meaning no selection.
    if (loadItemIndex_ != -2) SetItemIndex(loadItemIndex_);
    loadItemIndex_ = -2;
}

void TComboBox::UserSelected(int) {
    if (OnClick) OnClick(this);
    // OnSelect takes the place of OnChange: with both assigned, a choice from the list raises
    // OnClick and then OnSelect only.
    if (OnSelect) {
        OnSelect(this);
    } else if (OnChange) {
        OnChange(this);
    }
}

void TComboBox::UserEdited(const AnsiString&) {
    QComboBox* box = ComboOf(this);
    // The case is corrected before OnChange, so the handler reads the final text. setText does not
    // raise textEdited, so this does not call itself again.
    if (charCase_ != ecNormal && box->lineEdit()) {
        QLineEdit* edit = box->lineEdit();
        const QString cased = Cased(edit->text(), charCase_);
        if (cased != edit->text()) {
            // setText moves the cursor to the end, which would disturb typing in the middle. After
            // "b" is typed between "A" and "C" the cursor is at 2, and it is put back there in
            // "ABC".
            const int cursor = edit->cursorPosition();
            QSignalBlocker block(box);
            edit->setText(cased);
            edit->setCursorPosition(cursor);
        }
    }
    if (OnChange) OnChange(this);
}

void TComboBox::UserDroppedDown() {
    if (OnDropDown) OnDropDown(this);
}

void TComboBox::UserClosedUp() {
    if (OnCloseUp) OnCloseUp(this);
}
