/*
 * Manages the children of a windowed control: their lifetime, tab order, alignment and focus.
 * Children are held in controls_, and the windowed ones also in tabList_, whose order drives
 * keyboard navigation. A change of bounds runs through Realign into AlignControls, which hands the
 * client area out to the aligned children. Colour and font changes are passed down to the
 * children, while key and focus events are forwarded to their handlers.
 */
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "Internal.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/Forms.h"

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // The form is told first, while the children still exist.
    if (TCustomForm* form = ParentForm()) form->ControlGone(this);
    // The class library destroys a windowed control's children with it.
    while (!controls_.empty()) {
        // Deleting from the back avoids iterating over a list that shrinks meanwhile. The check
        // after the delete drops a child that is still listed, so the loop always moves on.
        TControl* child = controls_.back();
        delete child;  // removes itself from controls_
        if (!controls_.empty() && controls_.back() == child) controls_.pop_back();
    }
}

QWidget* TWinControl::ClientWidget() const { return Widget(); }

void* TWinControl::GetHandle() const { return Widget(); }

TControl* TWinControl::GetControl(int index) const {
    if (index < 0 || index >= GetControlCount()) throw Exception(Format("List index out of bounds (%d)", index));
    return controls_[index];
}

// A second insert of the same control is ignored, which keeps it from being aligned or visited
// twice.
void TWinControl::InsertControl(TControl* control) {
    if (std::find(controls_.begin(), controls_.end(), control) != controls_.end()) return;
    controls_.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) tabList_.push_back(win);
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
    // An aligned control leaves a gap that its siblings can fill; an unaligned one held no space.
    if (control->GetAlign() != alNone) Realign();
}

// Gives the position among the parent's windowed children, or -1 without a parent or when not
// listed.
int TWinControl::GetTabOrder() const {
    if (!parent_) return -1;
    const auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(const int& v) {
    // While loading, the siblings after this one may not exist yet: sorted in Loaded.
    if (GetComponentState().Contains(csLoading)) loadedTabOrder_ = v;
    if (!parent_) return;
    auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    // The control is taken out before the index is clamped, so the largest valid index puts it
    // last. Moving A to 1 in A, B, C leaves B, C and then gives B, A, C; a value of 99 ends up as
    // 2.
    list.erase(it);
    const int index = std::clamp(v, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void TWinControl::SetTabStop(const bool& v) {
    tabStop_ = v;
    ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy() {
    QWidget* w = Widget();
    if (!w || w->isWindow()) return;
    // Without a tab stop the widget can still be focused by a click, unless it refused focus
    // altogether, which is kept.
    w->setFocusPolicy(tabStop_ ? Qt::StrongFocus : (w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus));
}

void TWinControl::ApplyEnabled() { TControl::ApplyEnabled(); }

// Each control on the way up must be visible and enabled, the form included. A control that is not
// on a form cannot take focus.
bool TWinControl::CanFocus() const {
    const TControl* c = this;
    while (c) {
        if (!c->GetVisible() || !c->GetEnabled()) return false;
        if (dynamic_cast<const TCustomForm*>(c)) return true;
        c = c->GetParent();
    }
    return false;
}

void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    // Callers that pick a control themselves should ask CanFocus first, as SelectNext does,
    // because this throws.
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    if (QWidget* w = Widget()) {
        if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
        w->setFocus(Qt::OtherFocusReason);
    }
    // Also when the window is not active and Qt sends no focus event (unless a handler run by
    // that move has moved the focus on).
    if (form && form != this && form->FocusedInWindow() == this) form->FocusMovedTo(this);
}

bool TWinControl::Focused() const {
    TCustomForm* form = ParentForm();
    return form && form->GetActiveControl() == this;
}

// A control counts as containing itself, and null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    while (control) {
        if (control == this) return true;
        control = control->GetParent();
    }
    return false;
}

// Goes depth first in tab order. A hidden or disabled control takes its whole subtree out, while
// one that merely lacks a tab stop is skipped but its children are still visited.
void TWinControl::CollectTabOrder(std::vector<TWinControl*>& out, bool checkTabStop) const {
    for (TWinControl* c : tabList_) {
        if (!c->GetVisible() || !c->GetEnabled()) continue;
        if (!checkTabStop || c->GetTabStop()) out.push_back(c);
        c->CollectTabOrder(out, checkTabStop);
    }
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    std::vector<TWinControl*> order;
    CollectTabOrder(order, checkTabStop);
    if (!checkTabStop) {
        // Arrow keys: siblings of the current control only.
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [current](TWinControl* c) { return current && c->GetParent() != current->GetParent(); }),
                    order.end());
    }
    // CollectTabOrder checks the controls below this one; CanFocus also checks this control and
    // its parents up to the form, so SetFocus will not throw for a hidden or disabled parent.
    order.erase(std::remove_if(order.begin(), order.end(), [](TWinControl* c) { return !c->CanFocus(); }), order.end());
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), current);
    std::size_t index;
    // When current is not in the list, the move starts at the first control going forward and at
    // the last going back.
    if (it == order.end()) {
        index = forward ? 0 : order.size() - 1;
    } else {
        const std::size_t at = static_cast<std::size_t>(it - order.begin());
        // Wraps at both ends: of three controls, forward from 2 gives 0 and backward from 0 gives
        // (0 + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned index from dropping below
        // zero.
        index = forward ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
    }
    if (order[index] != current) order[index]->SetFocus();
}

// Moving children can lead back here, and aligning_ makes such a nested call return at once. It is
// also reset when an exception passes through, since otherwise no later Realign would do anything.
void TWinControl::Realign() {
    if (aligning_) return;
    aligning_ = true;
    try {
        AlignControls();
    } catch (...) {
        aligning_ = false;
        throw;
    }
    aligning_ = false;
}

TRect TWinControl::AlignRect() const { return GetClientRect(); }

// Top and bottom controls take the full width first, left and right ones share the height that
// remains, and client controls get the rest. In an area of 200 x 100, a top control 20 high and a
// left one 50 wide leave the client control at (50, 20) with 150 x 80.
void TWinControl::AlignControls() {
    TRect r = AlignRect();
    auto aligned = [this](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : controls_) {
            if (c->GetVisible() && c->GetAlign() == align) list.push_back(c);
        }
        // In their placement order, as the class library keeps them.
        std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
            switch (align) {
                case alTop: return a->GetTop() < b->GetTop();
                // Bottom and right controls are compared by their far edge, largest first, so the
                // outermost is placed first and keeps its place at the edge.
                case alBottom: return a->GetTop() + a->GetHeight() > b->GetTop() + b->GetHeight();
                case alLeft: return a->GetLeft() < b->GetLeft();
                case alRight: return a->GetLeft() + a->GetWidth() > b->GetLeft() + b->GetWidth();
                default: return false;
            }
        });
        return list;
    };
    for (TControl* c : aligned(alTop)) {
        c->SetBounds(r.Left, r.Top, r.Width(), c->GetHeight());
        // The height is read back after SetBounds, so the space taken is the height the control
        // really has.
        r.Top += c->GetHeight();
    }
    for (TControl* c : aligned(alBottom)) {
        c->SetBounds(r.Left, r.Bottom - c->GetHeight(), r.Width(), c->GetHeight());
        r.Bottom -= c->GetHeight();
    }
    for (TControl* c : aligned(alLeft)) {
        // The height left can be negative when top and bottom controls need more than there is,
        // and is then passed as 0.
        c->SetBounds(r.Left, r.Top, c->GetWidth(), std::max(0, r.Height()));
        r.Left += c->GetWidth();
    }
    for (TControl* c : aligned(alRight)) {
        c->SetBounds(r.Right - c->GetWidth(), r.Top, c->GetWidth(), std::max(0, r.Height()));
        r.Right -= c->GetWidth();
    }
    // The remaining area is not reduced here, so several client controls get the same rectangle.
    for (TControl* c : aligned(alClient)) {
        c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
    }
}

void TWinControl::BoundsChanged() {
    TControl::BoundsChanged();
    Realign();
}

void TWinControl::ApplyColor() {
    TControl::ApplyColor();
    for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::ParentFontChanged() {
    TControl::ParentFontChanged();
}

void TWinControl::ParentColorChanged() { TControl::ParentColorChanged(); }

// The key is passed by reference, so a handler can change it or set it to 0; TUpDown reads it
// after this call.
void TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::DoKeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoKeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// SetTabOrder may run before the later siblings exist, and its index is then clamped: an order of
// 2 with a single sibling present lands at 1. Sorting by the remembered values once loading ends
// puts this right.
void TWinControl::Loaded() {
    TControl::Loaded();
    // Controls with a TabOrder from the form file in its order, the others after them as made.
    std::stable_sort(tabList_.begin(), tabList_.end(), [](const TWinControl* a, const TWinControl* b) {
        // A negative value means that no order was loaded, and as the largest key it sorts last;
        // the stable sort keeps such controls in their existing order.
        const int ka = a->loadedTabOrder_ < 0 ? INT32_MAX : a->loadedTabOrder_;
        const int kb = b->loadedTabOrder_ < 0 ? INT32_MAX : b->loadedTabOrder_;
        return ka < kb;
    });
}

void TWinControl::ApplyFont() {
    TControl::ApplyFont();
    // Each child is told that the font changed and reacts in its own ParentFontChanged.
    for (TControl* c : controls_) c->ParentFontChanged();
}
