// TCoolBar: bands top to bottom, each holding its control beside a gripper.
#include <QPainter>

#include "Internal.h"
#include "vcl/gui/ComCtrls.h"

namespace {
// Controls start at this x, right of the gripper lines that paintEvent draws at x 3 and 4.
constexpr int kGripper = 11;
constexpr int kBandMargin = 2;

class CoolBarWidget : public QWidget {
public:
    explicit CoolBarWidget(TCoolBar* owner) : owner_(owner) { setFocusPolicy(Qt::NoFocus); }

protected:
    // Walks the bands in the same order and with the same BandHeight as AlignControls, so the
    // edges fall around the controls. A first band 29 high gets its light line at y 0, its dark
    // line at y 28 and a gripper from y 3 to 25.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor light = vclqt::ToQColor(clBtnHighlight);
        const QColor dark = vclqt::ToQColor(clBtnShadow);
        int y = 0;
        for (int i = 0; i < owner_->Bands->Count; ++i) {
            TCoolBand* band = owner_->Bands->Items[i];
            const int h = owner_->BandHeight(band);
            // Raised band edge and the gripper.
            p.setPen(light);
            p.drawLine(0, y, width() - 1, y);
            p.drawLine(3, y + 3, 3, y + h - 4);
            p.setPen(dark);
            p.drawLine(0, y + h - 1, width() - 1, y + h - 1);
            p.drawLine(4, y + 3, 4, y + h - 4);
            y += h;
        }
    }

private:
    TCoolBar* owner_;
};
}  // namespace

void TCoolBand::SetControl(TWinControl* const& v) {
    control_ = v;
    Changed();
}
void TCoolBand::SetMinHeight(const int& v) {
    minHeight_ = v;
    Changed();
}
void TCoolBand::SetWidth(const int& v) {
    width_ = v;
    Changed();
}
void TCoolBand::SetBreak(const bool& v) {
    break_ = v;
    Changed();
}
void TCoolBand::SetText(const AnsiString& v) {
    text_ = v;
    Changed();
}

TCoolBar::TCoolBar(TComponent* AOwner)
    : TWinControl(AOwner), bands_(std::make_unique<TOwnedCollection<TCoolBand>>()) {
    width_ = 150;
    height_ = 75;
    align_ = alTop;
    bands_->OnChanged = [this] { Realign(); };
    SetWidget(new CoolBarWidget(this));
}

TCoolBar::~TCoolBar() = default;

void TCoolBar::SetAutoSize(const bool& v) {
    autoSize_ = v;
    Realign();
}

void TCoolBar::Loaded() {
    TWinControl::Loaded();
    Realign();
}

// The taller of the band's minimum and its control, plus a margin above and below: a minimum of 25
// with a control 22 high gives 25 + 4 = 29. A band without a control uses its minimum alone.
int TCoolBar::BandHeight(const TCoolBand* band) const {
    int h = band->GetMinHeight();
    if (band->GetControl()) h = std::max(h, band->GetControl()->GetHeight());
    return h + 2 * kBandMargin;
}

void TCoolBar::AlignControls() {
    int y = 0;
    for (int i = 0; i < bands_->Count; ++i) {
        TCoolBand* band = bands_->Items[i];
        const int h = BandHeight(band);
        if (TWinControl* control = band->GetControl()) {
            // The control must be a child of the bar before it is placed, as its bounds are
            // counted from the bar's corner.
            if (control->GetParent() != this) control->SetParent(this);
            // A bar 150 wide leaves 150 - 11 - 2 = 137 for the control; a bar narrower than the
            // gripper and margin gives 0, not a negative width.
            control->SetBounds(kGripper, y + kBandMargin, std::max(0, width_ - kGripper - kBandMargin),
                               std::max(band->GetMinHeight(), control->GetHeight()));
        }
        y += h;
    }
    // Here y is the sum of all band heights. A bar without bands keeps its height, and one that
    // already fits is not resized again.
    if (autoSize_ && bands_->Count > 0 && y != height_) SetHeight(y);
    if (QWidget* w = Widget()) w->update();
}
