// TButton and TBitBtn over QPushButton: OnClick from the user's activation (clicked, which
// Qt raises for the user only here: the library never calls click()).
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "Internal.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/Forms.h"

void TButtonControl::UserClicked() { Click(); }

namespace {
QPushButton* ButtonOf(const TControl* c) { return static_cast<QPushButton*>(c->Widget()); }
}  // namespace

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    tabStop_ = true;
    width_ = 75;
    height_ = 25;
    auto* button = new QPushButton();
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

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {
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

void TBitBtn::SetSpacing(const int& v) { spacing_ = v; }
void TBitBtn::SetMargin(const int& v) { margin_ = v; }
void TBitBtn::SetLayout(const TButtonLayout& v) { layout_ = v; }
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
