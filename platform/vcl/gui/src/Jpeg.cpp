// TJPEGImage over libjpeg: a memory source, the header, then the scanlines into a QImage.
#include "vcl/gui/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "Internal.h"

namespace {
// `base` must stay the first member: OnError casts libjpeg's `err` pointer back to this struct to
// reach the jump target and the text.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never returns. The text is formatted first, while `info` still
// holds the error's code, and setjmp in Decode then returns 1.
void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not shown

// Decodes into `image`; the error text when libjpeg refuses the data. Kept free of C++
// objects with destructors between setjmp and longjmp.
bool Decode(const unsigned char* data, unsigned long size, QImage& image, char* error, std::size_t errorSize) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    errors.message[0] = 0;
    if (setjmp(errors.jump)) {
        std::snprintf(error, errorSize, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header sets a default output space, so RGB is chosen after it and before
    // jpeg_start_decompress fixes the output format. A grey JPEG thus also gives three bytes a
    // pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
}  // namespace

// Decodes into a fresh image and touches data_ and the current picture only after success, so
// refused data leaves the old ones in place.
void TJPEGImage::LoadFromMemory(const void* data, std::size_t size) {
    if (!data || size == 0) throw EInvalidGraphic("JPEG error #42");
    auto decoded = std::make_unique<TGraphicImage>();
    char error[JMSG_LENGTH_MAX] = {};
    if (!Decode(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), decoded->image, error,
                sizeof error)) {
        throw EInvalidGraphic(AnsiString("JPEG error: ") + error);
    }
    decoded->image = decoded->image.convertToFormat(QImage::Format_ARGB32);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    data_.assign(bytes, bytes + size);
    SetImage(std::move(decoded));
}

void TJPEGImage::LoadFromFormData(const std::uint8_t* data, std::size_t size) {
    if (size < 4) throw EInvalidGraphic("JPEG data is cut short");
    std::uint32_t length = 0;
    std::memcpy(&length, data, 4);  // little-endian, as the form files store it
    // The check above keeps size - 4 from wrapping around. With size 100 a length of 96 passes and
    // 97 is refused; bytes past the stated length are ignored.
    if (length > size - 4) throw EInvalidGraphic("JPEG data is cut short");
    LoadFromMemory(data + 4, length);
}
