/*
 * Holds the state of the common controls behind properties; a setter that does nothing but store
 * its value is written inline. Tool buttons take their look from the tool bar they sit on, and the
 * bar places them. The cool bar and the status bar each own a collection whose items, the bands
 * and panels, are created by the collection itself and can report changes through it to the bar.
 * The user's actions enter tool buttons and the up-down through UserClicked, apart from the
 * setters that code uses.
 */
#pragma once
// Common controls: tool bar and tool buttons, cool bar, status bar, progress bar, up-down.
#include <memory>

#include "vcl/gui/Collections.h"
#include "vcl/gui/Controls.h"
#include "vcl/gui/ImgList.h"

// Declared ahead because TToolButton::ToolBar returns a pointer to it before the class is defined.
class TToolBar;

class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* AOwner);
    int GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(const int& v);
    TToolButtonStyle GetStyle() const { return style_; }
    void SetStyle(const TToolButtonStyle& v);
    bool GetDown() const { return down_; }
    void SetDown(const bool& v);
    bool GetGrouped() const { return grouped_; }
    // Stores the flag and nothing else, so changing Grouped leaves the Down state of this and
    // other buttons as it is.
    void SetGrouped(const bool& v) { grouped_ = v; }
    VCL_PROPERTY(TToolButton, int, ImageIndex);
    VCL_PROPERTY(TToolButton, TToolButtonStyle, Style);
    VCL_PROPERTY(TToolButton, bool, Down);
    VCL_PROPERTY(TToolButton, bool, Grouped);
    TToolBar* ToolBar() const;
    void SetParent(TWinControl* const& parent) override;
    bool ClicksOnMouseUp() const override { return false; }
    // library side
    void UserClicked();
    void Refresh();  // image, caption and size from the tool bar

protected:
    // A new caption can change the button's size as well as its text, so it goes through the full
    // Refresh.
    void ApplyText() override { Refresh(); }
    void ApplyVisible() override;  // the tool bar closes the gap

private:
    int imageIndex_ = -1;
    TToolButtonStyle style_ = tbsButton;
    bool down_ = false;
    bool grouped_ = false;
};

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;
    TImageList* GetImages() const { return images_; }
    void SetImages(TImageList* const& v);
    bool GetShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(const bool& v);
    int GetButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(const int& v);
    int GetButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(const int& v);
    bool GetFlat() const { return flat_; }
    void SetFlat(const bool& v);
    int GetButtonCount() const;
    TToolButton* GetButton(int index) const;
    VCL_PROPERTY(TToolBar, TImageList*, Images);
    VCL_PROPERTY(TToolBar, bool, ShowCaptions);
    VCL_PROPERTY(TToolBar, int, ButtonWidth);
    VCL_PROPERTY(TToolBar, int, ButtonHeight);
    VCL_PROPERTY(TToolBar, bool, Flat);
    VCL_READONLY(TToolBar, int, ButtonCount);
    IndexedReadOnlyProperty<TToolBar, int, TToolButton*, &TToolBar::GetButton> Buttons{this};
    // AutoSize, Wrapable and Indent are plain fields without setters. Assigning one runs no code,
    // so the assignment by itself doesn't move the buttons.
    bool AutoSize = false;
    bool Wrapable = true;
    int Indent = 0;
    // library side: tool buttons are placed left to right in creation order
    void ArrangeButtons();
    void Loaded() override;

protected:
    void AlignControls() override;
    // Through Notification the class library tells a component that another one is being removed.
    // That matters here because images_ is a raw pointer, which doesn't keep its image list alive.
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Null until a list is assigned, so code that uses it has to allow for a tool bar without
    // images.
    TImageList* images_ = nullptr;
    bool showCaptions_ = false;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool flat_ = false;
    bool arranging_ = false;
};

class TCoolBar;

// Inherits the base constructor because TOwnedCollection::NewItem builds each item with the
// collection as its one argument. A band with a different constructor signature would no longer
// compile there.
class TCoolBand : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    TWinControl* GetControl() const { return control_; }
    void SetControl(TWinControl* const& v);
    int GetMinHeight() const { return minHeight_; }
    void SetMinHeight(const int& v);
    int GetWidth() const { return width_; }
    void SetWidth(const int& v);
    bool GetBreak() const { return break_; }
    void SetBreak(const bool& v);
    AnsiString GetText() const { return text_; }
    void SetText(const AnsiString& v);
    VCL_PROPERTY(TCoolBand, TWinControl*, Control);
    VCL_PROPERTY(TCoolBand, int, MinHeight);
    VCL_PROPERTY(TCoolBand, int, Width);
    VCL_PROPERTY(TCoolBand, bool, Break);
    VCL_PROPERTY(TCoolBand, AnsiString, Text);
    // A plain field, unlike the properties above: assigning it doesn't call Changed, so the cool
    // bar isn't told.
    int ImageIndex = -1;

private:
    // The band refers to the control without owning it; null means an empty band.
    TWinControl* control_ = nullptr;
    int minHeight_ = 25;
    int width_ = 0;
    // A new band starts with Break set, and a form that wants it otherwise has to clear the flag.
    bool break_ = true;
    AnsiString text_;
};

class TCoolBar : public TWinControl {
    // The constructor has to create the collection in its initializer list. Bands copies the
    // pointer right after this member is initialized, so a collection made in the constructor's
    // body would leave Bands pointing at nothing.
    std::unique_ptr<TOwnedCollection<TCoolBand>> bands_;

public:
    explicit TCoolBar(TComponent* AOwner);
    ~TCoolBar() override;
    ObjectProperty<TOwnedCollection<TCoolBand>> Bands{bands_.get()};
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(const bool& v);
    VCL_PROPERTY(TCoolBar, bool, AutoSize);
    void Loaded() override;
    int BandHeight(const TCoolBand* band) const;

protected:
    void AlignControls() override;

private:
    bool autoSize_ = false;
};

class TStatusBar;

// Needs the inherited constructor for the same reason as TCoolBand: the collection creates its
// panels from a TCollection pointer alone.
class TStatusPanel : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    AnsiString GetText() const { return text_; }
    void SetText(const AnsiString& v);
    int GetWidth() const { return width_; }
    void SetWidth(const int& v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(const TAlignment& v);
    TBevelCut GetBevel() const { return bevel_; }
    void SetBevel(const TBevelCut& v);
    TStatusPanelStyle GetStyle() const { return style_; }
    void SetStyle(const TStatusPanelStyle& v);
    VCL_PROPERTY(TStatusPanel, AnsiString, Text);
    VCL_PROPERTY(TStatusPanel, int, Width);
    VCL_PROPERTY(TStatusPanel, TAlignment, Alignment);
    VCL_PROPERTY(TStatusPanel, TBevelCut, Bevel);
    VCL_PROPERTY(TStatusPanel, TStatusPanelStyle, Style);

private:
    AnsiString text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TBevelCut bevel_ = bvLowered;
    TStatusPanelStyle style_ = psText;
};

using TStatusPanels = TOwnedCollection<TStatusPanel>;

class TStatusBar : public TWinControl {
    // Same order rule as bands_ in TCoolBar: it is declared before Panels and filled in the
    // initializer list, because Panels takes the pointer while the object is being built.
    std::unique_ptr<TStatusPanels> panels_;

public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;
    // StatusBar1->Panels->Items[0]->Text = "Ready.";
    ObjectProperty<TStatusPanels> Panels{panels_.get()};
    bool GetSimplePanel() const { return simplePanel_; }
    void SetSimplePanel(const bool& v);
    AnsiString GetSimpleText() const { return simpleText_; }
    void SetSimpleText(const AnsiString& v);
    bool GetSizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(const bool& v);
    VCL_PROPERTY(TStatusBar, bool, SimplePanel);
    VCL_PROPERTY(TStatusBar, AnsiString, SimpleText);
    VCL_PROPERTY(TStatusBar, bool, SizeGrip);
    bool WantsArrows() const override { return false; }

private:
    bool simplePanel_ = false;
    // Stored apart from the text of the panels, so the bar can hold both at once.
    AnsiString simpleText_;
    bool sizeGrip_ = true;
};

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    int GetMin() const { return min_; }
    void SetMin(const int& v);
    int GetMax() const { return max_; }
    void SetMax(const int& v);
    int GetPosition() const { return position_; }
    void SetPosition(const int& v);  // kept within Min..Max
    int GetStep() const { return step_; }
    // Takes effect with the next step and leaves Position alone. The sign isn't checked, so a
    // negative step is stored as given.
    void SetStep(const int& v) { step_ = v; }
    bool GetSmooth() const { return smooth_; }
    void SetSmooth(const bool& v);
    VCL_PROPERTY(TProgressBar, int, Min);
    VCL_PROPERTY(TProgressBar, int, Max);
    VCL_PROPERTY(TProgressBar, int, Position);
    VCL_PROPERTY(TProgressBar, int, Step);
    VCL_PROPERTY(TProgressBar, bool, Smooth);
    void StepIt();
    void StepBy(int delta);
    bool WantsArrows() const override { return false; }

private:
    void ShowPosition();
    int min_ = 0;
    int max_ = 100;
    // With the defaults, Position starts at Min and ten steps of 10 span the range from 0 to 100.
    int position_ = 0;
    int step_ = 10;
    bool smooth_ = false;
};

// The spinner: its arrows change Position by Increment within Min..Max (OnChanging and
// OnChangingEx may refuse), then OnClick; Position from code raises nothing. An associated
// control shows the position as its text.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* AOwner);
    short GetMin() const { return min_; }
    void SetMin(const short& v);
    short GetMax() const { return max_; }
    void SetMax(const short& v);
    short GetPosition() const { return position_; }
    // The parameter is a short, so a wider number is converted before the setter sees it: 40000
    // arrives as 40000 - 65536 = -25536. Callers with larger values must bring them into range
    // first.
    void SetPosition(const short& v);
    int GetIncrement() const { return increment_; }
    // Increment is an int while Position is a short. Their sum is worked out as an int, so 32767 +
    // 1 gives 32768, which must be held against Max before it goes back into a short.
    void SetIncrement(const int& v) { increment_ = v; }
    TWinControl* GetAssociate() const { return associate_; }
    void SetAssociate(TWinControl* const& v);
    TUDOrientation GetOrientation() const { return orientation_; }
    void SetOrientation(const TUDOrientation& v);
    bool GetWrap() const { return wrap_; }
    // Stores the flag only; the current position stays where it is.
    void SetWrap(const bool& v) { wrap_ = v; }
    VCL_PROPERTY(TUpDown, short, Min);
    VCL_PROPERTY(TUpDown, short, Max);
    VCL_PROPERTY(TUpDown, short, Position);
    VCL_PROPERTY(TUpDown, int, Increment);
    VCL_PROPERTY(TUpDown, TWinControl*, Associate);
    VCL_PROPERTY(TUpDown, TUDOrientation, Orientation);
    VCL_PROPERTY(TUpDown, bool, Wrap);
    // ArrowKeys, Thousands and AlignButton are plain fields, so assigning one doesn't by itself
    // rewrite the associate's text or move the spinner.
    bool ArrowKeys = true;
    bool Thousands = true;
    TUDAlignButton AlignButton = udRight;

    TUDClickEvent OnClick;  // hides TControl::OnClick: the spinner's click names the arrow
    TUDChangingEvent OnChanging;
    TUDChangingEventEx OnChangingEx;

    // library side: the user pressed an arrow
    void UserClicked(TUDBtnType button);
    // The general click on mouse release is turned off, because this control's OnClick has to name
    // an arrow and UserClicked is the call that carries it.
    bool ClicksOnMouseUp() const override { return false; }
    // Goes together with DoKeyDown: the arrow keys have to reach this control before it can act on
    // them. The status bar and progress bar answer false.
    bool WantsArrows() const override { return true; }
    void DoKeyDown(WORD& key, TShiftState shift) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ShowAssociate();
    short min_ = 0;
    short max_ = 100;
    short position_ = 0;
    int increment_ = 1;
    // Not owned, and null when no control is associated. Notification is the hook through which
    // the removal of that control is heard of.
    TWinControl* associate_ = nullptr;
    TUDOrientation orientation_ = udVertical;
    bool wrap_ = false;
};
