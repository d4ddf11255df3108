#pragma once
// Fonts, pens, brushes, the canvas, and pictures (TGraphic, TBitmap, TIcon, TPicture).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/gui/Component.h"

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    void Changed();
};

class TFont : public TGraphicsObject {
public:
    TFont();
    AnsiString GetName() const { return name_; }
    void SetName(const AnsiString& v);
    // Size in points; Height in pixels (negative: character height, as form files store it).
    int GetSize() const;
    void SetSize(const int& v);
    int GetHeight() const { return height_; }
    void SetHeight(const int& v);
    TColor GetColor() const { return color_; }
    void SetColor(const TColor& v);
    TFontStyles GetStyle() const { return style_; }
    void SetStyle(const TFontStyles& v);
    int GetCharset() const { return charset_; }
    void SetCharset(const int& v) { charset_ = v; }
    void Assign(const TPersistent& source) override;
    bool SameAs(const TFont& other) const;

    VCL_PROPERTY(TFont, AnsiString, Name);
    VCL_PROPERTY(TFont, int, Size);
    VCL_PROPERTY(TFont, int, Height);
    VCL_PROPERTY(TFont, TColor, Color);
    VCL_PROPERTY(TFont, TFontStyles, Style);
    VCL_PROPERTY(TFont, int, Charset);

private:
    AnsiString name_;
    int height_;
    TColor color_ = clWindowText;
    TFontStyles style_;
    int charset_ = 1;
};

class TPen : public TGraphicsObject {
public:
    TColor GetColor() const { return color_; }
    void SetColor(const TColor& v);
    int GetWidth() const { return width_; }
    void SetWidth(const int& v);
    TPenStyle GetStyle() const { return style_; }
    void SetStyle(const TPenStyle& v);
    TPenMode GetMode() const { return mode_; }
    void SetMode(const TPenMode& v);
    void Assign(const TPersistent& source) override;

    VCL_PROPERTY(TPen, TColor, Color);
    VCL_PROPERTY(TPen, int, Width);
    VCL_PROPERTY(TPen, TPenStyle, Style);
    VCL_PROPERTY(TPen, TPenMode, Mode);

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
public:
    TColor GetColor() const { return color_; }
    void SetColor(const TColor& v);
    TBrushStyle GetStyle() const { return style_; }
    void SetStyle(const TBrushStyle& v);
    void Assign(const TPersistent& source) override;

    VCL_PROPERTY(TBrush, TColor, Color);
    VCL_PROPERTY(TBrush, TBrushStyle, Style);

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TGraphic;
struct TCanvasTarget;  // what a canvas draws on (private to the library)

// Draws on a control's surface or a bitmap; every operation works at any time (not only
// inside Paint): the surface is kept and shown on the next repaint.
class TCanvas : public TPersistent {
    std::unique_ptr<TPen> pen_ = std::make_unique<TPen>();
    std::unique_ptr<TBrush> brush_ = std::make_unique<TBrush>();
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();

public:
    TCanvas();
    ~TCanvas() override;

    ObjectProperty<TPen> Pen{pen_.get()};
    ObjectProperty<TBrush> Brush{brush_.get()};
    ObjectProperty<TFont> Font{font_.get()};

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint GetPenPos() const { return penPos_; }
    void SetPenPos(const TPoint& p) { penPos_ = p; }
    VCL_PROPERTY(TCanvas, TPoint, PenPos);

    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void Polygon(const TPoint* points, int lastIndex);  // points[0..lastIndex], as the class library
    void Polygon(const std::vector<TPoint>& points);
    void Polyline(const std::vector<TPoint>& points);
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void TextOut(int x, int y, const AnsiString& text);
    void TextRect(const TRect& r, int x, int y, const AnsiString& text);
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& r, const TGraphic* graphic);
    TColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Library side: which surface the canvas draws on (null: none, drawing does nothing).
    void SetTarget(TCanvasTarget* target) { target_ = target; }
    TCanvasTarget* Target() const { return target_; }
    TNotifyEvent OnChange;  // after each drawing operation

private:
    TPoint penPos_;
    TCanvasTarget* target_ = nullptr;
};

struct TGraphicImage;  // decoded pixels (private to the library)

class TGraphic : public TPersistent {
public:
    TGraphic();
    ~TGraphic() override;
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual bool GetEmpty() const;
    VCL_READONLY(TGraphic, int, Width);
    VCL_READONLY(TGraphic, int, Height);
    VCL_READONLY(TGraphic, bool, Empty);

    // Decodes an image held in memory; EInvalidGraphic when it is not one.
    virtual void LoadFromMemory(const void* data, std::size_t size) = 0;
    void LoadFromFile(const AnsiString& fileName);  // EFOpenError, EInvalidGraphic
    void Assign(const TPersistent& source) override;

    TNotifyEvent OnChange;

    // Library side.
    TGraphicImage* Image() const { return image_.get(); }

protected:
    void SetImage(std::unique_ptr<TGraphicImage> image);
    void Changed();

private:
    std::unique_ptr<TGraphicImage> image_;
};

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class TBitmap : public TGraphic {
    std::unique_ptr<TCanvasTarget> target_;
    std::unique_ptr<TCanvas> canvas_ = std::make_unique<TCanvas>();
    int width_ = 0;   // the size asked for: the pixels exist once both are above 0
    int height_ = 0;
    int GetWidthValue() const { return GetWidth(); }
    int GetHeightValue() const { return GetHeight(); }
    void Resize();

public:
    TBitmap();
    ~TBitmap() override;
    int GetWidth() const override { return width_; }
    int GetHeight() const override { return height_; }
    void Assign(const TPersistent& source) override;
    void SetWidth(const int& v);
    void SetHeight(const int& v);
    Property<TBitmap, int, &TBitmap::GetWidthValue, &TBitmap::SetWidth> Width{this};
    Property<TBitmap, int, &TBitmap::GetHeightValue, &TBitmap::SetHeight> Height{this};
    void LoadFromMemory(const void* data, std::size_t size) override;  // BMP or PNG
    TCanvas* GetCanvas() const { return canvas_.get(); }
    ObjectProperty<TCanvas> Canvas{canvas_.get()};
    bool Transparent = false;
};

class TIcon : public TGraphic {
public:
    void LoadFromMemory(const void* data, std::size_t size) override;  // ICO, PNG or BMP
};

// Holds one graphic of any kind, as a TImage shows it.
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    TGraphic* GetGraphic() const { return graphic_.get(); }
    void SetGraphic(TGraphic* const& graphic);  // copies it
    TBitmap* GetBitmap();  // makes the picture a bitmap when it is not one
    int GetWidth() const;
    int GetHeight() const;
    VCL_PROPERTY(TPicture, TGraphic*, Graphic);
    VCL_READONLY(TPicture, int, Width);
    VCL_READONLY(TPicture, int, Height);
    void LoadFromFile(const AnsiString& fileName);  // by extension: .jpg/.jpeg, .bmp, .png, .ico
    // The class library's picture stream in form files: a length-prefixed class name
    // (TBitmap, TJPEGImage, TIcon), then that class's data.
    void LoadFromFormData(const std::vector<std::uint8_t>& data);
    void Assign(const TPersistent& source) override;
    TNotifyEvent OnChange;

private:
    void TakeGraphic(std::unique_ptr<TGraphic> graphic);
    std::unique_ptr<TGraphic> graphic_;
};
