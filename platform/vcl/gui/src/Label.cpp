/*
 * Shows plain text in a QLabel and fits the control's bounds to it. The setters store their value,
 * pass it to the label and, where it changes the space needed, call AdjustSize. That method
 * measures the text the label already shows, so ApplyText has to run before it. Each access to the
 * label allows for a missing widget.
 */
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "Internal.h"
#include "vcl/gui/StdCtrls.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    width_ = 65;
    height_ = 13;
    auto* label = new QLabel();
    label->setFocusPolicy(Qt::NoFocus);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetWidget(label);
}

namespace {
QLabel* LabelOf(const TControl* c) { return static_cast<QLabel*>(c->Widget()); }
}  // namespace

void TLabel::SetText(const AnsiString& v) {
    if (v == text_) return;
    text_ = v;
    ApplyText();
    AdjustSize();
}

void TLabel::ApplyText() {
    if (QLabel* label = LabelOf(this)) label->setText(showAccelChar_ ? vclqt::PlainCaption(text_) : vclqt::ToQ(text_));
}

void TLabel::ApplyFont() {
    TControl::ApplyFont();
    BoundsChanged();
}

// The widget may be taller than the control: with height_ 13 and a font 16 pixels high it gets 16,
// so that the line is not cut, while height_ stays 13. A wrapping label keeps its exact height.
void TLabel::BoundsChanged() {
    QLabel* label = LabelOf(this);
    if (!label) return;
    const int needed = QFontMetrics(vclqt::ToQFont(*Font)).height();
    label->setGeometry(left_, top_, width_, wordWrap_ ? height_ : std::max(height_, needed));
}

// The label paints its own background only when it is neither transparent nor using the parent's
// colour.
void TLabel::ApplyColor() {
    QLabel* label = LabelOf(this);
    if (!label) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, vclqt::ToQColor(color_));
    label->setPalette(palette);
    label->setAutoFillBackground(!transparent_ && !parentColor_);
}

void TLabel::AdjustSize() {
    if (!autoSize_) return;
    QLabel* label = LabelOf(this);
    if (!label) return;
    const QFontMetrics metrics(vclqt::ToQFont(*Font));
    const QString text = label->text();
    if (wordWrap_) {
        // Wrapping keeps the width and fits the height; 100000 leaves the height practically
        // unbounded. Empty text still gets one line's height.
        const QRect r = metrics.boundingRect(QRect(0, 0, std::max(width_, 1), 100000), Qt::TextWordWrap, text);
        SetBounds(left_, top_, width_, std::max(r.height(), metrics.height()));
        return;
    }
    // Whole pixels: the text's width rounded up, so that its last glyph is not cut.
    const QFontMetricsF exact(vclqt::ToQFont(*Font));
    double extent = 0;
    const QStringList lines = text.split('\n');
    for (const QString& line : lines) extent = std::max(extent, exact.horizontalAdvance(line));
    const int width = static_cast<int>(std::ceil(extent));
    // A right-justified label keeps its right edge, as the class library sizes it.
    const int left = alignment_ == taRightJustify ? left_ + width_ - width : left_;
    // A widest line of 40.2 pixels gives width 41. Right-justified at left 10 with the old width
    // 65, the label moves to 34, so its right edge stays at 75.
    SetBounds(left, top_, width, metrics.height() * static_cast<int>(lines.size()));
}

void TLabel::SetAutoSize(const bool& v) {
    autoSize_ = v;
    AdjustSize();
}

void TLabel::SetWordWrap(const bool& v) {
    wordWrap_ = v;
    if (QLabel* label = LabelOf(this)) label->setWordWrap(v);
    AdjustSize();
}

void TLabel::SetAlignment(const TAlignment& v) {
    alignment_ = v;
    Qt::Alignment a = Qt::AlignTop;
    a |= v == taCenter ? Qt::AlignHCenter : v == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    if (QLabel* label = LabelOf(this)) label->setAlignment(a);
}

void TLabel::SetTransparent(const bool& v) {
    transparent_ = v;
    ApplyColor();
}

void TLabel::SetShowAccelChar(const bool& v) {
    showAccelChar_ = v;
    ApplyText();
    AdjustSize();
}
