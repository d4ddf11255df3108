// TStatusBar: panels left to right with their widths (the last one reaches the right
// edge), each sunken with its text; or one simple panel with SimpleText.
#include <QPainter>

#include "Internal.h"
#include "vcl/gui/ComCtrls.h"

namespace {
// Lays out and paints a status bar. StatusTexts turns the panels, or the one simple text, into
// rects, flags and fitted fonts, and paintEvent draws what it returns, so code that measures those
// texts works from the layout on the screen. The bar and its panels hold the state, and nothing of
// the layout is kept between paints. Setters store a value and then announce it: the bar
// invalidates itself, a panel calls Changed, and the bar repaints from the OnChanged handler of
// its panels.
void DrawBevel(QPainter& p, const QRect& r, TBevelCut bevel) {
    // StatusTexts makes a panel's rect 2 pixels narrower than the panel, so one up to 3 pixels
    // wide gets no bevel.
    if (bevel == bvNone || r.width() <= 1) return;
    // A lowered bevel has its shadow at the top and left and its highlight at the bottom and
    // right; otherwise the two colours swap.
    const QColor dark = vclqt::ToQColor(bevel == bvLowered ? clBtnShadow : clBtnHighlight);
    const QColor light = vclqt::ToQColor(bevel == bvLowered ? clBtnHighlight : clBtnShadow);
    p.setPen(dark);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(light);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

class StatusBarWidget : public QWidget {
public:
    explicit StatusBarWidget(TStatusBar* owner) : owner_(owner) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), vclqt::ToQColor(owner_->GetColor()));
        const QColor text = vclqt::ToQColor(owner_->Font->GetColor());
        for (const vclqt::TStatusText& panel : vclqt::StatusTexts(*owner_, size())) {
            DrawBevel(p, panel.panel, panel.bevel);
            p.setFont(panel.font);
            p.setPen(text);
            p.setClipRect(panel.clip);
            p.drawText(panel.textRect, panel.flags, panel.text);
            // The next panel's bevel lies outside this clip, so the clip must be lifted before the
            // loop goes on.
            p.setClipping(false);
        }
    }

private:
    TStatusBar* owner_;
};

int FlagsOf(TAlignment alignment) {
    const int a = alignment == taCenter         ? Qt::AlignHCenter
                  : alignment == taRightJustify ? Qt::AlignRight
                                                : Qt::AlignLeft;
    return a | Qt::AlignVCenter | Qt::TextSingleLine;
}
}  // namespace

namespace vclqt {
std::vector<TStatusText> StatusTexts(const TStatusBar& bar, const QSize& size) {
    // Each panel sunken with its text inset by 3 pixels and clipped 1 pixel inside the bevel;
    // the last panel, or the one simple panel, reaches the right edge. A text longer than its
    // panel (the test window's key help) is drawn condensed rather than cut.
    const QFont font = ToQFont(*bar.Font);
    auto text = [&](const QRect& r, const AnsiString& caption, TAlignment alignment, TBevelCut bevel) {
        const QRect textRect = r.adjusted(3, 0, -3, 0);
        const QString shown = ToQ(caption);
        // The font is fitted to the inset width: a rect 98 pixels wide leaves 92 for the text.
        return TStatusText{r,     r.adjusted(1, 1, -1, -1), textRect, shown, FittedFont(font, shown, textRect.width()),
                           FlagsOf(alignment), bevel};
    };
    std::vector<TStatusText> texts;
    if (bar.GetSimplePanel()) {
        const QRect whole(0, 2, size.width(), size.height() - 2);
        texts.push_back(text(whole, bar.GetSimpleText(), taLeftJustify, bvNone));
        return texts;
    }
    int x = 0;
    const int count = bar.Panels->Count;
    for (int i = 0; i < count; ++i) {
        TStatusPanel* panel = bar.Panels->Items[i];
        // In a bar 300 wide with panels of 100, 80 and 50, the last gets 300 - 180 = 120 instead
        // of 50. If the earlier panels already pass the right edge, it gets 0.
        const int w = i == count - 1 ? std::max(0, size.width() - x) : panel->GetWidth();
        const QRect r(x, 2, std::max(0, w - 2), size.height() - 2);
        texts.push_back(text(r, panel->GetText(), panel->GetAlignment(), panel->GetBevel()));
        // Advances by the full width, not that of the rect, which leaves a gap of 2 pixels between
        // panels.
        x += w;
    }
    return texts;
}
}  // namespace vclqt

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
    // Repaints the whole bar, because a new width in one panel moves those to its right.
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
