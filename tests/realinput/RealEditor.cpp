/*
 * Narrows the band to 450 to 470, fills a grid row's four cells and runs test steps on the editor
 * that opens for that row.
 */
#include "RealEditor.h"

#include "Main.h"
#include "RealInput.h"

void RealEditorTest::SetUp() {
    RealProgramTest::SetUp();
    frmMain->BandMin = 450;
    frmMain->BandMax = 470;
}

void RealEditorTest::FillRow(int row, const TRowStart& start) {
    TEdit** cells = frmMain->RowCells(row);
    cells[0]->Text = start.receive;
    cells[1]->Text = start.transmit;
    cells[2]->Text = start.decode;
    cells[3]->Text = start.encode;
}

void RealEditorTest::Edit(int row, const std::function<void(TfrmChannel&)>& steps) {
    // Registered first, since the launcher below opens the form.
    const auto shown = WhenShown([&](TCustomForm& form) { steps(dynamic_cast<TfrmChannel&>(form)); });
    frmMain->EditChannelRow(row, frmMain->RowCells(row));
    EXPECT_TRUE(*shown);
}
