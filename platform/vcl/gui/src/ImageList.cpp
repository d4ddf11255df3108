/*
 * Keeps a list of equally wide images cut from strips. Add, AddMasked and LoadStrip all cut with
 * Split by the current Width and Height, so a new size empties the list. Drawing goes through
 * GetBitmap, which puts one image on a transparent bitmap. Changes to the list raise OnChange.
 */
#include <QPainter>

#include "Internal.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/ImgList.h"

struct TImageListPrivate {
    std::vector<QImage> images;
};

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner), d_(std::make_unique<TImageListPrivate>()) {}

TImageList::~TImageList() = default;

void TImageList::SetWidth(const int& v) {
    if (v == width_) return;
    // At least 1, since Split steps by the width and would not end with 0.
    width_ = std::max(1, v);
    Clear();
}

void TImageList::SetHeight(const int& v) {
    if (v == height_) return;
    height_ = std::max(1, v);
    Clear();
}

int TImageList::GetCount() const { return static_cast<int>(d_->images.size()); }

namespace {
// Cuts a strip into images of the list's size (a narrower last piece is dropped).
std::vector<QImage> Split(const QImage& strip, int width, int height) {
    std::vector<QImage> parts;
    if (strip.isNull()) return parts;
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    // A strip 70 wide cut at 16 gives pieces at 0, 16, 32 and 48; the last 6 columns are dropped.
    // Only the top row is used, and a lower strip gives lower images.
    for (int x = 0; x + width <= source.width(); x += width) {
        parts.push_back(source.copy(x, 0, width, std::min(height, source.height())));
    }
    return parts;
}
}  // namespace

int TImageList::Add(const TGraphic* image, const TGraphic* mask) {
    if (!image || image->GetEmpty()) return -1;
    std::vector<QImage> parts = Split(image->Image()->image, width_, height_);
    if (mask && !mask->GetEmpty()) {
        // Mask pixels that are white are transparent.
        std::vector<QImage> masks = Split(mask->Image()->image, width_, height_);
        for (std::size_t i = 0; i < parts.size() && i < masks.size(); ++i) {
            for (int y = 0; y < parts[i].height(); ++y) {
                for (int x = 0; x < parts[i].width(); ++x) {
                    // A grey value of 128 or more counts as white; 0 is a fully transparent pixel.
                    if (qGray(masks[i].pixel(x, y)) > 127) parts[i].setPixel(x, y, 0);
                }
            }
        }
    }
    const int first = GetCount();
    for (QImage& p : parts) d_->images.push_back(std::move(p));
    Changed();
    // Moving the images out leaves the vector's length as it was, so empty() still tells whether
    // anything was added. The result is the index of the first new image.
    return parts.empty() ? -1 : first;
}

int TImageList::AddMasked(const TGraphic* image, TColor maskColor) {
    if (!image || image->GetEmpty()) return -1;
    std::vector<QImage> parts = Split(image->Image()->image, width_, height_);
    const QRgb transparent = vclqt::ToQColor(maskColor).rgb();
    for (QImage& part : parts) {
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                // Setting the alpha bits on both sides makes the comparison go by colour alone.
                if ((part.pixel(x, y) | 0xFF000000u) == (transparent | 0xFF000000u)) part.setPixel(x, y, 0);
            }
        }
    }
    const int first = GetCount();
    for (QImage& p : parts) d_->images.push_back(std::move(p));
    Changed();
    return parts.empty() ? -1 : first;
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= GetCount()) throw Exception(Format("List index out of bounds (%d)", index));
    d_->images.erase(d_->images.begin() + index);
    Changed();
}

void TImageList::Clear() {
    d_->images.clear();
    Changed();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || index < 0 || index >= GetCount()) return;
    TBitmap bitmap;
    GetBitmap(index, &bitmap);
    if (!enabled) {
        QImage& image = bitmap.Image()->image;
        for (int yy = 0; yy < image.height(); ++yy) {
            for (int xx = 0; xx < image.width(); ++xx) {
                const QRgb p = image.pixel(xx, yy);
                // Greys are squeezed into 96 to 223, which looks faded: black gives 96 and white
                // 127 + 96. Alpha is kept, and only the temporary bitmap changes.
                const int g = qGray(p) / 2 + 96;
                image.setPixel(xx, yy, qRgba(g, g, g, qAlpha(p)));
            }
        }
    }
    canvas->Draw(x, y, &bitmap);
}

void TImageList::GetBitmap(int index, TBitmap* bitmap) const {
    if (!bitmap || index < 0 || index >= GetCount()) return;
    bitmap->SetWidth(width_);
    bitmap->SetHeight(height_);
    QImage& target = bitmap->Image()->image;
    // Resizing fills new bitmaps with white, which would show through the image's transparent
    // parts.
    target.fill(Qt::transparent);
    QPainter p(&target);
    p.drawImage(0, 0, d_->images[index]);
}

void TImageList::LoadStrip(const void* data, std::size_t size) {
    const QImage strip = QImage::fromData(static_cast<const uchar*>(data), static_cast<int>(size));
    // Thrown before the list is touched, so bad data leaves the old images; a good strip replaces
    // them all.
    if (strip.isNull()) throw EInvalidGraphic("Image list data is not a picture");
    d_->images = Split(strip, width_, height_);
    Changed();
}

void TImageList::Changed() {
    if (OnChange) OnChange(this);
}
