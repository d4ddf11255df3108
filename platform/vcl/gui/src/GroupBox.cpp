/*
 * Wraps a QGroupBox as a control and keeps aligned children clear of its caption.
 */
#include <QFontMetrics>
#include <QGroupBox>

#include "Internal.h"
#include "vcl/gui/StdCtrls.h"

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    width_ = 185;
    height_ = 105;
    auto* box = new QGroupBox();
    box->setFocusPolicy(Qt::NoFocus);
    SetWidget(box);
}

void TGroupBox::ApplyText() {
    if (auto* box = static_cast<QGroupBox*>(Widget())) box->setTitle(vclqt::ToQ(text_));
}

int TGroupBox::GetClientHeight() const { return height_; }

TRect TGroupBox::AlignRect() const {
    const int caption = QFontMetrics(vclqt::ToQFont(*Font)).height();
    // Leaves 2 pixels at the sides and bottom: 185 by 105 ends at (183, 103). std::max prevents
    // negative sizes.
    return Rect(2, caption, std::max(2, width_ - 2), std::max(caption, height_ - 2));
}
