#pragma once
// The model code byte that the radio stores at 0x3D0 and reports in its identification.

namespace codec {

constexpr unsigned kUnknownModelCode = 0xFF;
constexpr unsigned kUnknownModelIndex = 255;

unsigned ModelCode(unsigned modelIndex);          // FF for an index no model has
unsigned ModelIndexFromCode(unsigned code);       // 255 for a code no model has

}  // namespace codec
