/*
 * Implements the drawing side of the class library on QImage and QPainter: fonts, pens and
 * brushes, the canvas that uses them, and the graphics and pictures that hold images. A canvas
 * method opens a short-lived CanvasPainter on the target image, and its end reports the change. A
 * TBitmap owns such a target and must point it at its current image whenever that image is
 * replaced. Changes travel upwards through OnChange, from canvas target to bitmap and from a
 * graphic to the TPicture that owns it.
 */
#include "vcl/gui/Graphics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "Internal.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/jpeg.h"
#include "win32/Paths.h"

namespace {
constexpr int kPixelsPerInch = 96;

// Reads the whole file in binary mode, after win32::ResolvePath has translated the name; a file
// that can't be opened raises EFOpenError.
std::vector<std::uint8_t> ReadFileBytes(const AnsiString& fileName) {
    std::ifstream in(win32::ResolvePath(fileName.str()), std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file \"" + fileName + "\"");
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Qt::PenStyle ToQPenStyle(TPenStyle style) {
    switch (style) {
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psDashDot: return Qt::DashDotLine;
        case psDashDotDot: return Qt::DashDotDotLine;
        case psClear: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQBrushStyle(TBrushStyle style) {
    switch (style) {
        case bsClear: return Qt::NoBrush;
        case bsHorizontal: return Qt::HorPattern;
        case bsVertical: return Qt::VerPattern;
        case bsFDiagonal: return Qt::FDiagPattern;
        case bsBDiagonal: return Qt::BDiagPattern;
        case bsCross: return Qt::CrossPattern;
        case bsDiagCross: return Qt::DiagCrossPattern;
        default: return Qt::SolidPattern;
    }
}
}  // namespace

// ---- TGraphicsObject, TFont, TPen, TBrush ---------------------------------------------------

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

TFont::TFont() : name_("MS Sans Serif"), height_(-11) {}

// The font setters return early on an equal value, so OnChange is raised for real changes only.
void TFont::SetName(const AnsiString& v) {
    if (v == name_) return;
    name_ = v;
    Changed();
}

// Height is in pixels at 96 per inch and negative for a size in points: -11 gives 11 * 72 / 96 =
// 8.25, so 8. SetSize(8) goes back through 10.67 to -11. A positive height comes out as a negative
// size.
int TFont::GetSize() const {
    return static_cast<int>(std::lround(-height_ * 72.0 / kPixelsPerInch));
}

void TFont::SetSize(const int& v) { SetHeight(-static_cast<int>(std::lround(v * static_cast<double>(kPixelsPerInch) / 72.0))); }

void TFont::SetHeight(const int& v) {
    if (v == height_) return;
    height_ = v;
    Changed();
}

void TFont::SetColor(const TColor& v) {
    if (v == color_) return;
    color_ = v;
    Changed();
}

void TFont::SetStyle(const TFontStyles& v) {
    if (v == style_) return;
    style_ = v;
    Changed();
}

void TFont::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TFont*>(&source);
    if (!other) return TPersistent::Assign(source);
    // Equal fonts stop here, so assigning one raises no OnChange; the pen and brush versions raise
    // it even when nothing differs.
    if (SameAs(*other)) return;
    name_ = other->name_;
    height_ = other->height_;
    color_ = other->color_;
    style_ = other->style_;
    charset_ = other->charset_;
    Changed();
}

bool TFont::SameAs(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
           charset_ == o.charset_;
}

void TPen::SetColor(const TColor& v) {
    if (v == color_) return;
    color_ = v;
    Changed();
}
void TPen::SetWidth(const int& v) {
    if (v == width_) return;
    width_ = v;
    Changed();
}
void TPen::SetStyle(const TPenStyle& v) {
    if (v == style_) return;
    style_ = v;
    Changed();
}
void TPen::SetMode(const TPenMode& v) {
    if (v == mode_) return;
    mode_ = v;
    Changed();
}
void TPen::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TPen*>(&source);
    if (!other) return TPersistent::Assign(source);
    color_ = other->color_;
    width_ = other->width_;
    style_ = other->style_;
    mode_ = other->mode_;
    Changed();
}

void TBrush::SetColor(const TColor& v) {
    if (v == color_) return;
    color_ = v;
    if (style_ == bsClear) style_ = bsSolid;  // as the class library: a colour makes the brush solid
    Changed();
}
void TBrush::SetStyle(const TBrushStyle& v) {
    if (v == style_) return;
    style_ = v;
    Changed();
}
void TBrush::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TBrush*>(&source);
    if (!other) return TPersistent::Assign(source);
    color_ = other->color_;
    style_ = other->style_;
    Changed();
}

// ---- TCanvas --------------------------------------------------------------------------------

namespace {
// One drawing operation on the canvas's target, with the canvas's pen, brush and font.
class CanvasPainter {
public:
    explicit CanvasPainter(const TCanvas& canvas) : canvas_(canvas) {
        TCanvasTarget* target = canvas.Target();
        // Without an image painter_ stays empty and the object tests false; callers must check
        // that before using operator->.
        if (!target || !target->image || target->image->isNull()) return;
        painter_.emplace(target->image);
        QPen pen(vclqt::ToQColor(canvas.Pen->Color), canvas.Pen->Width, ToQPenStyle(canvas.Pen->Style));
        // Miter joins keep the corners of outlines square when the pen is wide.
        pen.setJoinStyle(Qt::MiterJoin);
        painter_->setPen(pen);
        painter_->setBrush(QBrush(vclqt::ToQColor(canvas.Brush->Color), ToQBrushStyle(canvas.Brush->Style)));
        painter_->setFont(vclqt::ToQFont(*canvas.Font));
    }
    ~CanvasPainter() {
        if (!painter_) return;
        // The painter must end before the listeners run, since they may read the image or paint on
        // it, and QImage takes one active painter at a time. For the same reason a canvas method
        // must not call another drawing method while its own CanvasPainter lives.
        painter_->end();
        TCanvasTarget* target = canvas_.Target();
        if (target && target->changed) target->changed();
        if (canvas_.OnChange) canvas_.OnChange(const_cast<TCanvas*>(&canvas_));
    }
    QPainter* operator->() { return &*painter_; }
    explicit operator bool() const { return painter_.has_value(); }

private:
    const TCanvas& canvas_;
    std::optional<QPainter> painter_;
};

// The outline of a shape from (x1, y1) to (x2, y2), right and bottom edges excluded.
QRect ShapeRect(int x1, int y1, int x2, int y2) {
    // The corners may come in either order. QRect's second point is inclusive, hence the -1: (10,
    // 10) to (0, 0) gives pixels 0 to 9, a width of 10.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}
}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y) { penPos_ = Point(x, y); }

void TCanvas::LineTo(int x, int y) {
    {
        // The inner block ends the painter, and so raises the change events, before the pen
        // position moves. The position moves even when there is no image to draw on.
        CanvasPainter p(*this);
        if (p) p->drawLine(penPos_.x, penPos_.y, x, y);
    }
    penPos_ = Point(x, y);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    CanvasPainter p(*this);
    if (!p) return;
    // QPainter draws a one-pixel outline one pixel wider and higher than its rectangle. For 0 to
    // 10 the width of 10 is cut to 9, so the outline covers pixels 0 to 9. RoundRect and Ellipse
    // do the same.
    p->drawRect(ShapeRect(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    CanvasPainter p(*this);
    if (!p) return;
    // x3 and y3 are the full width and height of the corner ellipse, while Qt wants radii, so 16
    // becomes 8.0.
    p->drawRoundedRect(ShapeRect(x1, y1, x2, y2).adjusted(0, 0, -1, -1), x3 / 2.0, y3 / 2.0);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    CanvasPainter p(*this);
    if (!p) return;
    p->drawEllipse(ShapeRect(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

// The second argument is the index of the last point, not a count: 2 means three points. Null
// points or a negative index draw nothing.
void TCanvas::Polygon(const TPoint* points, int lastIndex) {
    if (!points || lastIndex < 0) return;
    std::vector<TPoint> v(points, points + lastIndex + 1);
    Polygon(v);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    CanvasPainter p(*this);
    if (!p || points.empty()) return;
    QPolygon polygon;
    for (const TPoint& pt : points) polygon << QPoint(pt.x, pt.y);
    p->drawPolygon(polygon);
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    CanvasPainter p(*this);
    if (!p || points.empty()) return;
    QPolygon polygon;
    for (const TPoint& pt : points) polygon << QPoint(pt.x, pt.y);
    p->drawPolyline(polygon);
    // As with LineTo, drawing goes on from the last point; an empty list leaves the position
    // alone.
    penPos_ = points.back();
}

// Fills with the brush alone, without an outline, so the right and bottom edges of r stay outside.
void TCanvas::FillRect(const TRect& r) {
    CanvasPainter p(*this);
    if (!p || Brush->Style == bsClear) return;
    p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()),
                QBrush(vclqt::ToQColor(Brush->Color), ToQBrushStyle(Brush->Style)));
}

void TCanvas::FrameRect(const TRect& r) {
    CanvasPainter p(*this);
    if (!p) return;
    // The frame takes the brush's colour, not the pen's. Only this operation's painter is changed,
    // so the canvas's own Pen and Brush keep their values. The rectangle is one smaller each way
    // to keep the line within r.
    p->setPen(QPen(vclqt::ToQColor(Brush->Color), 1));
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    CanvasPainter p(*this);
    if (!p) return;
    const QString s = vclqt::ToQ(text);
    const QFontMetrics metrics(vclqt::ToQFont(*Font));
    // The box measured from the font serves as background, as the text's room and as the distance
    // the pen position moves to the right. A clear brush leaves the background as it was.
    const QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
    if (Brush->Style != bsClear) p->fillRect(box, vclqt::ToQColor(Brush->Color));
    p->setPen(vclqt::ToQColor(Font->Color));
    p->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    penPos_ = Point(x + box.width(), y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const AnsiString& text) {
    CanvasPainter p(*this);
    if (!p) return;
    const QRect clip(r.Left, r.Top, r.Width(), r.Height());
    if (Brush->Style != bsClear) p->fillRect(clip, vclqt::ToQColor(Brush->Color));
    // The background fills the whole of r, while the text starts at (x, y), which may lie
    // elsewhere, and is cut off at the edges of r. Unlike TextOut, this leaves the pen position
    // alone.
    p->setClipRect(clip);
    const QString s = vclqt::ToQ(text);
    const QFontMetrics metrics(vclqt::ToQFont(*Font));
    p->setPen(vclqt::ToQColor(Font->Color));
    p->drawText(QRect(x, y, metrics.horizontalAdvance(s) + 1, metrics.height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

int TCanvas::TextWidth(const AnsiString& text) const {
    return QFontMetrics(vclqt::ToQFont(*Font)).horizontalAdvance(vclqt::ToQ(text));
}

int TCanvas::TextHeight(const AnsiString&) const { return QFontMetrics(vclqt::ToQFont(*Font)).height(); }

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic || graphic->GetEmpty()) return;
    CanvasPainter p(*this);
    if (p) p->drawImage(QPoint(x, y), graphic->Image()->image);
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic* graphic) {
    if (!graphic || graphic->GetEmpty()) return;
    CanvasPainter p(*this);
    if (p) p->drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), graphic->Image()->image);
}

TColor TCanvas::GetPixel(int x, int y) const {
    // A point outside the image, or a canvas without one, answers clNone instead of raising an
    // exception.
    if (!target_ || !target_->image || !target_->image->valid(x, y)) return clNone;
    const QRgb rgb = target_->image->pixel(x, y);
    return TColor(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (!target_ || !target_->image || !target_->image->valid(x, y)) return;
    // Writes straight into the image without a painter, so the target has to be told of the change
    // here.
    target_->image->setPixelColor(x, y, vclqt::ToQColor(color));
    if (target_->changed) target_->changed();
}

// ---- TGraphic and its kinds -----------------------------------------------------------------

TGraphic::TGraphic() = default;
TGraphic::~TGraphic() = default;

int TGraphic::GetWidth() const { return image_ ? image_->image.width() : 0; }
int TGraphic::GetHeight() const { return image_ ? image_->image.height() : 0; }
// An absent holder and a holder with a null image both count as empty. Code that reads
// Image()->image relies on this check first, as Image() may be null.
bool TGraphic::GetEmpty() const { return !image_ || image_->image.isNull(); }

void TGraphic::LoadFromFile(const AnsiString& fileName) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(fileName);
    LoadFromMemory(bytes.data(), bytes.size());
}

void TGraphic::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TGraphic*>(&source);
    if (!other) return TPersistent::Assign(source);
    auto copy = std::make_unique<TGraphicImage>();
    // A deep copy, so later drawing on one graphic can't touch the other. A source without an
    // image gives a holder with a null image.
    if (other->image_) copy->image = other->image_->image.copy();
    SetImage(std::move(copy));
}

// Takes ownership and destroys the previous holder, so pointers into the old image are invalid
// afterwards; TBitmap re-points its canvas target for that reason.
void TGraphic::SetImage(std::unique_ptr<TGraphicImage> image) {
    image_ = std::move(image);
    Changed();
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

namespace {
std::unique_ptr<TGraphicImage> DecodeWithQt(const void* data, std::size_t size, const char* format) {
    auto decoded = std::make_unique<TGraphicImage>();
    // A null format lets Qt recognise the type from the data itself.
    decoded->image = QImage::fromData(static_cast<const uchar*>(data), static_cast<int>(size), format);
    if (decoded->image.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
    // One 32-bit format with alpha lets pixel code elsewhere treat images alike, whatever the
    // file's own depth. Data that can't be decoded has thrown before this, so the caller's graphic
    // still holds its old image.
    decoded->image = decoded->image.convertToFormat(QImage::Format_ARGB32);
    return decoded;
}
}  // namespace

TBitmap::TBitmap() {
    target_ = std::make_unique<TCanvasTarget>();
    canvas_->SetTarget(target_.get());
    // Drawing on the canvas thereby raises the bitmap's own OnChange.
    target_->changed = [this] { Changed(); };
}

// The canvas holds a plain pointer to target_, so it is detached before the target goes.
TBitmap::~TBitmap() { canvas_->SetTarget(nullptr); }

// Builds a new white image and copies the old one to its top left corner, cutting off what no
// longer fits. While either side is 0 the image stays null: on a new bitmap SetWidth(10) alone
// gives no pixels, and SetHeight(5) then makes it 10 by 5.
void TBitmap::Resize() {
    QImage resized;
    if (width_ > 0 && height_ > 0) {
        resized = QImage(width_, height_, QImage::Format_ARGB32);
        resized.fill(Qt::white);
        if (Image() && !Image()->image.isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, Image()->image);
        }
    }
    auto image = std::make_unique<TGraphicImage>();
    image->image = resized;
    SetImage(std::move(image));
    target_->image = &Image()->image;
}

void TBitmap::SetWidth(const int& v) {
    width_ = std::max(0, v);
    Resize();
}

void TBitmap::SetHeight(const int& v) {
    height_ = std::max(0, v);
    Resize();
}

void TBitmap::LoadFromMemory(const void* data, std::size_t size) {
    SetImage(DecodeWithQt(data, size, nullptr));
    // The stored sizes must follow the image, as Resize works from them: after loading 32 by 16,
    // SetWidth(40) keeps the height of 16 and adds eight white columns.
    width_ = Image()->image.width();
    height_ = Image()->image.height();
    target_->image = &Image()->image;
}

void TBitmap::Assign(const TPersistent& source) {
    TGraphic::Assign(source);
    width_ = Image() ? Image()->image.width() : 0;
    height_ = Image() ? Image()->image.height() : 0;
    if (Image()) target_->image = &Image()->image;
}

void TIcon::LoadFromMemory(const void* data, std::size_t size) { SetImage(DecodeWithQt(data, size, nullptr)); }

// ---- TPicture -------------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::TakeGraphic(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (graphic_) {
        // Replaces whatever handler the graphic had, so that later changes to it surface as
        // changes of the picture.
        graphic_->OnChange = [this](TObject*) {
            if (OnChange) OnChange(this);
        };
    }
    if (OnChange) OnChange(this);
}

// Stores a copy, and the caller keeps its own graphic. The copy is complete before TakeGraphic
// destroys the held one, so passing the picture's own graphic works. Null clears the picture.
void TPicture::SetGraphic(TGraphic* const& graphic) {
    if (!graphic) return TakeGraphic(nullptr);
    std::unique_ptr<TGraphic> copy;
    if (auto* jpeg = dynamic_cast<const TJPEGImage*>(graphic)) {
        auto j = std::make_unique<TJPEGImage>();
        // Reloading from the JPEG's own bytes carries them over to the copy; only a JPEG without
        // such data is copied as an image.
        if (!jpeg->Data().empty()) {
            j->LoadFromMemory(jpeg->Data().data(), jpeg->Data().size());
        } else {
            j->Assign(*graphic);
        }
        copy = std::move(j);
    } else if (dynamic_cast<const TIcon*>(graphic)) {
        copy = std::make_unique<TIcon>();
        copy->Assign(*graphic);
    } else {
        auto b = std::make_unique<TBitmap>();
        b->Assign(*graphic);
        copy = std::move(b);
    }
    TakeGraphic(std::move(copy));
}

// Never returns null: any other graphic is converted to a bitmap, which replaces it and raises
// OnChange. Pointers to the earlier graphic are then invalid. The picture owns the result.
TBitmap* TPicture::GetBitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
    auto bitmap = std::make_unique<TBitmap>();
    if (graphic_) bitmap->Assign(*graphic_);
    TBitmap* result = bitmap.get();
    TakeGraphic(std::move(bitmap));
    return result;
}

int TPicture::GetWidth() const { return graphic_ ? graphic_->GetWidth() : 0; }
int TPicture::GetHeight() const { return graphic_ ? graphic_->GetHeight() : 0; }

void TPicture::LoadFromFile(const AnsiString& fileName) {
    const AnsiString ext = ExtractFileExt(fileName).LowerCase();
    std::unique_ptr<TGraphic> graphic;
    if (ext == ".jpg" || ext == ".jpeg") {
        graphic = std::make_unique<TJPEGImage>();
    } else if (ext == ".ico") {
        graphic = std::make_unique<TIcon>();
    } else if (ext == ".bmp" || ext == ".png") {
        graphic = std::make_unique<TBitmap>();
    } else {
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    }
    // Loading comes before the handover, so a failing file leaves the current picture in place.
    // TBitmap can serve .png too, because the decoder goes by content.
    graphic->LoadFromFile(fileName);
    TakeGraphic(std::move(graphic));
}

// The data is one length byte, the class name and that class's payload. For "TBitmap" the first
// byte is 7, the payload starts at offset 8 and the bitmap file at 12. Empty data clears the
// picture.
void TPicture::LoadFromFormData(const std::vector<std::uint8_t>& data) {
    if (data.empty()) return TakeGraphic(nullptr);
    const std::size_t nameLength = data[0];
    if (1 + nameLength > data.size()) throw EInvalidGraphic("Picture data is cut short");
    const AnsiString className(reinterpret_cast<const char*>(&data[1]), static_cast<int>(nameLength));
    const std::uint8_t* payload = data.data() + 1 + nameLength;
    const std::size_t payloadSize = data.size() - 1 - nameLength;
    std::unique_ptr<TGraphic> graphic;
    if (className == "TJPEGImage") {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromFormData(payload, payloadSize);
        graphic = std::move(jpeg);
    } else if (className == "TBitmap") {
        // A 32-bit length, then the bitmap file.
        if (payloadSize < 4) throw EInvalidGraphic("Bitmap data is cut short");
        graphic = std::make_unique<TBitmap>();
        graphic->LoadFromMemory(payload + 4, payloadSize - 4);
    } else if (className == "TIcon") {
        graphic = std::make_unique<TIcon>();
        graphic->LoadFromMemory(payload, payloadSize);
    } else {
        throw EInvalidGraphic("Unknown picture class " + className);
    }
    TakeGraphic(std::move(graphic));
}

void TPicture::Assign(const TPersistent& source) {
    if (const auto* other = dynamic_cast<const TPicture*>(&source)) return SetGraphic(other->graphic_.get());
    // The const_cast only meets SetGraphic's signature; the source is read and copied, not
    // changed.
    if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) return SetGraphic(const_cast<TGraphic*>(graphic));
    TPersistent::Assign(source);
}
