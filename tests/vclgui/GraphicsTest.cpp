// Pictures and drawing: JPEG through libjpeg, picture streams of form files, the canvas.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include <QBuffer>

#include "Internal.h"
#include "TestSupport.h"

namespace {

// A colour JPEG of the given size: left half red, right half blue.
std::vector<std::uint8_t> MakeJpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so a mistake in this set-up
    // stops the whole test run.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // With a null buffer and size 0, jpeg_mem_dest allocates the memory itself and leaves it to
    // the caller to free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. The quality comes after
    // them, because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    // One row serves for the whole picture. At a width of 450, columns 0 to 224 are red and 225 to
    // 449 blue.
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        row[x * 3] = left ? 255 : 0;
        row[x * 3 + 1] = 0;
        row[x * 3 + 2] = left ? 0 : 255;
    }
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    // Finishing flushes the last data and sets buffer and size to their final values, so the copy
    // may only be taken after it.
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

QRgb PixelOf(const TGraphic& g, int x, int y) { return g.Image()->image.pixel(x, y); }

TEST(Jpeg, DecodesFromMemory) {
    const std::vector<std::uint8_t> bytes = MakeJpeg(450, 303);
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(jpeg.Width(), 450);
    EXPECT_EQ(jpeg.Height(), 303);
    // JPEG is lossy, so the colours are checked against limits and not for equality. The points
    // lie well away from the edge between the halves at column 225.
    EXPECT_GT(qRed(PixelOf(jpeg, 10, 10)), 200);
    EXPECT_LT(qBlue(PixelOf(jpeg, 10, 10)), 60);
    EXPECT_GT(qBlue(PixelOf(jpeg, 440, 300)), 200);
    // The graphic keeps the encoded bytes as they came, not a new encoding of the decoded image.
    EXPECT_EQ(jpeg.Data(), bytes);
}

TEST(Jpeg, RefusesWhatIsNoJpeg) {
    const std::vector<std::uint8_t> bytes = MakeJpeg(16, 16);
    // Begins like a real JPEG but stops before any image data, so a check of the first bytes alone
    // would not refuse it.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 20);
    const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.LoadFromMemory(garbage, sizeof garbage), EInvalidGraphic);
    EXPECT_THROW(jpeg.LoadFromMemory(cut.data(), cut.size()), EInvalidGraphic);
    EXPECT_THROW(jpeg.LoadFromMemory(nullptr, 0), EInvalidGraphic);
    // None of the three failed loads may leave a partial image behind.
    EXPECT_TRUE(jpeg.Empty());
}

// The picture stream of form files: length-prefixed class name, then the class's data.
std::vector<std::uint8_t> PictureStream(const char* className, const std::vector<std::uint8_t>& payload, bool withLength,
                                        std::uint32_t declared) {
    const std::string name = className;
    std::vector<std::uint8_t> data;
    data.reserve(1 + name.size() + 4 + payload.size());
    // The length of the name is a single byte, so a name can have at most 255 characters.
    // TJPEGImage gives 10, followed by its ten letters.
    data.push_back(static_cast<std::uint8_t>(name.size()));
    for (char c : name) data.push_back(static_cast<std::uint8_t>(c));
    if (withLength) {
        // Lowest byte first: a declared length of 0x0102 is written as 02 01 00 00. It is passed
        // in separately from the payload so that a test can declare a wrong one.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(declared >> (8 * i)));
    }
    data.insert(data.end(), payload.begin(), payload.end());
    return data;
}

TEST(Picture, ReadsTheFormFilesPictureStream) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(32, 24);
    TPicture picture;
    picture.LoadFromFormData(PictureStream("TJPEGImage", jpeg, true, static_cast<std::uint32_t>(jpeg.size())));
    ASSERT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.Height(), 24);
    // A length beyond the data, or a class that is no picture.
    EXPECT_THROW(picture.LoadFromFormData(PictureStream("TJPEGImage", jpeg, true, 1u << 30)), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFormData(PictureStream("TMetafile", jpeg, false, 0)), EInvalidGraphic);
    // The name claims 200 characters, but only one byte follows.
    EXPECT_THROW(picture.LoadFromFormData({200, 'T'}), EInvalidGraphic);
}

TEST(Canvas, ShapesCoverTheClassLibrarysPixels) {
    TBitmap bitmap;
    bitmap.Width = 20;
    bitmap.Height = 20;
    TCanvas* canvas = bitmap.Canvas;
    canvas->Brush->Color = clWhite;
    canvas->FillRect(Rect(0, 0, 20, 20));
    canvas->Pen->Color = clRed;
    canvas->Brush->Style = bsClear;
    canvas->Rectangle(2, 2, 10, 10);  // right and bottom edges excluded: the frame is 2..9
    const auto red = [&](int x, int y) { return canvas->GetPixel(x, y) == clRed; };
    EXPECT_TRUE(red(2, 2));
    EXPECT_TRUE(red(9, 9));
    EXPECT_FALSE(red(10, 9));
    EXPECT_FALSE(red(9, 10));
    EXPECT_FALSE(red(5, 5)) << "a clear brush leaves the inside";
    canvas->Brush->Color = clBlue;  // a colour makes the brush solid again
    // The frame covers 12 to 17, so the point (14, 14) lies inside it and shows the brush, not the
    // red pen.
    canvas->Rectangle(12, 12, 18, 18);
    EXPECT_EQ(canvas->GetPixel(14, 14), clBlue);
    canvas->MoveTo(0, 19);
    canvas->LineTo(5, 19);
    EXPECT_EQ(canvas->PenPos().x, 5);
    EXPECT_TRUE(red(3, 19));
    EXPECT_GT(canvas->TextWidth("Ready."), canvas->TextWidth("R"));
    EXPECT_GT(canvas->TextHeight("R"), 5);
}

TEST(ImageList, CutsAStripIntoImages) {
    QImage strip(48, 16, QImage::Format_ARGB32);
    strip.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "PNG");
    TestForm form;
    // The form owns the list and deletes it, so the test does not.
    auto* list = new TImageList(form.get());
    list->LoadStrip(png.constData(), static_cast<std::size_t>(png.size()));
    // The strip is 48 wide and an image 16, which makes three; index 2 below is the last.
    EXPECT_EQ(list->Count(), 3);
    TBitmap one;
    list->GetBitmap(2, &one);
    EXPECT_EQ(one.Width(), 16);
    EXPECT_EQ(qGreen(PixelOf(one, 3, 3)), 255);
    EXPECT_THROW(list->LoadStrip("xx", 2), EInvalidGraphic);
}

}  // namespace

namespace {

// Counts its paints and collects the ids of its timer messages. Paint fills only the top left 10
// by 10 pixels, so the other pixels show what the control itself put there.
class TDrawn : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int paints = 0;
    std::vector<unsigned> timers;
    void Paint() override {
        ++paints;
        Canvas->Brush->Color = clRed;
        Canvas->FillRect(Rect(0, 0, 10, 10));
    }
    void Dispatch(TMessage& message) override {
        // The timer's id travels in WParam. Other messages are dropped here, as the override does
        // not call the base class.
        if (message.Msg == WM_TIMER) timers.push_back(static_cast<unsigned>(message.WParam));
    }
    TColor At(int x, int y) const { return Canvas->GetPixel(x, y); }
};

TEST(CustomControl, PaintsOnInvalidateAndKeepsDrawingFromElsewhere) {
    TestForm form;
    auto* drawn = new TDrawn(form.get());
    drawn->Parent = form.get();
    drawn->SetBounds(0, 0, 40, 30);
    drawn->Color = clWhite;
    drawn->PaintNow();
    EXPECT_EQ(drawn->paints, 1);
    EXPECT_EQ(drawn->At(5, 5), clRed);
    EXPECT_EQ(drawn->At(20, 20), clWhite) << "the control's colour fills the rest";
    // Drawing outside Paint stays until the control is invalidated.
    drawn->Canvas->Brush->Color = clBlue;
    drawn->Canvas->FillRect(Rect(20, 20, 30, 30));
    // Nothing was invalidated since the first paint, so this must not call Paint again, and the
    // blue square stays.
    drawn->PaintNow();
    EXPECT_EQ(drawn->paints, 1);
    EXPECT_EQ(drawn->At(25, 25), clBlue);
    drawn->Invalidate();
    drawn->PaintNow();
    EXPECT_EQ(drawn->paints, 2);
    // Repainting starts from the control's colour, which wipes out what was drawn from elsewhere.
    EXPECT_EQ(drawn->At(25, 25), clWhite);
}

TEST(CustomControl, WindowTimersReachDispatch) {
    TestForm form;
    auto* drawn = new TDrawn(form.get());
    drawn->Parent = form.get();
    EXPECT_TRUE(drawn->SetWindowTimer(7, 5));
    // Waits for two ticks to prove that the timer repeats, and gives up after 200 rounds of 5 ms,
    // about a second.
    for (int i = 0; i < 200 && drawn->timers.size() < 2; ++i) Settle(5);
    ASSERT_GE(drawn->timers.size(), 2u);
    EXPECT_EQ(drawn->timers[0], 7u);
    EXPECT_TRUE(drawn->KillWindowTimer(7));
    // The timer is already gone, so a second kill reports false.
    EXPECT_FALSE(drawn->KillWindowTimer(7));
    const std::size_t ticks = drawn->timers.size();
    Settle(40);
    EXPECT_EQ(drawn->timers.size(), ticks);
}

}  // namespace
