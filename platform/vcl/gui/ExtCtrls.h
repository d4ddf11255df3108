/*
 * Declares visual controls and a timer whose settings sit in private fields with defaults, read by
 * inline getters and changed through setters, with VCL_PROPERTY publishing them. TImage and
 * TRadioGroup each own a helper object and expose it through an ObjectProperty built from its raw
 * pointer. That makes member order part of the design: the owner has to be declared, and filled,
 * before the property that points into it.
 */
#pragma once
// Panels, images, radio groups and the timer.
#include <memory>

#include "vcl/core/Strings.h"
#include "vcl/gui/Controls.h"
#include "vcl/gui/Graphics.h"
#include "vcl/gui/StdCtrls.h"

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);
    TBevelCut GetBevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(const TBevelCut& v);
    TBevelCut GetBevelInner() const { return bevelInner_; }
    void SetBevelInner(const TBevelCut& v);
    int GetBevelWidth() const { return bevelWidth_; }
    // The const reference form fits the first Prop overload in FormLoader.h: T is deduced as int,
    // and a value from a form file arrives through ToInteger.
    void SetBevelWidth(const int& v);
    int GetBorderWidth() const { return borderWidth_; }
    void SetBorderWidth(const int& v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(const TAlignment& v);
    VCL_PROPERTY(TPanel, TBevelCut, BevelOuter);
    VCL_PROPERTY(TPanel, TBevelCut, BevelInner);
    VCL_PROPERTY(TPanel, int, BevelWidth);
    VCL_PROPERTY(TPanel, int, BorderWidth);
    VCL_PROPERTY(TPanel, TAlignment, Alignment);
    void Paint() override;
    bool WantsArrows() const override { return false; }

protected:
    // A new caption needs only a repaint.
    void ApplyText() override { Invalidate(); }
    TRect AlignRect() const override;

private:
    // By default a panel has a raised outer bevel of width 1, no inner bevel and no border.
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape GetShape() const { return shape_; }
    void SetShape(const TBevelShape& v);
    TBevelStyle GetStyle() const { return style_; }
    void SetStyle(const TBevelStyle& v);
    VCL_PROPERTY(TBevel, TBevelShape, Shape);
    VCL_PROPERTY(TBevel, TBevelStyle, Style);

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

class TImage : public TGraphicControl {
    // Must stay above Picture: members are initialised in declaration order, and Picture reads
    // this pointer.
    std::unique_ptr<TPicture> picture_ = std::make_unique<TPicture>();

public:
    explicit TImage(TComponent* AOwner);
    // Receives the pointer once, at construction. Giving picture_ another object later would leave
    // Picture with the deleted one.
    ObjectProperty<TPicture> Picture{picture_.get()};
    bool GetStretch() const { return stretch_; }
    void SetStretch(const bool& v);
    bool GetCenter() const { return center_; }
    void SetCenter(const bool& v);
    bool GetProportional() const { return proportional_; }
    void SetProportional(const bool& v);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(const bool& v);
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(const bool& v);
    // The picture's bitmap canvas (the picture becomes a bitmap of the image's size).
    TCanvas* GetCanvas();
    VCL_PROPERTY(TImage, bool, Stretch);
    VCL_PROPERTY(TImage, bool, Center);
    VCL_PROPERTY(TImage, bool, Proportional);
    VCL_PROPERTY(TImage, bool, Transparent);
    VCL_PROPERTY(TImage, bool, AutoSize);

private:
    void PictureChanged();
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
};

class TRadioGroup : public TWinControl {
    // Has no initialiser here, so the constructor has to create the list in its initialiser list.
    // Assigned in the constructor's body it would come too late, as Items would already have been
    // given null.
    std::unique_ptr<TStrings> items_;

public:
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;
    ObjectProperty<TStrings> Items{items_.get()};
    int GetItemIndex() const { return itemIndex_; }
    // From code as from the user: checks that button and raises OnClick when it changes.
    void SetItemIndex(const int& v);
    int GetColumns() const { return columns_; }
    void SetColumns(const int& v);
    VCL_PROPERTY(TRadioGroup, int, ItemIndex);
    VCL_PROPERTY(TRadioGroup, int, Columns);
    int GetClientHeight() const override;

    // library side
    void ItemsChanged();
    void ButtonClicked(int index);

    void Loaded() override;

protected:
    void ApplyText() override;
    void BoundsChanged() override;

private:
    void ArrangeButtons();
    bool updating_ = false;
    // -1 is no valid position in buttons_, so a new group starts with no choice; the first button
    // is 0.
    int itemIndex_ = -1;
    int columns_ = 1;
    // Plain pointers: clearing this vector deletes no button.
    std::vector<TRadioButton*> buttons_;
};

// The class library's timer: OnTimer every Interval ms while Enabled, on the GUI thread.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    // Defined where Impl is complete, because destroying the unique_ptr needs the full type.
    ~TTimer() override;
    unsigned GetInterval() const { return interval_; }
    void SetInterval(const unsigned& v);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(const bool& v);
    VCL_PROPERTY(TTimer, unsigned, Interval);
    VCL_PROPERTY(TTimer, bool, Enabled);
    // A plain field, so assigning it runs no code of the timer; hence the separate Restart.
    TNotifyEvent OnTimer;
    void Loaded() override;

    // library side
    void Tick();
    void Restart();  // after OnTimer is set from code

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // With enabled_ true by default, a timer that sets neither property is meant to tick once a
    // second.
    unsigned interval_ = 1000;
    bool enabled_ = true;
};
