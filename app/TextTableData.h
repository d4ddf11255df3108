#pragma once
// The program's bilingual interface texts as constants: pair i holds entry 2i (English)
// and entry 2i + 1 (Chinese) of the data module's TextTable.

struct TextPair {
    const char* english;  // nullptr: the entry is not set
    const char* chinese;
};

inline constexpr int kTextTableSize = 216;
inline constexpr int kTextPairCount = kTextTableSize / 2;

extern const TextPair kTextPairs[kTextPairCount];
