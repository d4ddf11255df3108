/*
 * Maps a model code to its identification text and picks a different code from the same table.
 */
#include "ModelCodes.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace radiosim {

std::string_view identificationText(std::uint8_t code) {
    return code == kModelCodes[0] || code == kModelCodes[1] ? "P7264" : "P8264";
}

std::uint8_t otherModelCode(std::uint8_t code, std::uint64_t pick) {
    std::vector<std::uint8_t> others;
    std::copy_if(std::begin(kModelCodes), std::end(kModelCodes), std::back_inserter(others),
                 [code](std::uint8_t c) { return c != code; });
    // With F4 left out six codes remain, so pick 10 gives index 4, F8.
    return others[pick % others.size()];
}

}  // namespace radiosim
