// The model codes the radios report, and the identification text that goes with each.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace radiosim {

// Model indexes 0 to 6 in order; the custom model last.
inline constexpr std::uint8_t kModelCodes[] = {0xF1, 0xF0, 0xFE, 0xFD, 0xF8, 0xF4, 0xFC};
// RQ-8391S(2), the UHF 450-470 MHz model.
inline constexpr std::uint8_t kDefaultModelCode = 0xF4;

// "P7264" for the first two models, "P8264" for every other code.
std::string_view identificationText(std::uint8_t code);

// A model code other than the given one, picked by the number (any value).
std::uint8_t otherModelCode(std::uint8_t code, std::uint64_t pick);

}  // namespace radiosim
