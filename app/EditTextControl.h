#pragma once
// An edit as the frequency normaliser rewrites it; each write raises the edit's OnChange.
#include "codec/TextControl.h"
#include "vcl/gui/StdCtrls.h"

class TEditText : public codec::ITextControl {
public:
    explicit TEditText(TEdit& edit) : edit_(edit) {}
    AnsiString GetText() const override { return edit_.Text; }
    void SetText(const AnsiString& text) override { edit_.Text = text; }

private:
    TEdit& edit_;
};
