/*
 * Declares a grid control whose rows are kept as text lines in a string list it owns, with a
 * second list for the column titles. Callers reach the same data by row, by key or by cell through
 * property objects that forward to the Get and Set methods. Cells[col][row] builds small temporary
 * objects on the way, the last of which holds a copy of the text and writes back when a string is
 * assigned. The methods under the library side take in changes of the lists and the user's edits
 * and selections, and the public event members are the hooks for the form's code.
 */
#pragma once
// TValueListEditor: a two-column grid of names and values with title captions.
// Rows are numbered as in the class library: row 0 is the title row, data rows start at 1.
#include <memory>

#include "vcl/core/Strings.h"
#include "vcl/gui/Controls.h"

enum TDisplayOption { doColumnTitles, doAutoColResize, doKeyColFixed };
using TDisplayOptions = TSet<TDisplayOption>;
enum TKeyOption { keyEdit, keyAdd, keyDelete, keyUnique };
using TKeyOptions = TSet<TKeyOption>;
enum TGridOption {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
    goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TSet<TGridOption>;

// The property objects hold plain pointers to the editor or its lists, so none of them may be used
// after the editor is gone.
class TValueListEditor : public TWinControl {
    // Both lists must stay declared above Strings and TitleCaptions. Members are initialised in
    // declaration order, and those two are handed get() at that moment, so the constructor has to
    // create the lists in its initialiser list; filling them in its body would hand over null.
    std::unique_ptr<TStrings> strings_;
    std::unique_ptr<TStrings> titleCaptions_;

public:
    explicit TValueListEditor(TComponent* AOwner);
    ~TValueListEditor() override;
    // The rows as "name=value" lines.
    ObjectProperty<TStrings> Strings{strings_.get()};
    // The two column titles (key column, value column).
    ObjectProperty<TStrings> TitleCaptions{titleCaptions_.get()};

    // As row 0 is the title row, a loop over the data runs from 1 to RowCount - 1.
    int GetRowCount() const;  // the title row included
    int GetRow() const { return row_; }
    void SetRow(const int& v);
    int GetCol() const { return col_; }
    void SetCol(const int& v);
    AnsiString GetKey(int row) const;
    void SetKey(int row, const AnsiString& v);
    AnsiString GetValue(AnsiString key) const;
    void SetValue(AnsiString key, const AnsiString& v);
    AnsiString GetCell(int col, int row) const;
    void SetCell(int col, int row, const AnsiString& v);
    int GetColWidth(int col) const;
    void SetColWidth(int col, const int& v);
    TDisplayOptions GetDisplayOptions() const { return displayOptions_; }
    void SetDisplayOptions(const TDisplayOptions& v);
    TGridOptions GetOptions() const { return options_; }
    void SetOptions(const TGridOptions& v);
    TKeyOptions GetKeyOptions() const { return keyOptions_; }
    // Only stores the set; nothing is redrawn or rechecked from here.
    void SetKeyOptions(const TKeyOptions& v) { keyOptions_ = v; }
    int GetDefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(const int& v);

    VCL_READONLY(TValueListEditor, int, RowCount);
    VCL_PROPERTY(TValueListEditor, int, Row);
    VCL_PROPERTY(TValueListEditor, int, Col);
    // The accessors are template arguments of the member's type, so they must be declared above
    // this point, and renaming one means changing it here as well.
    IndexedProperty<TValueListEditor, int, AnsiString, &TValueListEditor::GetKey, &TValueListEditor::SetKey> Keys{this};
    IndexedProperty<TValueListEditor, AnsiString, AnsiString, &TValueListEditor::GetValue, &TValueListEditor::SetValue>
        Values{this};
    IndexedProperty<TValueListEditor, int, int, &TValueListEditor::GetColWidth, &TValueListEditor::SetColWidth>
        ColWidths{this};
    VCL_PROPERTY(TValueListEditor, TDisplayOptions, DisplayOptions);
    VCL_PROPERTY(TValueListEditor, TGridOptions, Options);
    VCL_PROPERTY(TValueListEditor, TKeyOptions, KeyOptions);
    VCL_PROPERTY(TValueListEditor, int, DefaultRowHeight);

    // Cells[col][row]
    class CellColumn {
    public:
        CellColumn(TValueListEditor* owner, int col) : owner_(owner), col_(col) {}
        // A copy of the cell's text, taken when the object is made, that can be used wherever an
        // AnsiString is read. A Cell that is kept does not follow later changes of the grid.
        class Cell : public AnsiString {
        public:
            Cell(TValueListEditor* owner, int col, int row)
                : AnsiString(owner->GetCell(col, row)), owner_(owner), col_(col), row_(row) {}
            // Writes to the grid first and then updates the own copy, so if SetCell throws, the
            // copy keeps the old text. Cells[1][2] = "x" ends here as SetCell(1, 2, "x").
            Cell& operator=(const AnsiString& v) {
                owner_->SetCell(col_, row_, v);
                AnsiString::operator=(v);
                return *this;
            }
            // Wraps a literal in an AnsiString so that it takes the writing overload above.
            Cell& operator=(const char* v) { return *this = AnsiString(v); }

        private:
            TValueListEditor* owner_;
            int col_, row_;
        };
        Cell operator[](int row) const { return Cell(owner_, col_, row); }

    private:
        TValueListEditor* owner_;
        int col_;
    };
    class CellsAccess {
    public:
        explicit CellsAccess(TValueListEditor* owner) : owner_(owner) {}
        // Copying is barred, so the accessor is used through its editor and auto c = editor->Cells
        // does not compile.
        CellsAccess(const CellsAccess&) = delete;
        CellColumn operator[](int col) const { return CellColumn(owner_, col); }

    private:
        TValueListEditor* owner_;
    };
    CellsAccess Cells{this};

    // Appends (or inserts before the current row) a row; returns its row number.
    int InsertRow(const AnsiString& key, const AnsiString& value, bool append);
    void DeleteRow(int row);
    // The result tells whether the key was found; the row number comes back through the reference.
    bool FindRow(const AnsiString& key, int& row) const;

    // The user's edit of a cell: OnSetEditText; leaving an edited row: OnValidate.
    TSetEditEvent OnSetEditText;
    TGetEditEvent OnGetEditText;
    TOnValidateEvent OnValidate;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnStringsChange;

    // library side
    void StringsChanged();
    void TitlesChanged();
    void UserEditedCell(int col, int row, const AnsiString& text);
    // The answer goes back through allowed, so the caller has to read it after the call.
    void UserSelectedCell(int col, int row, bool& allowed);
    bool WantsReturn() const override { return true; }

private:
    // The selection starts at the first data row, as row 0 holds the titles, and in column 1, the
    // value column.
    int row_ = 1;
    int col_ = 1;
    TDisplayOptions displayOptions_{doColumnTitles, doAutoColResize, doKeyColFixed};
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing,
                          goAlwaysShowEditor, goThumbTracking};
    // Starts empty, so no key option is on until SetKeyOptions is called.
    TKeyOptions keyOptions_;
    int defaultRowHeight_ = 18;
    bool syncing_ = false;
    // Rows are numbered from 0, so -1 can never be a real row.
    int editedRow_ = -1;
};
