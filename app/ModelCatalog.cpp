/*
 * Turns a model index into a display name or a test frequency section through one table, with a
 * fallback for indexes outside it. A combo box's -1, cast to unsigned, is huge and takes the
 * fallback too.
 */
#include "ModelCatalog.h"

namespace {

struct ModelEntry {
    const char* name;
    const char* testFreqSection;
};

// The position is the model index: the last entry, 6, is kCustomModelIndex.
constexpr ModelEntry kModels[kModelCount] = {
    {"RQ-7391S(1)", "TestFreq73912"}, {"RQ-7391S(2)", "TestFreq73911"}, {"RQ-8397S(1)", "TestFreq83914"},
    {"RQ-8397S(2)", "TestFreq83913"}, {"RQ-8391S(1)", "TestFreq83912"}, {"RQ-8391S(2)", "TestFreq83911"},
    {"Custom Model", "TestFreqCustom"},
};

}  // namespace

AnsiString ModelDisplayName(unsigned modelIndex) {
    return modelIndex < kModelCount ? AnsiString(kModels[modelIndex].name) : AnsiString("????");
}

AnsiString ModelTestFreqSection(unsigned modelIndex) {
    return modelIndex < kModelCount ? AnsiString(kModels[modelIndex].testFreqSection) : AnsiString();
}
