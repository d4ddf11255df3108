/*
 * Declares a push button that adds a glyph, its placement settings and a kind to TButton. The
 * getters read private fields directly, and the properties give form code assignment syntax over
 * the Get and Set pairs.
 */
#pragma once
// TBitBtn: a push button with a glyph; its Kind gives a standard caption, glyph and result.
#include <memory>

#include "vcl/gui/Graphics.h"
#include "vcl/gui/StdCtrls.h"

class TBitBtn : public TButton {
    // Must stay above Glyph: members are initialized in declaration order, and Glyph takes this
    // pointer when it is built. Declared lower, glyph_ would be read before it exists.
    std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();

public:
    explicit TBitBtn(TComponent* AOwner);
    ObjectProperty<TBitmap> Glyph{glyph_.get()};
    TBitBtnKind GetKind() const { return kind_; }
    void SetKind(const TBitBtnKind& v);  // bkOK: caption "OK", ModalResult mrOk, Default; ...
    int GetSpacing() const { return spacing_; }
    void SetSpacing(const int& v);
    int GetMargin() const { return margin_; }
    void SetMargin(const int& v);
    TButtonLayout GetLayout() const { return layout_; }
    void SetLayout(const TButtonLayout& v);
    int GetNumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(const int& v);
    VCL_PROPERTY(TBitBtn, TBitBtnKind, Kind);
    VCL_PROPERTY(TBitBtn, int, Spacing);
    VCL_PROPERTY(TBitBtn, int, Margin);
    VCL_PROPERTY(TBitBtn, TButtonLayout, Layout);
    VCL_PROPERTY(TBitBtn, int, NumGlyphs);
    void Click() override;

private:
    void GlyphChanged();
    TBitBtnKind kind_ = bkCustom;
    int spacing_ = 4;
    int margin_ = -1;
    TButtonLayout layout_ = blGlyphLeft;
    int numGlyphs_ = 1;
};
