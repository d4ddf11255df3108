/*
 * Drives a component timer from a QTimer. A changed interval or enabled state goes through
 * Restart, which stops the Qt timer and starts it again if it may run; a timeout comes back
 * through Tick to OnTimer.
 */
#include <QTimer>

#include "Internal.h"
#include "vcl/gui/ExtCtrls.h"

struct TTimer::Impl {
    QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), impl_(std::make_unique<Impl>()) {
    vclqt::EnsureApplication();
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { vclqt::Guarded([this] { Tick(); }); });
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(const unsigned& v) {
    if (v == interval_) return;
    interval_ = v;
    Restart();
}

void TTimer::SetEnabled(const bool& v) {
    if (v == enabled_) return;
    enabled_ = v;
    Restart();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    Restart();
}

void TTimer::Restart() {
    impl_->timer.stop();
    // An interval of 0 means stopped here, whereas a QTimer started with 0 would fire on every
    // pass of the event loop.
    if (enabled_ && interval_ > 0 && !GetComponentState().Contains(csLoading)) {
        impl_->timer.start(static_cast<int>(interval_));
    }
}

void TTimer::Tick() {
    if (enabled_ && OnTimer) OnTimer(this);
}
