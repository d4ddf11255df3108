#pragma once
// The settings panel and the main window routines that the memory codecs drive. Each
// method does what the named controls and routines of the main window do; the codecs
// decide when.
#include "vcl/core/AnsiString.h"

namespace codec {

class ISettingsPanel {
public:
    virtual ~ISettingsPanel() = default;

    // cbxWorN's item index (0 wide, 1 narrow, 2 mixed); selecting from code raises nothing.
    virtual int WideNarrowItemIndex() const = 0;
    virtual void SetWideNarrowItemIndex(int index) = 0;
    // cbxHpower's item index (0 all high, 1 all low, 2 per channel).
    virtual int HpowerItemIndex() const = 0;
    // The power part of a settings decode, in this order: cbxHLPwr checked or not (its
    // click handler runs when the state changes), cbxHpower's item index, the menu items
    // N7 and eN7 enabled when the index is not 2 and checked with cbxHLPwr, then
    // cbxHpowerChange.
    virtual void ApplyPowerControls(bool hlPwrChecked, int hpowerIndex) = 0;
    // cbxPriority shows entry 0, then the entry whose text equals channel, when one does;
    // selecting from code raises nothing.
    virtual void SelectPriority(const AnsiString& channel) = 0;

    virtual void RefreshWideNarrow() = 0;       // column W/N from the row labels, then cbxWorN
    virtual void UpdateCaption(int modelIndex) = 0;
    virtual void UpdateBandLimits() = 0;
    virtual void LoadSettingsToControls() = 0;
    virtual void LoadScanSettings() = 0;
};

}  // namespace codec
