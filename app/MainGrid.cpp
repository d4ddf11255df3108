// The row handlers of the channel grid: each is bound to its row button and to the double
// click of the row's nine cells, and opens the row in the channel editor.
#include "Main.h"

#define QX_ROW_HANDLER(name, row) \
    void TfrmMain::name(TObject*) { EditChannelRow(row - 1, RowCells(row - 1)); }

QX_ROW_HANDLER(Button1Click25, 1)
QX_ROW_HANDLER(Button2Click2, 2)
QX_ROW_HANDLER(Button3Click23, 3)
QX_ROW_HANDLER(Button4Click2, 4)
QX_ROW_HANDLER(Button5Click2, 5)
QX_ROW_HANDLER(Button6Click2, 6)
QX_ROW_HANDLER(Button7Click2, 7)
QX_ROW_HANDLER(Button8Click2, 8)
QX_ROW_HANDLER(Button9Click2, 9)
QX_ROW_HANDLER(Button10Click2, 10)
QX_ROW_HANDLER(Button11Click2, 11)
QX_ROW_HANDLER(Button12Click2, 12)
QX_ROW_HANDLER(Button13Click2, 13)
QX_ROW_HANDLER(Button14Click2, 14)
QX_ROW_HANDLER(Button15Click2, 15)
QX_ROW_HANDLER(Button16Click2, 16)

#undef QX_ROW_HANDLER
