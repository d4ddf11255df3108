// TButton and TBitBtn over QPushButton: OnClick from the user's activation (clicked, which
// Qt raises for the user only here: the library never calls click()).
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "Internal.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/Forms.h"

void TButtonControl::UserClicked() { Click(); }

namespace {
QPushButton* ButtonOf(const TControl* c) { return static_cast<QPushButton*>(c->Widget()); }
}  // namespace

TButton::TButton(TComponent* AOwner) : TButton(AOwner, new QPushButton()) {}

TButton::TButton(TComponent* AOwner, QWidget* widget) : TButtonControl(AOwner) {
    tabStop_ = true;
    width_ = 75;
    height_ = 25;
    auto* button = static_cast<QPushButton*>(widget);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] { vclqt::Guarded([this] { UserClicked(); }); });
    SetWidget(button);
    ApplyFocusPolicy();
}

void TButton::ApplyText() {
    if (QPushButton* button = ButtonOf(this)) button->setText(vclqt::ToQ(text_));
}

void TButton::SetDefault(const bool& v) {
    default_ = v;
    if (QPushButton* button = ButtonOf(this)) button->setDefault(v);
}

void TButton::Click() {
    // As the class library: the form takes the button's result, then OnClick runs; a modal
    // form closes once the handler has returned.
    if (TCustomForm* form = ParentForm()) form->SetModalResult(modalResult_);
    TControl::Click();
}

// ---- TBitBtn ----------------------------------------------------------------------------------

namespace {
struct KindInfo {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    QStyle::StandardPixmap pixmap;
};
constexpr KindInfo kKinds[] = {
    {bkOK, "OK", mrOk, QStyle::SP_DialogOkButton},
    {bkCancel, "Cancel", mrCancel, QStyle::SP_DialogCancelButton},
    {bkHelp, "&Help", mrNone, QStyle::SP_DialogHelpButton},
    {bkYes, "&Yes", mrYes, QStyle::SP_DialogYesButton},
    {bkNo, "&No", mrNo, QStyle::SP_DialogNoButton},
    {bkClose, "&Close", mrNone, QStyle::SP_DialogCloseButton},
    {bkAbort, "Abort", mrAbort, QStyle::SP_DialogCancelButton},
    {bkRetry, "&Retry", mrRetry, QStyle::SP_BrowserReload},
    {bkIgnore, "&Ignore", mrIgnore, QStyle::SP_DialogDiscardButton},
    {bkAll, "&All", mrAll, QStyle::SP_DialogApplyButton},
};

const KindInfo* InfoOf(TBitBtnKind kind) {
    for (const KindInfo& k : kKinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}
}  // namespace

namespace {

// Where the glyph and the caption go along one direction of the button: the class
// library's layout, with the glyph `margin` pixels from its edge (-1: the two centred as
// one block) and `spacing` pixels between them (-1: the free room shared out evenly).
struct Placement {
    int glyph;
    int text;
};

Placement Place(int room, int glyphSize, int textSize, int margin, int spacing) {
    if (glyphSize == 0 || textSize == 0) spacing = 0;
    if (margin < 0) {
        if (spacing < 0) {
            spacing = (room - glyphSize - textSize) / 3;
            margin = spacing;
        } else {
            margin = (room - glyphSize - spacing - textSize) / 2;
        }
    } else if (spacing < 0) {
        spacing = (room - margin - glyphSize - textSize) / 2;
    }
    return {margin, margin + glyphSize + spacing};
}

}  // namespace

namespace vclqt {
TGlyphAndCaption PlaceGlyphAndCaption(const TBitBtn& button, const QRect& content) {
    const QPushButton* widget = ButtonOf(&button);
    const QSize glyph = widget->icon().isNull() ? QSize(0, 0) : widget->iconSize();
    const QSize caption =
        widget->text().isEmpty() ? QSize(0, 0) : widget->fontMetrics().size(Qt::TextShowMnemonic, widget->text());
    const TButtonLayout layout = button.GetLayout();
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;
    const bool reversed = layout == blGlyphRight || layout == blGlyphBottom;
    const int room = across ? content.width() : content.height();
    Placement place = Place(room, across ? glyph.width() : glyph.height(), across ? caption.width() : caption.height(),
                            button.GetMargin(), button.GetSpacing());
    if (reversed) {
        place = {room - place.glyph - (across ? glyph.width() : glyph.height()),
                 room - place.text - (across ? caption.width() : caption.height())};
    }
    const QPoint centre = content.center();
    QRect glyphRect(QPoint(), glyph);
    QRect captionRect(QPoint(), caption);
    if (across) {
        glyphRect.moveTo(content.left() + place.glyph, centre.y() - glyph.height() / 2);
        captionRect.moveTo(content.left() + place.text, centre.y() - caption.height() / 2);
    } else {
        glyphRect.moveTo(centre.x() - glyph.width() / 2, content.top() + place.glyph);
        captionRect.moveTo(centre.x() - caption.width() / 2, content.top() + place.text);
    }
    return {glyphRect, captionRect};
}
}  // namespace vclqt

namespace {

// The glyph and the caption drawn where the button's Layout, Margin and Spacing put them;
// the toolkit's own button would centre them with a gap of its own.
class BitBtnWidget : public QPushButton {
public:
    explicit BitBtnWidget(TBitBtn* owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);  // the face and the focus

        QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (isDown()) {
            content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                              style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        }
        const auto [glyphRect, captionRect] = vclqt::PlaceGlyphAndCaption(*owner_, content);
        if (!glyphRect.isEmpty()) {
            painter.drawPixmap(glyphRect.topLeft(),
                               icon().pixmap(glyphRect.size(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
        }
        if (!captionRect.isEmpty()) {
            style()->drawItemText(&painter, captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                                  isEnabled(), text(), QPalette::ButtonText);
        }
    }

private:
    TBitBtn* owner_;
};

}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner, new BitBtnWidget(this)) {
    glyph_->OnChange = [this](TObject*) { GlyphChanged(); };
}

void TBitBtn::SetKind(const TBitBtnKind& v) {
    kind_ = v;
    const KindInfo* info = InfoOf(v);
    if (!info) return;
    SetText(info->caption);
    modalResult_ = info->result;
    if (v == bkOK || v == bkYes) SetDefault(true);
    if (v == bkCancel || v == bkNo) cancel_ = true;
    GlyphChanged();
}

void TBitBtn::GlyphChanged() {
    QPushButton* button = ButtonOf(this);
    if (!button) return;
    if (!glyph_->GetEmpty()) {
        QImage image = glyph_->Image()->image;
        // Several glyphs side by side: the first is the normal one.
        if (numGlyphs_ > 1) image = image.copy(0, 0, image.width() / numGlyphs_, image.height());
        // The bottom left pixel's colour is transparent, as the class library draws glyphs.
        const QRgb transparent = image.pixel(0, image.height() - 1);
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == transparent) line[x] = 0;
            }
        }
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setIconSize(image.size());
    } else if (const KindInfo* info = InfoOf(kind_)) {
        button->setIcon(QApplication::style()->standardIcon(info->pixmap));
    } else {
        button->setIcon(QIcon());
    }
}

void TBitBtn::SetSpacing(const int& v) {
    spacing_ = v;
    if (QWidget* w = Widget()) w->update();
}
void TBitBtn::SetMargin(const int& v) {
    margin_ = v;
    if (QWidget* w = Widget()) w->update();
}
void TBitBtn::SetLayout(const TButtonLayout& v) {
    layout_ = v;
    if (QWidget* w = Widget()) w->update();
}
void TBitBtn::SetNumGlyphs(const int& v) {
    numGlyphs_ = std::max(1, v);
    GlyphChanged();
}

void TBitBtn::Click() {
    // bkClose closes the form.
    if (kind_ == bkClose) {
        TControl::Click();
        if (TCustomForm* form = ParentForm()) form->Close();
        return;
    }
    TButton::Click();
}
