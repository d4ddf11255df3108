/*
 * Keeps a position between two bounds and mirrors it in a QProgressBar. The setters that affect
 * the display end in ShowPosition, which orders the bounds, since Min may exceed Max while both
 * are being set.
 */
#include <QProgressBar>

#include "Internal.h"
#include "vcl/gui/ComCtrls.h"

namespace {
QProgressBar* BarOf(const TControl* c) { return static_cast<QProgressBar*>(c->Widget()); }
}  // namespace

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
    width_ = 150;
    height_ = 16;
    auto* bar = new QProgressBar();
    bar->setTextVisible(false);
    bar->setFocusPolicy(Qt::NoFocus);
    SetWidget(bar);
    ShowPosition();
}

void TProgressBar::SetMin(const int& v) {
    min_ = v;
    if (position_ < min_) position_ = min_;
    ShowPosition();
}

void TProgressBar::SetMax(const int& v) {
    max_ = v;
    if (position_ > max_) position_ = max_;
    ShowPosition();
}

void TProgressBar::SetPosition(const int& v) {
    position_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    ShowPosition();
}

void TProgressBar::SetSmooth(const bool& v) { smooth_ = v; }

void TProgressBar::StepIt() {
    // Past the end the position starts again at Min, as the common control does.
    int next = position_ + step_;
    // With Min 0, Max 100, position 95 and step 10, next is 105 and becomes 5. StepBy stops at the
    // bounds instead.
    if (next > max_) next = min_ + (next - max_);
    SetPosition(next);
}

void TProgressBar::StepBy(int delta) { SetPosition(position_ + delta); }

void TProgressBar::ShowPosition() {
    QProgressBar* bar = BarOf(this);
    if (!bar) return;
    // The range goes first, as Qt ignores a value outside it.
    bar->setRange(std::min(min_, max_), std::max(min_, max_));
    bar->setValue(position_);
}
