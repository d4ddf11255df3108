/*
 * Keeps cells, tags and colours in one fixed array of rows, so a value written through a setter is
 * what the matching getter or operator[] gives back.
 */
#pragma once
// A channel grid held in memory, for tests and tools that run the codecs without windows.
#include "codec/ChannelGrid.h"
#include "codec/RadioMemory.h"

namespace codec {

class TMemoryChannelGrid : public IChannelGrid {
public:
    struct Row {
        AnsiString cells[kCellsPerRow];
        int labelTag = 0;
        int panelTag = 0;
        GridColor fontColor = kGridBlack;
        GridColor backgroundColor = kGridSilver;
    };

    // No accessor checks its arguments: row must be 0 to 15 and column 0 to 8.
    AnsiString CellText(int row, int column) const override { return rows_[row].cells[column]; }
    void SetCellText(int row, int column, const AnsiString& text) override { rows_[row].cells[column] = text; }
    int RowLabelTag(int row) const override { return rows_[row].labelTag; }
    void SetRowLabelTag(int row, int tag) override { rows_[row].labelTag = tag; }
    int RowPanelTag(int row) const override { return rows_[row].panelTag; }
    void SetRowPanelTag(int row, int tag) override { rows_[row].panelTag = tag; }
    void SetRowColors(int row, GridColor fontColor, GridColor backgroundColor) override {
        rows_[row].fontColor = fontColor;
        rows_[row].backgroundColor = backgroundColor;
    }

    // Direct access to a row, and the way to read back its colours, which the overrides here only
    // set.
    Row& operator[](int row) { return rows_[row]; }
    const Row& operator[](int row) const { return rows_[row]; }

private:
    Row rows_[kChannelCount];
};

}  // namespace codec
