/*
 * Shows a TPicture in a control. Changes to the picture or to a display property end in
 * Invalidate, and the widget then works out the target rectangle afresh from the owner's current
 * settings while painting.
 */
#include <QPainter>

#include "Internal.h"
#include "vcl/gui/ExtCtrls.h"

namespace {
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* owner) : owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TGraphic* graphic = owner_->Picture->GetGraphic();
        if (!graphic || graphic->GetEmpty()) return;
        const QImage& image = graphic->Image()->image;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QRect target(0, 0, image.width(), image.height());
        if (owner_->GetStretch()) {
            target = rect();
            if (owner_->GetProportional()) {
                QSize size = image.size();
                // Proportional counts only together with Stretch: a 200 by 100 image in a 105 by
                // 105 control is drawn 105 by 52.
                size.scale(rect().size(), Qt::KeepAspectRatio);
                target = QRect(QPoint(0, 0), size);
            }
        }
        if (owner_->GetCenter()) target.moveCenter(rect().center());
        p.drawImage(target, image);
    }

private:
    TImage* owner_;
};
}  // namespace

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    width_ = 105;
    height_ = 105;
    picture_->OnChange = [this](TObject*) { PictureChanged(); };
    SetWidget(new ImageWidget(this));
}

void TImage::PictureChanged() {
    // An empty picture has width 0 and leaves the control's size alone.
    if (autoSize_ && picture_->GetWidth() > 0) SetBounds(left_, top_, picture_->GetWidth(), picture_->GetHeight());
    Invalidate();
}

void TImage::SetStretch(const bool& v) {
    stretch_ = v;
    Invalidate();
}
void TImage::SetCenter(const bool& v) {
    center_ = v;
    Invalidate();
}
void TImage::SetProportional(const bool& v) {
    proportional_ = v;
    Invalidate();
}
void TImage::SetTransparent(const bool& v) {
    transparent_ = v;
    Invalidate();
}
void TImage::SetAutoSize(const bool& v) {
    autoSize_ = v;
    PictureChanged();
}

// Drawing needs a bitmap, so another kind of graphic is converted for good. An empty one first
// gets the control's size; otherwise the canvas would have no image to draw on.
TCanvas* TImage::GetCanvas() {
    TBitmap* bitmap = picture_->GetBitmap();
    if (bitmap->GetEmpty()) {
        bitmap->SetWidth(width_);
        bitmap->SetHeight(height_);
    }
    return bitmap->GetCanvas();
}
