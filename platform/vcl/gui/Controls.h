#pragma once
// TControl, TWinControl, TGraphicControl and TCustomControl. Each control keeps the class
// library's state (position in pixels, caption, visibility, colours, font, hint, tag) and owns a
// Qt widget that shows it; the widget is private to the library (app code never sees Qt).
//
// Event rules (enforced once, in the library's input dispatcher, for every control):
//  - events are raised by the user's input (mouse, keyboard, focus) and by the state changes
//    the class library defines (Checked from code -> OnClick when it changes, an edit's Text
//    from code -> OnChange, a radio group's ItemIndex -> OnClick); never by Qt signals that
//    also fire for changes made by code;
//  - OnEnter/OnExit follow focus moves between controls of one form, not window activation;
//  - a form with KeyPreview sees OnKeyDown/OnKeyPress/OnKeyUp before the focused control;
//  - OnKeyPress gets the character by reference: 0 rejects it, another value replaces it;
//    OnKeyDown with Key set to 0 keeps the key's own action from the control;
//  - Enter clicks the form's Default button (unless a button has the focus), Esc its Cancel
//    button; those keys then raise no key events, as with the class library.
#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/gui/Component.h"
#include "vcl/gui/Graphics.h"

class QWidget;
class TWinControl;
class TCustomForm;
class TPopupMenu;
struct TControlPrivate;

// A window message as TCustomControl::Dispatch sees it (WM_TIMER from window timers,
// WM_DESTROY when the control's window goes away).
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_TIMER = 0x0113;
struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

class TSizeConstraints : public TPersistent {
public:
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    void Assign(const TPersistent& source) override;
    TNotifyEvent OnChange;
};

class TControl : public TComponent {
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TSizeConstraints> constraints_;

public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // Geometry, in pixels relative to the parent's client area.
    int GetLeft() const { return left_; }
    void SetLeft(const int& v);
    int GetTop() const { return top_; }
    void SetTop(const int& v);
    int GetWidth() const { return width_; }
    void SetWidth(const int& v);
    int GetHeight() const { return height_; }
    void SetHeight(const int& v);
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int GetClientWidth() const;
    virtual void SetClientWidth(const int& v);
    virtual int GetClientHeight() const;
    virtual void SetClientHeight(const int& v);
    TRect GetBoundsRect() const { return Rect(left_, top_, left_ + width_, top_ + height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    TRect GetClientRect() const { return Rect(0, 0, GetClientWidth(), GetClientHeight()); }
    TAlign GetAlign() const { return align_; }
    void SetAlign(const TAlign& v);

    bool GetVisible() const { return visible_; }
    void SetVisible(const bool& v);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(const bool& v);
    // Caption and Text are the same text of the control, as in the class library.
    virtual AnsiString GetText() const { return text_; }
    virtual void SetText(const AnsiString& v);
    AnsiString GetHint() const { return hint_; }
    void SetHint(const AnsiString& v);
    bool GetShowHint() const { return showHint_; }
    void SetShowHint(const bool& v);
    bool GetParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(const bool& v);
    TColor GetColor() const { return color_; }
    void SetColor(const TColor& v);
    bool GetParentColor() const { return parentColor_; }
    void SetParentColor(const bool& v);
    bool GetParentFont() const { return parentFont_; }
    void SetParentFont(const bool& v);
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(const TCursor& v);
    TWinControl* GetParent() const { return parent_; }
    virtual void SetParent(TWinControl* const& parent);
    TPopupMenu* GetPopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* const& v) { popupMenu_ = v; }

    VCL_PROPERTY(TControl, int, Left);
    VCL_PROPERTY(TControl, int, Top);
    VCL_PROPERTY(TControl, int, Width);
    VCL_PROPERTY(TControl, int, Height);
    VCL_PROPERTY(TControl, int, ClientWidth);
    VCL_PROPERTY(TControl, int, ClientHeight);
    VCL_PROPERTY(TControl, TRect, BoundsRect);
    VCL_READONLY(TControl, TRect, ClientRect);
    VCL_PROPERTY(TControl, TAlign, Align);
    VCL_PROPERTY(TControl, bool, Visible);
    VCL_PROPERTY(TControl, bool, Enabled);
    Property<TControl, AnsiString, &TControl::GetText, &TControl::SetText> Caption{this};
    Property<TControl, AnsiString, &TControl::GetText, &TControl::SetText> Text{this};
    VCL_PROPERTY(TControl, AnsiString, Hint);
    VCL_PROPERTY(TControl, bool, ShowHint);
    VCL_PROPERTY(TControl, bool, ParentShowHint);
    VCL_PROPERTY(TControl, TColor, Color);
    VCL_PROPERTY(TControl, bool, ParentColor);
    VCL_PROPERTY(TControl, bool, ParentFont);
    VCL_PROPERTY(TControl, TCursor, Cursor);
    VCL_PROPERTY(TControl, TWinControl*, Parent);
    VCL_PROPERTY(TControl, TPopupMenu*, PopupMenu);
    ObjectProperty<TFont> Font{font_.get()};
    ObjectProperty<TSizeConstraints> Constraints{constraints_.get()};

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void BringToFront();
    void SendToBack();
    virtual void Invalidate();  // repainted (Paint) on the next paint
    void Update();   // paints pending changes now
    void Repaint();  // Invalidate + Update
    void Refresh() { Repaint(); }
    // Whether the control is shown: visible itself and every parent up to a visible form.
    bool IsShowing() const;
    TPoint ClientToScreen(const TPoint& p) const;
    TPoint ScreenToClient(const TPoint& p) const;
    // Raises OnClick as a user's click does.
    virtual void Click();
    // The form this control lies on, or nullptr.
    TCustomForm* ParentForm() const;

    void SetParentComponent(TComponent* parent) override;
    bool HasParent() const override { return true; }
    virtual bool IsWinControl() const { return false; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;  // the mouse came over the control
    TNotifyEvent OnMouseLeave;  // the mouse left it
    TNotifyEvent OnResize;

    // ---- library side -------------------------------------------------------------------
    QWidget* Widget() const;
    TControlPrivate* Private() const { return d_.get(); }
    // Runs the user's events raised by input; the dispatcher calls these.
    virtual void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DoMouseMove(TShiftState shift, int x, int y);
    virtual void DoDblClick();
    // Whether a left click of the mouse raises OnClick through DoMouseUp (buttons click by
    // their own activation instead).
    virtual bool ClicksOnMouseUp() const { return true; }
    // Font, colour and hint inherited from the parent changed.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    void UpdateToolTip();
    bool EffectiveShowHint() const;

protected:
    // Each control class builds its widget in its own constructor and hands it over here.
    void SetWidget(QWidget* widget);
    // The widget's look follows the state (font, colours, bounds, visibility).
    virtual void ApplyFont();
    virtual void ApplyColor();
    virtual void ApplyText();
    virtual void ApplyVisible();
    virtual void ApplyEnabled();
    virtual void BoundsChanged();
    void FontChanged();
    void Changed();  // hook for subclasses: state that affects painting changed
    // Size the control to its content when it sizes itself (labels).
    virtual void AdjustSize() {}

    std::unique_ptr<TControlPrivate> d_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    AnsiString text_;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    bool parentFont_ = true;
    TCursor cursor_ = crDefault;
    TWinControl* parent_ = nullptr;
    TPopupMenu* popupMenu_ = nullptr;
    bool applyingParentFont_ = false;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int GetTabOrder() const;
    void SetTabOrder(const int& v);
    bool GetTabStop() const { return tabStop_; }
    void SetTabStop(const bool& v);
    int GetControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* GetControl(int index) const;
    // An opaque handle of the control's window (non-null while the control exists).
    void* GetHandle() const;

    VCL_PROPERTY(TWinControl, int, TabOrder);
    VCL_PROPERTY(TWinControl, bool, TabStop);
    VCL_READONLY(TWinControl, int, ControlCount);
    IndexedReadOnlyProperty<TWinControl, int, TControl*, &TWinControl::GetControl> Controls{this};
    VCL_READONLY(TWinControl, void*, Handle);

    void SetFocus();   // moves the focus here (OnExit of the old, OnEnter of this control)
    bool Focused() const;
    bool CanFocus() const;
    bool ContainsControl(const TControl* control) const;
    void Realign();  // lays out the aligned children again
    bool IsWinControl() const override { return true; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // ---- library side -------------------------------------------------------------------
    // The widget children are placed in (the client area).
    virtual QWidget* ClientWidget() const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Key events as the dispatcher raises them (each returns the changed key).
    virtual void DoKeyDown(WORD& key, TShiftState shift);
    virtual void DoKeyPress(char& key);
    virtual void DoKeyUp(WORD& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();
    // Whether the control handles these keys itself instead of the form's dialog keys.
    virtual bool WantsReturn() const { return false; }
    virtual bool WantsArrows() const { return true; }
    virtual bool IsButtonControl() const { return false; }
    void ParentFontChanged() override;
    void ParentColorChanged() override;
    // The tab order read from a form file is sorted out once the file is read.
    void Loaded() override;

    // Moves the focus to the next (or previous) control of the tab order, as Tab does.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    // The focusable controls inside, depth first in tab order.
    void CollectTabOrder(std::vector<TWinControl*>& out, bool checkTabStop) const;

protected:
    void BoundsChanged() override;
    void ApplyEnabled() override;
    void ApplyFont() override;
    virtual void AlignControls();
    // The area the aligned children share.
    virtual TRect AlignRect() const;
    void ApplyColor() override;
    void ApplyFocusPolicy();
    std::vector<TWinControl*> tabList_;
    int loadedTabOrder_ = -1;  // TabOrder as the form file gave it

    std::vector<TControl*> controls_;
    bool tabStop_ = false;
    bool aligning_ = false;
};

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

// A windowed control that paints itself through its Canvas in Paint.
struct TCustomControlPrivate;

class TCustomControl : public TWinControl {
    std::unique_ptr<TCanvas> canvas_ = std::make_unique<TCanvas>();
    std::unique_ptr<TCustomControlPrivate> c_;

public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* GetCanvas() const { return canvas_.get(); }
    ObjectProperty<TCanvas> Canvas{canvas_.get()};

    // Draws the control; called on every repaint with the canvas over the control's surface.
    virtual void Paint();
    // Window messages sent to the control (WM_TIMER from its window timers); the default
    // does nothing. The window timers stop when the control is destroyed (C++ destroys the
    // derived part first, so no WM_DESTROY reaches a derived Dispatch from there; a class that
    // must see it calls DestroyWindow() from its own destructor).
    virtual void Dispatch(TMessage& message);
    // Window timers of this control: WM_TIMER with WParam = id every `ms` milliseconds;
    // setting an id again restarts it with the new period.
    bool SetWindowTimer(unsigned id, unsigned ms);
    bool KillWindowTimer(unsigned id);
    // Sends WM_DESTROY to Dispatch and stops every window timer.
    void DestroyWindow();
    TNotifyEvent OnPaint;

    // library side: paints the surface (Paint when invalidated) and returns it
    void PaintNow();
    const void* Surface() const;  // the QImage drawn on

    void Invalidate() override;

protected:
    void BoundsChanged() override;
    void ApplyColor() override;
};
