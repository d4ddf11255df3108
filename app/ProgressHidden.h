#pragma once
// Hides the tool bar's progress bar however the transfer that showed it ends, an exception
// included.
#include "vcl/gui/ComCtrls.h"

class TProgressHidden {
public:
    explicit TProgressHidden(TProgressBar* bar) : bar_(bar) {}
    ~TProgressHidden() { bar_->Visible = false; }
    TProgressHidden(const TProgressHidden&) = delete;
    TProgressHidden& operator=(const TProgressHidden&) = delete;

private:
    TProgressBar* bar_;
};
