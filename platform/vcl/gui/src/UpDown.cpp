// TUpDown: two arrow halves; a press on one asks OnChanging/OnChangingEx, moves Position
// within Min..Max (or around with Wrap) and raises OnClick with the arrow.
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "Internal.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/ComCtrls.h"

namespace {
// Draws the two halves and turns the mouse into steps: one at the press, then, while the button is
// held, one every 100 ms after a first wait of 400 ms.
class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(TUpDown* owner) : owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
        repeat_.setInterval(100);
        QObject::connect(&repeat_, &QTimer::timeout, [this] { Step(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool vertical = owner_->GetOrientation() == udVertical;
        const QRect first = vertical ? QRect(0, 0, width(), height() / 2) : QRect(0, 0, width() / 2, height());
        // The second half takes what the division leaves, so a height of 25 splits into 12 and 13
        // without a gap.
        const QRect second = vertical ? QRect(0, height() / 2, width(), height() - height() / 2)
                                      : QRect(width() / 2, 0, width() - width() / 2, height());
        Half(p, first, vertical ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowLeft, pressed_ == 1);
        Half(p, second, vertical ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, pressed_ == 2);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !isEnabled()) return;
        const bool vertical = owner_->GetOrientation() == udVertical;
        const bool firstHalf = vertical ? e->position().y() < height() / 2 : e->position().x() < width() / 2;
        // Up (vertical) and right (horizontal) step forward.
        pressed_ = firstHalf ? 1 : 2;
        // pressed_ tells paintEvent which half to draw sunken, while forward_ gives the direction
        // of the step. A press on the left half of a horizontal control sets pressed_ to 1 and
        // forward_ to false.
        forward_ = vertical ? firstHalf : !firstHalf;
        update();
        Step();
        QTimer::singleShot(400, this, [this] {
            if (pressed_) repeat_.start();
        });
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        pressed_ = 0;
        repeat_.stop();
        update();
    }

private:
    void Step() {
        QPointer<QWidget> alive(this);
        vclqt::Guarded([this] { owner_->UserClicked(forward_ ? btNext : btPrev); });
        if (!alive) return;
    }
    // Draws one half as a push button bevel with the arrow inset by 2 pixels on each side. Taking
    // both options from the widget lets the style see its palette and enabled state.
    void Half(QPainter& p, const QRect& r, QStyle::PrimitiveElement arrow, bool down) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = r;
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
        QStyleOption option;
        option.initFrom(this);
        option.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(arrow, &option, &p, this);
    }
    TUpDown* owner_;
    QTimer repeat_;
    int pressed_ = 0;
    bool forward_ = true;
};
}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {
    width_ = 17;
    height_ = 25;
    tabStop_ = false;
    SetWidget(new UpDownWidget(this));
}

// Position is touched only when the new bound leaves it outside, and then goes through SetPosition
// so that the associate's text follows.
void TUpDown::SetMin(const short& v) {
    min_ = v;
    if (position_ < min_) SetPosition(min_);
}

void TUpDown::SetMax(const short& v) {
    max_ = v;
    if (position_ > max_) SetPosition(max_);
}

void TUpDown::SetPosition(const short& v) {
    // std::clamp needs its low bound first, so Min and Max are put in order before use: with Min
    // 100 and Max 0, a value of 150 becomes 100. Setting Position in code raises none of the
    // change events.
    position_ = static_cast<short>(std::clamp<int>(v, std::min(min_, max_), std::max(min_, max_)));
    ShowAssociate();
}

// The free notification lets Notification drop the pointer when the associate is destroyed, so
// ShowAssociate does not write to a control that is gone.
void TUpDown::SetAssociate(TWinControl* const& v) {
    if (associate_) RemoveFreeNotification(associate_);
    associate_ = v;
    if (associate_) FreeNotification(associate_);
    ShowAssociate();
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == associate_) associate_ = nullptr;
}

void TUpDown::SetOrientation(const TUDOrientation& v) {
    orientation_ = v;
    Invalidate();
}

// Writes Position into the associated control as text, except while the form is loading.
void TUpDown::ShowAssociate() {
    if (!associate_ || GetComponentState().Contains(csLoading)) return;
    // Groups of three digits, as the common control shows them (Thousands).
    const int magnitude = position_ < 0 ? -position_ : position_;
    const std::string digits = std::to_string(magnitude);
    std::string text = position_ < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the number of digits left is a multiple of 3. For
        // 1234567 that happens at i = 1 and i = 4, giving 1,234,567; the sign is added beforehand
        // and does not count.
        if (Thousands && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    associate_->SetText(AnsiString(text));
}

// Shared by the mouse and the arrow keys. Both changing events run before Position moves and share
// one allow flag, so OnChangingEx sees and can overrule what OnChanging set; a refusal also skips
// OnClick.
void TUpDown::UserClicked(TUDBtnType button) {
    const int delta = button == btNext ? increment_ : -increment_;
    const short newValue = static_cast<short>(position_ + delta);
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (OnChangingEx) OnChangingEx(this, allow, newValue, button == btNext ? updUp : updDown);
    if (!allow) return;
    // Position is read again because the handlers may have changed it. The int sum lets a step
    // past the range of short still compare as too high or too low. With Min 0, Max 100, Position
    // 98 and Increment 5, next is 103 and becomes 0 with Wrap, otherwise 100.
    int next = position_ + delta;
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    if (next > high) next = wrap_ ? low : high;
    if (next < low) next = wrap_ ? high : low;
    position_ = static_cast<short>(next);
    ShowAssociate();
    if (OnClick) OnClick(this, button);
}

// The base call runs OnKeyDown first, and a handler that sets the key to 0 prevents the step.
// Arrow keys used here are zeroed in turn to mark them as handled.
void TUpDown::DoKeyDown(WORD& key, TShiftState shift) {
    TWinControl::DoKeyDown(key, shift);
    if (key == VK_UP || key == VK_RIGHT) {
        UserClicked(btNext);
        key = 0;
    } else if (key == VK_DOWN || key == VK_LEFT) {
        UserClicked(btPrev);
        key = 0;
    }
}
