// TMemo over QPlainTextEdit; its Lines are the document's lines (no line after a final
// line break, as the class library counts them).
#include <QPlainTextEdit>
#include <QScrollBar>

#include "Internal.h"
#include "vcl/gui/StdCtrls.h"

namespace {
QPlainTextEdit* MemoOf(const TControl* c) { return static_cast<QPlainTextEdit*>(c->Widget()); }

// Keeps no copy of the lines: each operation splits the editor's current text in Load, and changes
// go back through Store, so what the user typed is always included. Store joins without a final
// line break, so one that was there is dropped.
class MemoLines : public TStrings {
public:
    explicit MemoLines(TMemo* memo) : memo_(memo) {}

    void Clear() override { Store({}); }
    void Delete(int index) override {
        std::vector<AnsiString> lines = Load();
        if (index < 0 || index >= static_cast<int>(lines.size())) IndexError(index);
        lines.erase(lines.begin() + index);
        Store(lines);
    }
    void Insert(int index, const AnsiString& s) override {
        std::vector<AnsiString> lines = Load();
        if (index < 0 || index > static_cast<int>(lines.size())) IndexError(index);
        QPlainTextEdit* edit = MemoOf(memo_);
        // appendPlainText starts a new paragraph itself. After a final break that would leave a
        // blank line: "a\n" plus "b" would become "a\n\nb", so that case goes through Store, which
        // gives "a\nb".
        if (index == static_cast<int>(lines.size()) && edit && !lines.empty() && !EndsWithBreak()) {
            // Appending: no rebuild of the whole text (the log grows line by line).
            memo_->SetUpdating(true);
            edit->appendPlainText(vclqt::ToQ(s));
            memo_->SetUpdating(false);
            Changed();
            return;
        }
        lines.insert(lines.begin() + index, s);
        Store(lines);
    }
    AnsiString Get(int index) const override {
        const std::vector<AnsiString> lines = Load();
        if (index < 0 || index >= static_cast<int>(lines.size())) IndexError(index);
        return lines[index];
    }
    void Put(int index, const AnsiString& s) override {
        std::vector<AnsiString> lines = Load();
        if (index < 0 || index >= static_cast<int>(lines.size())) IndexError(index);
        lines[index] = s;
        Store(lines);
    }
    // Like Get, this splits the whole text again on each call.
    int GetCount() const override { return static_cast<int>(Load().size()); }

protected:
    // Reports all the changes made during an update with a single DoChange. The flag is cleared
    // first, so that a change made by the handler can set it again.
    void SetUpdateState(bool updating) override {
        if (!updating && pending_) {
            pending_ = false;
            memo_->DoChange();
        }
    }

private:
    bool EndsWithBreak() const {
        QPlainTextEdit* edit = MemoOf(memo_);
        return edit && edit->toPlainText().endsWith('\n');
    }
    std::vector<AnsiString> Load() const {
        std::vector<AnsiString> lines;
        QPlainTextEdit* edit = MemoOf(memo_);
        if (!edit) return lines;
        QString text = edit->toPlainText();
        if (text.isEmpty()) return lines;
        // Only one final break is dropped: "a\nb\n" has two lines, "a\n\n" has "a" and an empty
        // one, and an empty text has none.
        if (text.endsWith('\n')) text.chop(1);
        for (const QString& line : text.split('\n')) lines.push_back(vclqt::FromQ(line));
        return lines;
    }
    void Store(const std::vector<AnsiString>& lines) {
        QPlainTextEdit* edit = MemoOf(memo_);
        if (!edit) return;
        QStringList list;
        for (const AnsiString& line : lines) list << vclqt::ToQ(line);
        memo_->SetUpdating(true);
        edit->setPlainText(list.join('\n'));
        memo_->SetUpdating(false);
        Changed();
    }
    // Inside an update the notice is only noted down; SetUpdateState sends it at the end.
    void Changed() {
        if (GetUpdateCount() > 0) {
            pending_ = true;
        } else {
            memo_->DoChange();
        }
    }
    TMemo* memo_;
    bool pending_ = false;
};
}  // namespace

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), lines_(std::make_unique<MemoLines>(this)) {
    width_ = 185;
    height_ = 89;
    auto* edit = new QPlainTextEdit();
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Only changes by the user pass here. SetText raises programmatic_ around its own change and
    // calls DoChange itself, so one assignment gives one notice.
    QObject::connect(edit, &QPlainTextEdit::textChanged, [this] {
        if (!programmatic_) vclqt::Guarded([this] { UserEdited(); });
    });
    // The widget has to be set before the calls below: SetScrollBars, for one, does nothing to the
    // editor without it.
    SetWidget(edit);
    ApplyFocusPolicy();
    SetScrollBars(ssNone);
    ApplyColor();
}

TMemo::~TMemo() = default;

AnsiString TMemo::GetText() const {
    QPlainTextEdit* edit = MemoOf(this);
    if (!edit) return "";
    // Lines end with CR LF in the text, as the class library gives it.
    QString text = edit->toPlainText();
    return vclqt::FromQ(text.replace("\n", "\r\n"));
}

void TMemo::SetText(const AnsiString& v) {
    QPlainTextEdit* edit = MemoOf(this);
    if (!edit) return;
    QString text = vclqt::ToQ(v);
    // CR LF goes first: replacing lone CRs before it would turn one break into two. The text is
    // compared only after this, so "a\r\nb" equals the editor's "a\nb" and raises no change.
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (text == edit->toPlainText()) return;
    programmatic_ = true;
    edit->setPlainText(text);
    programmatic_ = false;
    DoChange();
}

void TMemo::UserEdited() { DoChange(); }

void TMemo::SetReadOnly(const bool& v) {
    readOnly_ = v;
    if (QPlainTextEdit* edit = MemoOf(this)) edit->setReadOnly(v);
}

// Each bar is either always shown or never, not shown on demand; ssNone hides both.
void TMemo::SetScrollBars(const TScrollStyle& v) {
    scrollBars_ = v;
    QPlainTextEdit* edit = MemoOf(this);
    if (!edit) return;
    const bool vertical = v == ssVertical || v == ssBoth;
    const bool horizontal = v == ssHorizontal || v == ssBoth;
    edit->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(const bool& v) {
    wordWrap_ = v;
    if (QPlainTextEdit* edit = MemoOf(this)) edit->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SelectAll() {
    if (QPlainTextEdit* edit = MemoOf(this)) edit->selectAll();
}
