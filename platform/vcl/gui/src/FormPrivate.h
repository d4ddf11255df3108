#pragma once
#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

class TWinControl;

struct TFormPrivate {
    QPointer<QWidget> client;        // where the form's controls live
    QPointer<QMenuBar> menuBar;      // when a menu is attached
    QEventLoop* modalLoop = nullptr; // while shown modally
    TWinControl* initialControl = nullptr;  // ActiveControl set before showing
    bool placed = false;             // Position applied at the first showing
    bool settingGeometry = false;
    int loadClientWidth = -1;        // ClientWidth/ClientHeight read from the form file
    int loadClientHeight = -1;
};
