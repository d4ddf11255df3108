#pragma once
// TImageList: equally sized images used by tool bars and menus by index.
// Form files hold the images as one strip "Bitmap = {hex of a PNG or BMP}" of Count images,
// each Width x Height, left to right.
#include <memory>
#include <vector>

#include "vcl/gui/Component.h"
#include "vcl/gui/Graphics.h"

struct TImageListPrivate;

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);
    ~TImageList() override;
    int GetWidth() const { return width_; }
    void SetWidth(const int& v);
    int GetHeight() const { return height_; }
    void SetHeight(const int& v);
    int GetCount() const;
    VCL_PROPERTY(TImageList, int, Width);
    VCL_PROPERTY(TImageList, int, Height);
    VCL_READONLY(TImageList, int, Count);
    bool Masked = true;
    TColor BkColor = clNone;

    int Add(const TGraphic* image, const TGraphic* mask);  // splits wide images into several
    int AddMasked(const TGraphic* image, TColor maskColor);
    void Delete(int index);
    void Clear();
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    void GetBitmap(int index, TBitmap* bitmap) const;
    // The strip format of form files.
    void LoadStrip(const void* data, std::size_t size);

    // library side
    TImageListPrivate* Private() const { return d_.get(); }
    TNotifyEvent OnChange;

private:
    void Changed();
    std::unique_ptr<TImageListPrivate> d_;
    int width_ = 16;
    int height_ = 16;
};
