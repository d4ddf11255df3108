/*
 * Translates both ways through one table, so its codes must stay distinct.
 */
#include "codec/ModelCodes.h"

#include <iterator>

namespace codec {
namespace {

// Code of model index i.
constexpr unsigned kModelCodes[] = {0xF1, 0xF0, 0xFE, 0xFD, 0xF8, 0xF4, 0xFC};

}  // namespace

unsigned ModelCode(unsigned modelIndex) {
    return modelIndex < std::size(kModelCodes) ? kModelCodes[modelIndex] : kUnknownModelCode;
}

// Searches the table in order: 0xF4 sits at position 5 and gives 5.
unsigned ModelIndexFromCode(unsigned code) {
    for (unsigned i = 0; i < std::size(kModelCodes); ++i) {
        if (kModelCodes[i] == code) return i;
    }
    return kUnknownModelIndex;
}

}  // namespace codec
