/*
 * Keeps the state of a visual control in members and mirrors it to a Qt widget once there is one.
 * Setters store a value and then call an Apply method, which does nothing without a widget;
 * SetWidget runs these methods together, so values set earlier still arrive. Font, colour and hint
 * display can follow the parent until they are set directly, and SetParent refreshes them. Changes
 * that affect layout ask the parent to realign.
 */
#include <QApplication>
#include <QCursor>
#include <QPalette>

#include "Internal.h"
#include "vcl/gui/Forms.h"

void TSizeConstraints::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TSizeConstraints*>(&source);
    // A source of another type goes to the base method, which throws.
    if (!other) return TPersistent::Assign(source);
    MinWidth = other->MinWidth;
    MinHeight = other->MinHeight;
    MaxWidth = other->MaxWidth;
    MaxHeight = other->MaxHeight;
    // Raised once, after all four limits are in place, so a handler does not see a half-copied
    // set.
    if (OnChange) OnChange(this);
}

namespace {
Qt::CursorShape ToQCursor(TCursor cursor) {
    switch (cursor) {
        case crNone: return Qt::BlankCursor;
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crUpArrow: return Qt::UpArrowCursor;
        case crHourGlass: return Qt::WaitCursor;
        case crNo: return Qt::ForbiddenCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        // Cursors without a case of their own become the arrow. crDefault does not come this way,
        // as SetCursor handles it first.
        default: return Qt::ArrowCursor;
    }
}
}  // namespace

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), font_(std::make_unique<TFont>()), constraints_(std::make_unique<TSizeConstraints>()),
      d_(std::make_unique<TControlPrivate>()) {
    // Editing the font object directly also ends up in FontChanged, so the widget follows without
    // the font being assigned anew.
    font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
    if (QWidget* w = d_->widget.data()) {
        vclqt::UnregisterWidget(w);
        // The pointer is cleared before the deletion, so Widget() gives null to whatever runs
        // while the widget is being destroyed.
        d_->widget.clear();
        delete w;
    }
}

QWidget* TControl::Widget() const { return d_->widget.data(); }

void TControl::SetWidget(QWidget* widget) {
    vclqt::EnsureApplication();
    d_->widget = widget;
    vclqt::RegisterWidget(widget, this);
    // Closing the widget must not delete it, because the control owns it and deletes it in its
    // destructor.
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    BoundsChanged();
    ApplyFont();
    ApplyColor();
    ApplyText();
    ApplyEnabled();
    ApplyVisible();
}

void TControl::SetLeft(const int& v) { SetBounds(v, top_, width_, height_); }
void TControl::SetTop(const int& v) { SetBounds(left_, v, width_, height_); }
void TControl::SetWidth(const int& v) { SetBounds(left_, top_, v, height_); }
void TControl::SetHeight(const int& v) { SetBounds(left_, top_, width_, v); }

void TControl::SetBounds(int left, int top, int width, int height) {
    const TSizeConstraints& c = *constraints_;
    // A limit of zero or less is no limit. The maximum is applied after the minimum and wins if
    // they conflict: with a minimum of 100 and a maximum of 50, a width of 80 becomes 100 and then
    // 50.
    if (c.MinWidth > 0 && width < c.MinWidth) width = c.MinWidth;
    if (c.MaxWidth > 0 && width > c.MaxWidth) width = c.MaxWidth;
    if (c.MinHeight > 0 && height < c.MinHeight) height = c.MinHeight;
    if (c.MaxHeight > 0 && height > c.MaxHeight) height = c.MaxHeight;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // Stops when nothing changes, which also ends the round trip when a Realign sets the same
    // bounds again.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Worked out before the members are overwritten. A mere move does not raise OnResize.
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
    if (parent_ && align_ != alNone) parent_->Realign();
    if (resized && OnResize) OnResize(this);
}

void TControl::BoundsChanged() {
    if (QWidget* w = Widget()) w->setGeometry(left_, top_, width_, height_);
}

int TControl::GetClientWidth() const { return width_; }
int TControl::GetClientHeight() const { return height_; }
// Adds whatever lies outside the client area: with a width of 200 and a client width of 190,
// asking for 300 sets 310. Where the two are equal, the value passes through unchanged.
void TControl::SetClientWidth(const int& v) { SetWidth(v + (width_ - GetClientWidth())); }
void TControl::SetClientHeight(const int& v) { SetHeight(v + (height_ - GetClientHeight())); }

void TControl::SetAlign(const TAlign& v) {
    if (v == align_) return;
    align_ = v;
    // Realigns even when the new value is alNone, so that the other controls can take up the space
    // given back.
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(const bool& v) {
    if (v == visible_) return;
    visible_ = v;
    ApplyVisible();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::ApplyVisible() {
    // A control without a parent stays hidden, because Qt would show a widget without a parent as
    // a window of its own.
    if (QWidget* w = Widget()) w->setVisible(visible_ && parent_ != nullptr);
}

void TControl::SetEnabled(const bool& v) {
    if (v == enabled_) return;
    enabled_ = v;
    ApplyEnabled();
}

void TControl::ApplyEnabled() {
    if (QWidget* w = Widget()) w->setEnabled(enabled_);
}

void TControl::SetText(const AnsiString& v) {
    if (v == text_) return;
    text_ = v;
    ApplyText();
    AdjustSize();
}

void TControl::ApplyText() {}

void TControl::SetHint(const AnsiString& v) {
    hint_ = v;
    UpdateToolTip();
}

void TControl::SetShowHint(const bool& v) {
    showHint_ = v;
    // Setting the value directly ends following the parent.
    parentShowHint_ = false;
    UpdateToolTip();
}

void TControl::SetParentShowHint(const bool& v) {
    parentShowHint_ = v;
    UpdateToolTip();
}

bool TControl::EffectiveShowHint() const {
    // Climbs until a control has its own setting or has no parent, and uses the value stored
    // there.
    if (parentShowHint_ && parent_) return parent_->EffectiveShowHint();
    return showHint_;
}

void TControl::UpdateToolTip() {
    QWidget* w = Widget();
    if (!w) return;
    // "short|long": the tool tip shows the short part.
    AnsiString shortHint = hint_;
    const int bar = shortHint.Pos("|");
    // Positions count from 1: in "Save|Saves the file" the bar is at 5, so the first 4 characters
    // are kept. A hint that starts with the bar has an empty short part and shows no tip.
    if (bar > 0) shortHint = shortHint.SubString(1, bar - 1);
    const bool show = EffectiveShowHint() && Application->GetShowHint() && !shortHint.IsEmpty();
    w->setToolTip(show ? vclqt::ToQ(shortHint) : QString());
    if (auto* win = dynamic_cast<TWinControl*>(this)) {
        // The controls inside may follow this one's setting, so their tips are worked out again,
        // down through all levels.
        for (int i = 0; i < win->GetControlCount(); ++i) win->GetControl(i)->UpdateToolTip();
    }
}

void TControl::SetColor(const TColor& v) {
    // Done before the comparison, so that setting the colour it already has still stops it
    // following the parent.
    parentColor_ = false;
    if (v == color_) return;
    color_ = v;
    ApplyColor();
}

void TControl::SetParentColor(const bool& v) {
    parentColor_ = v;
    if (v && parent_) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    color_ = parent_->GetColor();
    ApplyColor();
}

void TControl::ApplyColor() {
    QWidget* w = Widget();
    if (!w) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, vclqt::ToQColor(color_));
    w->setPalette(palette);
    // A control that follows its parent's colour paints no background of its own and lets the
    // parent's show through.
    w->setAutoFillBackground(!parentColor_);
}

void TControl::SetParentFont(const bool& v) {
    parentFont_ = v;
    if (v && parent_) ParentFontChanged();
}

void TControl::FontChanged() {
    // Any change to the font made elsewhere than in ParentFontChanged counts as the control's own
    // choice and ends following the parent.
    if (!applyingParentFont_) parentFont_ = false;
    ApplyFont();
    AdjustSize();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    // Assigning can raise the font's OnChange, and without this flag FontChanged would take the
    // parent's font for the control's own choice.
    applyingParentFont_ = true;
    font_->Assign(*parent_->Font);
    applyingParentFont_ = false;
    ApplyFont();
    AdjustSize();
}

void TControl::ApplyFont() {
    QWidget* w = Widget();
    if (!w) return;
    w->setFont(vclqt::ToQFont(*font_));
    QPalette palette = w->palette();
    const QColor text = vclqt::ToQColor(font_->GetColor());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        vclqt::SetControlColor(palette, role, text);
    }
    w->setPalette(palette);
}

void TControl::SetCursor(const TCursor& v) {
    cursor_ = v;
    if (QWidget* w = Widget()) {
        if (v == crDefault) {
            // Without a cursor of its own, the widget shows that of its parent widget.
            w->unsetCursor();
        } else {
            w->setCursor(ToQCursor(v));
        }
    }
}

void TControl::SetParent(TWinControl* const& parent) {
    if (parent == parent_) return;
    if (parent == this) throw Exception("A control cannot have itself as its parent");
    // The old parent lets go before parent_ changes, so the control is not listed under two
    // parents.
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (QWidget* w = Widget()) {
        // Qt hides a widget and moves it to 0, 0 when its parent changes. The bounds are therefore
        // sent again here, and ApplyVisible below shows it again.
        w->setParent(parent ? parent->ClientWidget() : nullptr);
        BoundsChanged();
    }
    if (parent_) {
        parent_->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
    }
    ApplyVisible();
    UpdateToolTip();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetParentComponent(TComponent* parent) {
    auto* winParent = dynamic_cast<TWinControl*>(parent);
    // A null parent fails the cast as well and ends in the same exception.
    if (!winParent) throw Exception("Control " + GetName() + " has no parent window");
    SetParent(winParent);
}

void TControl::BringToFront() {
    if (QWidget* w = Widget()) w->raise();
}

void TControl::SendToBack() {
    if (QWidget* w = Widget()) w->lower();
}

void TControl::Invalidate() {
    // update only queues the painting, while repaint in Update paints at once.
    if (QWidget* w = Widget()) w->update();
}

void TControl::Update() {
    if (QWidget* w = Widget()) w->repaint();
}

void TControl::Repaint() {
    Invalidate();
    // Everything on the control too: the toolkit repaints a window's own area only, and the
    // parts of the controls that a closed window uncovered reach it through the event queue,
    // which a handler that blocks (a transfer) does not run.
    if (QWidget* w = Widget()) {
        for (QWidget* child : w->findChildren<QWidget*>()) {
            if (!child->isWindow()) child->update();
        }
    }
    Update();
}

bool TControl::IsShowing() const {
    if (!visible_) return false;
    // A form ends the climb with its own visibility. Otherwise every parent on the way must be
    // visible, and a chain that ends without a form counts as not showing.
    if (auto* form = dynamic_cast<const TCustomForm*>(this)) return form->GetVisible();
    return parent_ && parent_->IsShowing();
}

TPoint TControl::ClientToScreen(const TPoint& p) const {
    QWidget* w = Widget();
    // Without a widget there is nothing to map by, so the point comes back unchanged.
    if (!w) return p;
    const QPoint g = w->mapToGlobal(QPoint(p.x, p.y));
    return Point(g.x(), g.y());
}

TPoint TControl::ScreenToClient(const TPoint& p) const {
    QWidget* w = Widget();
    if (!w) return p;
    const QPoint l = w->mapFromGlobal(QPoint(p.x, p.y));
    return Point(l.x(), l.y());
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

TCustomForm* TControl::ParentForm() const {
    // The search starts at the control itself, so a form returns itself; null means that no form
    // is found above.
    const TControl* c = this;
    while (c) {
        if (auto* form = dynamic_cast<const TCustomForm*>(c)) return const_cast<TCustomForm*>(form);
        c = c->parent_;
    }
    return nullptr;
}

void TControl::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::DoMouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::DoDblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::Changed() { Invalidate(); }
