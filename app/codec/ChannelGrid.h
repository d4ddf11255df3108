#pragma once
// The channel grid as the codecs see it: 16 rows of nine cell texts, and per row the
// label's Tag (1 narrow, 0 wide) and the panel's Tag (1 high power, 0 low). The main
// window implements it over its controls; setting a cell raises that cell's change
// handler there, as setting an edit's text does.
#include <cstdint>

#include "vcl/core/AnsiString.h"

namespace codec {

// Colours as the class library's TColor: 0x00BBGGRR.
using GridColor = std::int32_t;
constexpr GridColor kGridBlack = 0x000000;
constexpr GridColor kGridWhite = 0xFFFFFF;
constexpr GridColor kGridSilver = 0xC0C0C0;

enum GridColumn {
    ColReceive = 0,
    ColTransmit = 1,
    ColDecode = 2,
    ColEncode = 3,
    ColBusyLockout = 4,
    ColBeatShift = 5,
    ColScan = 6,
    ColWideNarrow = 7,
    ColPower = 8,
};

class IChannelGrid {
public:
    virtual ~IChannelGrid() = default;
    virtual AnsiString CellText(int row, int column) const = 0;
    virtual void SetCellText(int row, int column, const AnsiString& text) = 0;
    virtual int RowLabelTag(int row) const = 0;
    virtual void SetRowLabelTag(int row, int tag) = 0;
    virtual int RowPanelTag(int row) const = 0;
    virtual void SetRowPanelTag(int row, int tag) = 0;
    virtual void SetRowColors(int row, GridColor fontColor, GridColor backgroundColor) = 0;
};

}  // namespace codec
