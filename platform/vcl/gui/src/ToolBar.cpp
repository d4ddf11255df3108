// TToolBar and TToolButton: buttons of ButtonWidth x ButtonHeight left to right in creation
// order, images from the tool bar's image list, captions under them with ShowCaptions.
#include <QPainter>
#include <QToolButton>

#include "Internal.h"
#include "vcl/gui/ComCtrls.h"

namespace {
// The cast is unchecked, so this is meant for controls whose widget is the QToolButton made in the
// TToolButton constructor; a null widget stays null for the callers to test.
QToolButton* ToolButtonOf(const TControl* c) { return static_cast<QToolButton*>(c->Widget()); }
constexpr int kSeparatorWidth = 8;

class ToolBarWidget : public QWidget {
public:
    ToolBarWidget() { setFocusPolicy(Qt::NoFocus); }
};
}  // namespace

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    width_ = 23;
    height_ = 22;
    auto* button = new QToolButton();
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, [this] { vclqt::Guarded([this] { UserClicked(); }); });
    SetWidget(button);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(parent_); }

// The base call comes first because ToolBar() reads parent_, and Refresh takes its images,
// captions and flat look from the new bar.
void TToolButton::SetParent(TWinControl* const& parent) {
    TControl::SetParent(parent);
    Refresh();
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::ApplyVisible() {
    TGraphicControl::ApplyVisible();
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetImageIndex(const int& v) {
    imageIndex_ = v;
    Refresh();
}

void TToolButton::SetStyle(const TToolButtonStyle& v) {
    style_ = v;
    // A button made a separator gets the separator's width (a form file sets its own after).
    TToolBar* bar = ToolBar();
    // Width is replaced while it still has a default value, either 23 or the bar's ButtonWidth. A
    // new button of 23 becomes 8 wide, while one already set to 12 stays at 12.
    if ((v == tbsSeparator || v == tbsDivider) && (width_ == 23 || (bar && width_ == bar->GetButtonWidth()))) {
        width_ = kSeparatorWidth;
    }
    Refresh();
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetDown(const bool& v) {
    down_ = v;
    if (QToolButton* button = ToolButtonOf(this)) {
        // Qt ignores setChecked(true) on a button that is not checkable, so an ordinary button is
        // checkable for as long as it is held down.
        button->setCheckable(style_ == tbsCheck || v);
        button->setChecked(v);
    }
}

// Qt has already toggled a checkable button when the click arrives, so the widget is brought back
// in line with down_: a check button flips down_ and shows it, another style shows the unchanged
// down_. Click comes last and so runs with the new state in place.
void TToolButton::UserClicked() {
    if (style_ == tbsCheck) {
        SetDown(!down_);
    } else if (QToolButton* button = ToolButtonOf(this)) {
        button->setChecked(down_);
    }
    Click();
}

// Rebuilds the Qt button from the control's fields and the bar's settings. A separator is disabled
// and left without text or icon.
void TToolButton::Refresh() {
    QToolButton* button = ToolButtonOf(this);
    if (!button) return;
    const bool separator = style_ == tbsSeparator || style_ == tbsDivider;
    TToolBar* bar = ToolBar();
    button->setEnabled(enabled_ && !separator);
    if (separator) {
        button->setText(QString());
        button->setIcon(QIcon());
        return;
    }
    button->setText(vclqt::PlainCaption(text_));
    QIcon icon;
    // Without a bar, an image list or an index within the list, the icon stays null, and with
    // captions on the button then shows its text alone.
    if (bar && bar->GetImages() && imageIndex_ >= 0 && imageIndex_ < bar->GetImages()->GetCount()) {
        TBitmap bitmap;
        bar->GetImages()->GetBitmap(imageIndex_, &bitmap);
        icon = QIcon(QPixmap::fromImage(bitmap.Image()->image));
        button->setIconSize(QSize(bar->GetImages()->GetWidth(), bar->GetImages()->GetHeight()));
    }
    button->setIcon(icon);
    const bool captions = bar && bar->GetShowCaptions();
    button->setToolButtonStyle(captions ? (icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon)
                                        : Qt::ToolButtonIconOnly);
    button->setAutoRaise(!bar || bar->GetFlat());
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
    width_ = 150;
    height_ = 29;
    align_ = alTop;
    SetWidget(new ToolBarWidget());
}

TToolBar::~TToolBar() = default;

void TToolBar::SetImages(TImageList* const& v) {
    if (images_) RemoveFreeNotification(images_);
    images_ = v;
    // The notification asked for here is what lets Notification clear images_ when the list is
    // destroyed; the old list's request is withdrawn first.
    if (images_) FreeNotification(images_);
    ArrangeButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        ArrangeButtons();
    }
}

void TToolBar::SetShowCaptions(const bool& v) {
    showCaptions_ = v;
    ArrangeButtons();
}

void TToolBar::SetButtonWidth(const int& v) {
    buttonWidth_ = v;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(const int& v) {
    buttonHeight_ = v;
    ArrangeButtons();
}

void TToolBar::SetFlat(const bool& v) {
    flat_ = v;
    ArrangeButtons();
}

int TToolBar::GetButtonCount() const {
    int n = 0;
    for (TControl* c : controls_) n += dynamic_cast<TToolButton*>(c) != nullptr;
    return n;
}

// The index counts tool buttons and skips other controls: with a button, an edit and a button,
// index 1 gives the third control. A negative index matches nothing and ends in the exception.
TToolButton* TToolBar::GetButton(int index) const {
    int n = 0;
    for (TControl* c : controls_) {
        if (auto* b = dynamic_cast<TToolButton*>(c)) {
            if (n++ == index) return b;
        }
    }
    throw Exception("List index out of bounds (" + AnsiString(index) + ")");
}

void TToolBar::Loaded() {
    TWinControl::Loaded();
    ArrangeButtons();
}

void TToolBar::AlignControls() {
    TWinControl::AlignControls();
    ArrangeButtons();
}

// Lays the buttons out from Indent, refreshing each on the way, so the bar's setters need just
// this one call. The arranging_ flag turns a nested call into a no-op while the pass moves
// buttons.
void TToolBar::ArrangeButtons() {
    if (arranging_) return;
    arranging_ = true;
    int x = Indent;
    for (TControl* c : controls_) {
        auto* button = dynamic_cast<TToolButton*>(c);
        if (!button) continue;
        button->Refresh();
        // A hidden button is refreshed but takes no room, so the next one moves up into its place.
        if (!button->GetVisible()) continue;
        const bool separator = button->GetStyle() == tbsSeparator || button->GetStyle() == tbsDivider;
        // Separators keep their own width and the rest take ButtonWidth. With an Indent of 0 and a
        // ButtonWidth of 23, a button, a separator of 8 and a button start at 0, 23 and 31.
        const int w = separator ? button->GetWidth() : buttonWidth_;
        button->SetBounds(x, 0, w, buttonHeight_);
        x += w;
    }
    arranging_ = false;
}
