#pragma once
// The cell words of the channel grid in both interface languages. The first three are the
// text table's entries 166 ("NONE"), 186 ("Yes") and 188 ("No") with their Chinese twins.
#include "vcl/core/AnsiString.h"

namespace codec {

struct WordPair {
    const char* english;
    const char* chinese;
    AnsiString In(int language) const { return language == 0 ? english : chinese; }
};

constexpr WordPair kNoneWord{"NONE", "无"};
constexpr WordPair kYesWord{"Yes", "是"};
constexpr WordPair kNoWord{"No", "否"};
constexpr WordPair kHighWord{"Hi", "高"};
constexpr WordPair kLowWord{"Low", "低"};

}  // namespace codec
