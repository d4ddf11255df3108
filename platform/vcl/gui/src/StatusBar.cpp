// TStatusBar: panels left to right with their widths (the last one reaches the right
// edge), each sunken with its text; or one simple panel with SimpleText.
#include <QPainter>

#include "Internal.h"
#include "vcl/gui/ComCtrls.h"

namespace {
class StatusBarWidget : public QWidget {
public:
    explicit StatusBarWidget(TStatusBar* owner) : owner_(owner) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), vclqt::ToQColor(owner_->GetColor()));
        p.setFont(vclqt::ToQFont(*owner_->Font));
        const QColor text = vclqt::ToQColor(owner_->Font->GetColor());
        if (owner_->GetSimplePanel()) {
            Panel(p, QRect(0, 2, width(), height() - 2), vclqt::ToQ(owner_->GetSimpleText()), taLeftJustify, bvNone,
                  text);
            return;
        }
        int x = 0;
        const int count = owner_->Panels->Count;
        for (int i = 0; i < count; ++i) {
            TStatusPanel* panel = owner_->Panels->Items[i];
            const int w = i == count - 1 ? std::max(0, width() - x) : panel->GetWidth();
            Panel(p, QRect(x, 2, std::max(0, w - 2), height() - 2), vclqt::ToQ(panel->GetText()), panel->GetAlignment(),
                  panel->GetBevel(), text);
            x += w;
        }
    }

private:
    static void Panel(QPainter& p, const QRect& r, const QString& text, TAlignment alignment, TBevelCut bevel,
                      const QColor& color) {
        if (bevel != bvNone && r.width() > 1) {
            const QColor dark = vclqt::ToQColor(bevel == bvLowered ? clBtnShadow : clBtnHighlight);
            const QColor light = vclqt::ToQColor(bevel == bvLowered ? clBtnHighlight : clBtnShadow);
            p.setPen(dark);
            p.drawLine(r.left(), r.top(), r.right(), r.top());
            p.drawLine(r.left(), r.top(), r.left(), r.bottom());
            p.setPen(light);
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        }
        int a = Qt::AlignVCenter | Qt::TextSingleLine;
        a |= alignment == taCenter ? Qt::AlignHCenter : alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
        p.setPen(color);
        p.setClipRect(r.adjusted(1, 1, -1, -1));
        p.drawText(r.adjusted(3, 0, -3, 0), a, text);
        p.setClipping(false);
    }
    TStatusBar* owner_;
};
}  // namespace

void TStatusPanel::SetText(const AnsiString& v) {
    text_ = v;
    Changed();
}
void TStatusPanel::SetWidth(const int& v) {
    width_ = v;
    Changed();
}
void TStatusPanel::SetAlignment(const TAlignment& v) {
    alignment_ = v;
    Changed();
}
void TStatusPanel::SetBevel(const TBevelCut& v) {
    bevel_ = v;
    Changed();
}
void TStatusPanel::SetStyle(const TStatusPanelStyle& v) {
    style_ = v;
    Changed();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner), panels_(std::make_unique<TStatusPanels>()) {
    width_ = 150;
    height_ = 19;
    align_ = alBottom;
    panels_->OnChanged = [this] { Invalidate(); };
    SetWidget(new StatusBarWidget(this));
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(const bool& v) {
    simplePanel_ = v;
    Invalidate();
}

void TStatusBar::SetSimpleText(const AnsiString& v) {
    simpleText_ = v;
    Invalidate();
}

void TStatusBar::SetSizeGrip(const bool& v) {
    sizeGrip_ = v;
    Invalidate();
}
