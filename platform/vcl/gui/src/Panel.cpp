// TPanel: a custom control that paints its bevels and caption as the class library does.
#include "Internal.h"
#include "vcl/gui/ExtCtrls.h"

namespace {
// Lines on the top and left edges in `top`, bottom and right in `bottom`, `width` deep;
// shrinks the rectangle by the frame.
void Frame3D(TCanvas* canvas, TRect& r, TColor top, TColor bottom, int width) {
    // Each pass draws one frame a pixel wide and moves inward. Right and Bottom lie just outside
    // the rectangle, hence the - 1. For 185 x 41 and width 1, `r` ends as (1, 1, 184, 40).
    canvas->Pen->Width = 1;
    for (int i = 0; i < width; ++i) {
        canvas->Pen->Color = top;
        canvas->MoveTo(r.Left, r.Bottom - 1);
        canvas->LineTo(r.Left, r.Top);
        canvas->LineTo(r.Right - 1, r.Top);
        canvas->Pen->Color = bottom;
        canvas->LineTo(r.Right - 1, r.Bottom - 1);
        canvas->LineTo(r.Left, r.Bottom - 1);
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
}

// Lowered is raised with the two colours swapped. bvSpace takes up the width without drawing, and
// bvNone leaves the rectangle as it is.
void Bevel(TCanvas* canvas, TRect& r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    const TColor light = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor dark = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    if (cut == bvSpace) {
        r = Rect(r.Left + width, r.Top + width, r.Right - width, r.Bottom - width);
        return;
    }
    Frame3D(canvas, r, light, dark, width);
}
}  // namespace

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    width_ = 185;
    height_ = 41;
    BoundsChanged();
}

// Works from the outside in: each step shrinks `r`, so the fill and the caption use only what the
// bevels and the border leave.
void TPanel::Paint() {
    TCanvas* canvas = Canvas;
    TRect r = GetClientRect();
    Bevel(canvas, r, bevelOuter_, bevelWidth_);
    if (borderWidth_ > 0) {
        canvas->Brush->Color = color_;
        canvas->Brush->Style = bsSolid;
        r = Rect(r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_, r.Bottom - borderWidth_);
    }
    Bevel(canvas, r, bevelInner_, bevelWidth_);
    canvas->Brush->Color = color_;
    canvas->Brush->Style = bsSolid;
    canvas->FillRect(r);
    if (!text_.IsEmpty()) {
        canvas->Font = *Font;
        // A clear brush keeps the text from painting a box behind its letters.
        canvas->Brush->Style = bsClear;
        const int w = canvas->TextWidth(text_);
        const int h = canvas->TextHeight(text_);
        // Centred by default: in a rectangle from 1 to 184, a text 83 wide starts at 1 + (183 -
        // 83) / 2 = 51. Left and right keep a 2 pixel margin.
        int x = r.Left + (r.Width() - w) / 2;
        if (alignment_ == taLeftJustify) x = r.Left + 2;
        if (alignment_ == taRightJustify) x = r.Right - w - 2;
        canvas->TextOut(x, r.Top + (r.Height() - h) / 2, text_);
    }
    TCustomControl::Paint();
}

// The area left for aligned children, inset as Paint insets it. Border 5 and two bevels of width 1
// give 7, so 185 x 41 yields (7, 7, 178, 34). On a panel too small for its frame, std::max makes
// the area empty rather than inverted.
TRect TPanel::AlignRect() const {
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    return Rect(inset, inset, std::max(inset, width_ - inset), std::max(inset, height_ - inset));
}

// The frame's depth changes AlignRect too, so the children are realigned as well as the panel
// repainted. SetAlignment moves only the caption and needs no Realign.
void TPanel::SetBevelOuter(const TBevelCut& v) {
    bevelOuter_ = v;
    Invalidate();
    Realign();
}
void TPanel::SetBevelInner(const TBevelCut& v) {
    bevelInner_ = v;
    Invalidate();
    Realign();
}
void TPanel::SetBevelWidth(const int& v) {
    bevelWidth_ = std::max(1, v);
    Invalidate();
    Realign();
}
void TPanel::SetBorderWidth(const int& v) {
    borderWidth_ = std::max(0, v);
    Invalidate();
    Realign();
}
void TPanel::SetAlignment(const TAlignment& v) {
    alignment_ = v;
    Invalidate();
}
