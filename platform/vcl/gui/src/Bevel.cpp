/*
 * Draws a bevel, a box or a single edge made of two contrasting lines, in a widget that takes no
 * keyboard focus. The widget keeps no state: each paint reads shape and style from the owning
 * TBevel, so the setters only store the value and ask for a repaint.
 */
#include <QPainter>

#include "Internal.h"
#include "vcl/gui/ExtCtrls.h"

namespace {
class BevelWidget : public QWidget {
public:
    explicit BevelWidget(TBevel* owner) : owner_(owner) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool lowered = owner_->GetStyle() == bsLowered;
        // The names fit the lowered style. For the other style the two colours change places,
        // which turns the sunken look into a raised one.
        const QColor dark = vclqt::ToQColor(lowered ? clBtnShadow : clBtnHighlight);
        const QColor light = vclqt::ToQColor(lowered ? clBtnHighlight : clBtnShadow);
        // The last pixel column and row: a bevel 50 wide spans 0 to 49.
        const int w = width() - 1;
        const int h = height() - 1;
        auto line = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
            p.setPen(c);
            p.drawLine(x1, y1, x2, y2);
        };
        switch (owner_->GetShape()) {
            case bsBox:
            case bsFrame:
                line(dark, 0, 0, w, 0);
                line(dark, 0, 0, 0, h);
                // Drawn after the dark edges, so the corners they share at bottom left and top
                // right end up in the light colour.
                line(light, 0, h, w, h);
                line(light, w, 0, w, h);
                break;
            case bsTopLine:
                line(dark, 0, 0, w, 0);
                line(light, 0, 1, w, 1);
                break;
            case bsBottomLine:
                // The pair takes the last two rows, 48 and 49 at a height of 50.
                line(dark, 0, h - 1, w, h - 1);
                line(light, 0, h, w, h);
                break;
            case bsLeftLine:
                line(dark, 0, 0, 0, h);
                line(light, 1, 0, 1, h);
                break;
            case bsRightLine:
                line(dark, w - 1, 0, w - 1, h);
                line(light, w, 0, w, h);
                break;
            default:
                break;
        }
    }

private:
    TBevel* owner_;
};
}  // namespace

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    width_ = 50;
    height_ = 50;
    SetWidget(new BevelWidget(this));
}

void TBevel::SetShape(const TBevelShape& v) {
    shape_ = v;
    Invalidate();
}

void TBevel::SetStyle(const TBevelStyle& v) {
    style_ = v;
    Invalidate();
}
