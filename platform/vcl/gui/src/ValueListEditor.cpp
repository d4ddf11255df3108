// TValueListEditor over QTableWidget: the Strings ("name=value" lines) are the state; the
// table shows them. The user's edits come back through OnSetEditText and OnValidate.
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include "Internal.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/ValEdit.h"

namespace {
QTableWidget* TableOf(const TControl* c) { return static_cast<QTableWidget*>(c->Widget()); }

// A list that tells its owner after each change (once at the end of an update).
class NotifyingList : public TStrings {
public:
    explicit NotifyingList(std::function<void()> changed) : changed_(std::move(changed)) {}
    void Clear() override { Change([this] { items_.clear(); }); }
    void Delete(int index) override {
        Check(index, false);
        Change([this, index] { items_.erase(items_.begin() + index); });
    }
    void Insert(int index, const AnsiString& s) override {
        Check(index, true);
        Change([this, index, s] { items_.insert(items_.begin() + index, s); });
    }
    AnsiString Get(int index) const override {
        Check(index, false);
        return items_[index];
    }
    void Put(int index, const AnsiString& s) override {
        Check(index, false);
        Change([this, index, s] { items_[index] = s; });
    }
    int GetCount() const override { return static_cast<int>(items_.size()); }
    // Without telling the owner (the owner's own writes from the table).
    void PutQuietly(int index, const AnsiString& s) { items_[index] = s; }

protected:
    // The end of an update reports once for the changes that Change made without a report.
    void SetUpdateState(bool updating) override {
        if (!updating) changed_();
    }

private:
    // An insert may also use the position just after the last item: with 3 items it accepts 0 to
    // 3, the other calls 0 to 2.
    void Check(int index, bool insert) const {
        if (index < 0 || index > GetCount() - (insert ? 0 : 1)) IndexError(index);
    }
    // Applies the change first, so the callback sees the new items, and stays silent inside an
    // update, where SetUpdateState reports at the end.
    template <class F>
    void Change(F f) {
        f();
        if (GetUpdateCount() == 0) changed_();
    }
    std::function<void()> changed_;
    std::vector<AnsiString> items_;
};

// The first "=" divides the line, so "a=b=c" has the name "a" and the value "b=c". A line without
// one is all name, and its value is empty.
AnsiString NameOf(const AnsiString& line) {
    const int eq = line.Pos("=");
    return eq > 0 ? line.SubString(1, eq - 1) : line;
}

AnsiString ValueOf(const AnsiString& line) {
    const int eq = line.Pos("=");
    return eq > 0 ? line.SubString(eq + 1, line.Length() - eq) : AnsiString();
}
}  // namespace

// Wires the two lists and the table together. The table is handed to SetWidget before the captions
// are added, because adding them calls TitlesChanged, which needs a table to write to.
TValueListEditor::TValueListEditor(TComponent* AOwner)
    : TWinControl(AOwner),
      strings_(std::make_unique<NotifyingList>([this] { StringsChanged(); })),
      titleCaptions_(std::make_unique<NotifyingList>([this] { TitlesChanged(); })) {
    tabStop_ = true;
    width_ = 306;
    height_ = 300;
    color_ = clWindow;
    parentColor_ = false;
    auto* table = new QTableWidget(0, 2);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(table, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) {
        // Qt sends itemChanged for the editor's own writes as well, and syncing_ keeps those from
        // being taken as user edits.
        if (syncing_) return;
        const int col = item->column();
        // Table rows start at 0, while the component's rows count the title as row 0, so the first
        // line is row 1.
        const int row = item->row() + 1;
        const AnsiString text = vclqt::FromQ(item->text());
        vclqt::Guarded([this, col, row, text] { UserEditedCell(col, row, text); });
    });
    QObject::connect(table, &QTableWidget::currentCellChanged, [this](int row, int col, int oldRow, int oldCol) {
        if (syncing_) return;
        vclqt::Guarded([this, row, col, oldRow, oldCol] {
            // OnValidate runs when the selection leaves the row that was edited, not on a move
            // between its two cells. editedRow_ is cleared before the call, so a handler that
            // moves the selection does not raise it again for the same edit.
            if (editedRow_ >= 0 && oldRow + 1 == editedRow_ && row != oldRow && OnValidate) {
                const int edited = editedRow_;
                editedRow_ = -1;
                OnValidate(this, oldCol, edited, GetKey(edited), GetValue(GetKey(edited)));
            }
            // Qt passes -1 when no cell is current; the last row and column are then kept.
            if (row >= 0) {
                row_ = row + 1;
                col_ = col;
            }
        });
    });
    SetWidget(table);
    ApplyFocusPolicy();
    titleCaptions_->Add("Key");
    titleCaptions_->Add("Value");
    SetOptions(options_);
    SetDisplayOptions(displayOptions_);
}

TValueListEditor::~TValueListEditor() = default;

// The title row counts even when doColumnTitles hides it, so an empty list has one row and the
// valid line numbers run from 1 to RowCount - 1.
int TValueListEditor::GetRowCount() const { return strings_->Count + 1; }

void TValueListEditor::SetRow(const int& v) {
    if (v < 1 || v >= GetRowCount()) throw Exception("Grid index out of range");
    row_ = v;
    // With the signals blocked, a move made in code does not reach the currentCellChanged handler
    // and so raises no OnValidate.
    QSignalBlocker block(TableOf(this));
    TableOf(this)->setCurrentCell(v - 1, col_);
}

void TValueListEditor::SetCol(const int& v) {
    if (v < 0 || v > 1) throw Exception("Grid index out of range");
    col_ = v;
    QSignalBlocker block(TableOf(this));
    // When row_ points at no line, the column is just remembered, and the next SetRow uses it.
    if (row_ >= 1 && row_ < GetRowCount()) TableOf(this)->setCurrentCell(row_ - 1, v);
}

// Reading outside the lines gives an empty text, whereas SetKey throws for the same row.
AnsiString TValueListEditor::GetKey(int row) const {
    if (row < 1 || row >= GetRowCount()) return "";
    return NameOf(strings_->Get(row - 1));
}

void TValueListEditor::SetKey(int row, const AnsiString& v) {
    if (row < 1 || row >= GetRowCount()) throw Exception("Grid index out of range");
    // The value is carried over, so renaming "a=1" to "b" stores "b=1". A line that had no "="
    // gains one.
    strings_->Put(row - 1, v + "=" + ValueOf(strings_->Get(row - 1)));
}

AnsiString TValueListEditor::GetValue(AnsiString key) const {
    int row = 0;
    return FindRow(key, row) ? ValueOf(strings_->Get(row - 1)) : AnsiString();
}

// The key is matched without regard to case, but the line is rewritten with the caller's spelling:
// setting "key" to "2" turns "Key=1" into "key=2". An unknown key is appended as a new line.
void TValueListEditor::SetValue(AnsiString key, const AnsiString& v) {
    int row = 0;
    if (FindRow(key, row)) {
        strings_->Put(row - 1, key + "=" + v);
    } else {
        strings_->Add(key + "=" + v);
    }
}

AnsiString TValueListEditor::GetCell(int col, int row) const {
    if (row == 0) return col >= 0 && col < titleCaptions_->Count ? titleCaptions_->Get(col) : AnsiString();
    if (row < 0 || row >= GetRowCount()) return "";
    const AnsiString line = strings_->Get(row - 1);
    return col == 0 ? NameOf(line) : col == 1 ? ValueOf(line) : AnsiString();
}

void TValueListEditor::SetCell(int col, int row, const AnsiString& v) {
    // Row 0 addresses the captions, and missing ones are added as empty texts first so that Put
    // has an item to replace.
    if (row == 0) {
        while (titleCaptions_->Count <= col) titleCaptions_->Add("");
        titleCaptions_->Put(col, v);
        return;
    }
    if (row < 1 || row >= GetRowCount() || col < 0 || col > 1) throw Exception("Grid index out of range");
    const AnsiString line = strings_->Get(row - 1);
    strings_->Put(row - 1, col == 0 ? v + "=" + ValueOf(line) : NameOf(line) + "=" + v);
}

int TValueListEditor::GetColWidth(int col) const { return TableOf(this)->columnWidth(col); }

void TValueListEditor::SetColWidth(int col, const int& v) {
    if (col < 0 || col > 1) throw Exception("Grid index out of range");
    TableOf(this)->setColumnWidth(col, v);
}

void TValueListEditor::SetDisplayOptions(const TDisplayOptions& v) {
    displayOptions_ = v;
    QTableWidget* table = TableOf(this);
    table->horizontalHeader()->setVisible(v.Contains(doColumnTitles));
    table->horizontalHeader()->setStretchLastSection(v.Contains(doAutoColResize));
    // The key column's background and the edit flags are set cell by cell in StringsChanged, so
    // the cells are gone through again; this also raises OnStringsChange.
    StringsChanged();
}

// The triggers decide which user action opens a cell editor; goAlwaysShowEditor adds the mere move
// to a cell. Which cells accept editing is decided by the item flags set in StringsChanged.
void TValueListEditor::SetOptions(const TGridOptions& v) {
    options_ = v;
    QTableWidget* table = TableOf(this);
    if (!v.Contains(goEditing)) {
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else if (v.Contains(goAlwaysShowEditor)) {
        table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::DoubleClicked);
    } else {
        table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    }
    // The table has one switch for its grid, so either line option shows both directions.
    table->setShowGrid(v.Contains(goVertLine) || v.Contains(goHorzLine));
    table->horizontalHeader()->setSectionResizeMode(v.Contains(goColSizing) ? QHeaderView::Interactive
                                                                             : QHeaderView::Fixed);
}

void TValueListEditor::SetDefaultRowHeight(const int& v) {
    defaultRowHeight_ = v;
    TableOf(this)->verticalHeader()->setDefaultSectionSize(v);
}

// Returns the grid row of the new line. After an append that equals Count, since line index 0 is
// row 1.
int TValueListEditor::InsertRow(const AnsiString& key, const AnsiString& value, bool append) {
    const AnsiString line = key + "=" + value;
    if (append || strings_->Count == 0) {
        strings_->Add(line);
        return strings_->Count;
    }
    // The new line goes before the selected one: with row_ at 2 and three lines, it is inserted at
    // index 1 and 2 is returned. The empty list was handled above because clamp needs an upper
    // bound of at least 1.
    const int at = std::clamp(row_, 1, static_cast<int>(strings_->Count));
    strings_->Insert(at - 1, line);
    return at;
}

void TValueListEditor::DeleteRow(int row) {
    if (row < 1 || row >= GetRowCount()) throw Exception("Grid index out of range");
    strings_->Delete(row - 1);
}

// Finds the first line with this name, ignoring case. On failure row is left as it was, so callers
// must test the result before using it.
bool TValueListEditor::FindRow(const AnsiString& key, int& row) const {
    for (int i = 0; i < strings_->Count; ++i) {
        if (SameText(NameOf(strings_->Get(i)), key)) {
            row = i + 1;
            return true;
        }
    }
    return false;
}

// Brings the table in line with the list, reusing existing items and creating those that new rows
// lack. syncing_ is cleared before OnStringsChange runs, so a handler may change the list again
// and come back through here.
void TValueListEditor::StringsChanged() {
    QTableWidget* table = TableOf(this);
    if (!table) return;
    syncing_ = true;
    const int count = strings_->Count;
    table->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        const AnsiString line = strings_->Get(i);
        for (int col = 0; col < 2; ++col) {
            QTableWidgetItem* item = table->item(i, col);
            if (!item) {
                item = new QTableWidgetItem();
                table->setItem(i, col, item);
            }
            item->setText(vclqt::ToQ(col == 0 ? NameOf(line) : ValueOf(line)));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Values follow goEditing alone, while keys need keyEdit as well.
            const bool editable = options_.Contains(goEditing) && (col == 1 || keyOptions_.Contains(keyEdit));
            if (editable) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (col == 0 && displayOptions_.Contains(doKeyColFixed)) item->setBackground(vclqt::ToQColor(clBtnFace));
        }
    }
    syncing_ = false;
    if (OnStringsChange) OnStringsChange(this);
}

void TValueListEditor::TitlesChanged() {
    QTableWidget* table = TableOf(this);
    if (!table) return;
    QStringList titles;
    // There are always two labels, with an empty one standing in for a caption the list lacks.
    for (int i = 0; i < 2; ++i) titles << (i < titleCaptions_->Count ? vclqt::ToQ(titleCaptions_->Get(i)) : QString());
    table->setHorizontalHeaderLabels(titles);
}

// Stores the user's text quietly, because the table already shows it and a report would rewrite
// the cells in the middle of the edit. PutQuietly does not check its index, hence the range test
// first. editedRow_ remembers the row for OnValidate when the selection leaves it.
void TValueListEditor::UserEditedCell(int col, int row, const AnsiString& text) {
    if (row < 1 || row >= GetRowCount()) return;
    const AnsiString line = strings_->Get(row - 1);
    static_cast<NotifyingList*>(strings_.get())
        ->PutQuietly(row - 1, col == 0 ? text + "=" + ValueOf(line) : NameOf(line) + "=" + text);
    editedRow_ = row;
    if (OnSetEditText) OnSetEditText(this, col, row, text);
}

// Without a handler, allowed keeps the value the caller passed in.
void TValueListEditor::UserSelectedCell(int col, int row, bool& allowed) {
    if (OnSelectCell) OnSelectCell(this, col, row, allowed);
}
