// TCustomControl: a widget that shows a kept surface. Paint draws on the surface when the
// control was invalidated; drawing from elsewhere (a timer) lands on the same surface and
// stays until the next invalidation, as drawing on a window does.
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <map>

#include "Internal.h"

// Kept on the heap behind c_, because target holds the address of surface and the canvas holds the
// address of target. The invalid flag starts true so that the first paint event draws.
struct TCustomControlPrivate {
    QImage surface;
    TCanvasTarget target;
    bool invalid = true;
    bool painting = false;
    std::map<unsigned, std::unique_ptr<QTimer>> timers;
};

namespace {
class SurfaceWidget : public QWidget {
public:
    explicit SurfaceWidget(TCustomControl* owner) : owner_(owner) {
        // The surface covers the whole widget, so Qt need not erase the background before each
        // paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Brings the surface up to date before it is copied; with nothing invalidated, the paint
        // event is only the copy.
        vclqt::Guarded([this] { owner_->PaintNow(); });
        const QImage* surface = static_cast<const QImage*>(owner_->Surface());
        QPainter p(this);
        if (surface && !surface->isNull()) p.drawImage(0, 0, *surface);
    }

private:
    TCustomControl* owner_;
};
}  // namespace

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), c_(std::make_unique<TCustomControlPrivate>()) {
    c_->target.image = &c_->surface;
    // Drawing from outside Paint must ask for a repaint to be seen. Inside Paint the request is
    // held back: paintEvent copies the surface right afterwards, and an update there would bring
    // on one paint event after another.
    c_->target.changed = [this] {
        if (!c_->painting) {
            if (QWidget* w = Widget()) w->update();
        }
    };
    canvas_->SetTarget(&c_->target);
    SetWidget(new SurfaceWidget(this));
}

TCustomControl::~TCustomControl() {
    // The timers' callbacks use this object, so they go first; then the canvas lets go of the
    // target while it still exists.
    c_->timers.clear();
    canvas_->SetTarget(nullptr);
}

const void* TCustomControl::Surface() const { return &c_->surface; }

void TCustomControl::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomControl::PaintNow() {
    // A QImage with a zero side is null and cannot be drawn on, so a control 0 by 40 gets a
    // surface of 1 by 40.
    const QSize size(std::max(width_, 1), std::max(height_, 1));
    if (c_->surface.size() != size) {
        c_->surface = QImage(size, QImage::Format_ARGB32);
        c_->invalid = true;
    }
    if (!c_->invalid) return;
    // Cleared before Paint runs, so an Invalidate made by the handler survives and the next paint
    // event draws again.
    c_->invalid = false;
    c_->surface.fill(vclqt::ToQColor(color_));
    c_->painting = true;
    try {
        Paint();
    } catch (...) {
        // Left set, the flag would silence repaints for all later drawing. The surface still
        // counts as valid, so a failed Paint is not run again until the next invalidation.
        c_->painting = false;
        throw;
    }
    c_->painting = false;
}

void TCustomControl::Invalidate() {
    c_->invalid = true;
    TWinControl::Invalidate();
}

void TCustomControl::BoundsChanged() {
    TWinControl::BoundsChanged();
    c_->invalid = true;
}

void TCustomControl::ApplyColor() {
    TWinControl::ApplyColor();
    Invalidate();
}

void TCustomControl::Dispatch(TMessage&) {}

bool TCustomControl::SetWindowTimer(unsigned id, unsigned ms) {
    // A new id creates an empty entry that is filled below; a known id keeps its timer and only
    // restarts it with the new interval.
    auto& timer = c_->timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            vclqt::Guarded([this, id] {
                TMessage message;
                message.Msg = WM_TIMER;
                message.WParam = id;
                Dispatch(message);
            });
        });
    }
    timer->start(static_cast<int>(ms));
    return true;
}

bool TCustomControl::KillWindowTimer(unsigned id) { return c_->timers.erase(id) > 0; }

void TCustomControl::DestroyWindow() {
    TMessage message;
    message.Msg = WM_DESTROY;
    // The message goes out while the timers still exist, so its handler may kill them by id; those
    // it leaves or starts are dropped after it.
    Dispatch(message);
    c_->timers.clear();
}
