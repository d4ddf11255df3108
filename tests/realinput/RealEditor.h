#pragma once
// The program on the test's X server (band 450 to 470 MHz) and the channel editor opened on
// a grid row through the grid's own launcher; the steps run while it is shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Channel.h"
#include "RealProgram.h"
#include "RowNames.h"

// What a row's cells hold before the editor opens on it.
struct TRowStart {
    const char* receive = "460.00000";
    const char* transmit = "460.00000";
    const char* decode = "NONE";
    const char* encode = "NONE";
};

class RealEditorTest : public RealProgramTest<> {
protected:
    void SetUp() override;

    void FillRow(int row, const TRowStart& start = {});
    // Opens the editor on the row, runs the steps on the shown and focused editor, and
    // returns once it has closed (with Cancel unless a step closed it).
    void Edit(int row, const std::function<void(TfrmChannel&)>& steps);
};

// One control of the editor, for a table of cases over controls (printed by its name).
struct TEditorControl {
    const char* name;
    std::function<TWinControl*(TfrmChannel&)> control;
};
using qxtest::PrintTo;

class RealEditorControlTest : public RealEditorTest, public testing::WithParamInterface<TEditorControl> {};
