// TCheckBox and TRadioButton. The state is the class library's; the widget only shows it.
// OnClick follows every change of the state, from the user or from code.
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "Internal.h"
#include "vcl/gui/StdCtrls.h"

namespace {
// Two Qt button widgets are driven from state kept outside them, in state_ for the check box and
// checked_ for the radio button. A user click reaches UserClicked, which works out the new state
// and passes it to the same setter that code calls. The setter stores the value, has ShowState
// copy it to the widget with signals blocked, and calls Click unless the component is still
// loading. A setter given the present state does nothing.
bool Loading(const TComponent* c) { return c->GetComponentState().Contains(csLoading); }
}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    tabStop_ = true;
    width_ = 97;
    height_ = 17;
    auto* box = new QCheckBox();
    // Qt emits clicked for user clicks but not for setCheckState, so a state set from code does
    // not come back through UserClicked.
    QObject::connect(box, &QCheckBox::clicked, [this] { vclqt::Guarded([this] { UserClicked(); }); });
    SetWidget(box);
    ApplyFocusPolicy();
}

void TCheckBox::ApplyText() {
    if (auto* box = static_cast<QCheckBox*>(Widget())) box->setText(vclqt::ToQ(text_));
}

void TCheckBox::ShowState() {
    auto* box = static_cast<QCheckBox*>(Widget());
    if (!box) return;
    QSignalBlocker block(box);
    box->setCheckState(state_ == cbChecked ? Qt::Checked : state_ == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TCheckBox::SetChecked(const bool& v) { SetState(v ? cbChecked : cbUnchecked); }

void TCheckBox::SetState(const TCheckBoxState& v) {
    if (v == state_) return;
    state_ = v;
    ShowState();
    if (!Loading(this)) Click();
}

void TCheckBox::SetAllowGrayed(const bool& v) {
    allowGrayed_ = v;
    if (auto* box = static_cast<QCheckBox*>(Widget())) box->setTristate(v);
}

void TCheckBox::SetAlignment(const TAlignment& v) {
    alignment_ = v;
    if (auto* box = static_cast<QCheckBox*>(Widget())) box->setLayoutDirection(v == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCheckBox::UserClicked() {
    // The class library's toggle: unchecked -> checked (or grayed), checked -> unchecked,
    // grayed -> checked.
    TCheckBoxState next = cbChecked;
    // With allowGrayed_ set, three clicks from cbUnchecked give cbGrayed, cbChecked and
    // cbUnchecked again.
    if (state_ == cbUnchecked) next = allowGrayed_ ? cbGrayed : cbChecked;
    if (state_ == cbChecked) next = cbUnchecked;
    ShowState();  // the widget toggled itself; the state below decides what it shows
    SetState(next);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    width_ = 113;
    height_ = 17;
    auto* button = new QRadioButton();
    // Qt would otherwise uncheck sibling buttons itself and leave their checked_ behind;
    // SetChecked does the group's work.
    button->setAutoExclusive(false);
    QObject::connect(button, &QRadioButton::clicked, [this] { vclqt::Guarded([this] { UserClicked(); }); });
    SetWidget(button);
    ApplyFocusPolicy();
}

void TRadioButton::ApplyText() {
    if (auto* button = static_cast<QRadioButton*>(Widget())) button->setText(vclqt::ToQ(text_));
}

void TRadioButton::ShowState() {
    auto* button = static_cast<QRadioButton*>(Widget());
    if (!button) return;
    QSignalBlocker block(button);
    button->setChecked(checked_);
}

void TRadioButton::SetChecked(const bool& v) {
    if (v == checked_) return;
    checked_ = v;
    tabStop_ = v;
    ApplyFocusPolicy();
    ShowState();
    // Clearing ends here, so a sibling cleared by the loop below neither walks the group again nor
    // raises Click.
    if (!v) return;
    if (parent_) {
        for (int i = 0; i < parent_->GetControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(parent_->GetControl(i));
            if (sibling && sibling != this) sibling->SetChecked(false);
        }
    }
    // Click comes after the loop, so a handler already finds the siblings cleared.
    if (!Loading(this)) Click();
}

void TRadioButton::SetAlignment(const TAlignment& v) {
    alignment_ = v;
    if (auto* button = static_cast<QRadioButton*>(Widget())) {
        button->setLayoutDirection(v == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

void TRadioButton::UserClicked() {
    // A click on a checked button makes Qt uncheck it, and SetChecked(true) would then return
    // early; this call restores the mark first.
    ShowState();
    SetChecked(true);
}
