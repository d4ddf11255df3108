#pragma once
// TJPEGImage: a JPEG picture decoded with libjpeg from memory (source manager over the
// bytes, header, then the scanlines), shown by TImage like any other graphic.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/gui/Graphics.h"

class TJPEGImage : public TGraphic {
public:
    // EInvalidGraphic "JPEG error #..." when the bytes are no decodable JPEG.
    void LoadFromMemory(const void* data, std::size_t size) override;
    // The stream as the class library stores it in form files: a 32-bit length, then the bytes.
    void LoadFromFormData(const std::uint8_t* data, std::size_t size);
    // The bytes last loaded, kept as the class library does.
    const std::vector<std::uint8_t>& Data() const { return data_; }
    bool Grayscale = false;

private:
    std::vector<std::uint8_t> data_;
};
