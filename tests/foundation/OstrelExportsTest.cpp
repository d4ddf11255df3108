/*
 * Compares the dynamic symbols that nm lists for the built library with a fixed table of names,
 * then binds each name in the table through GetProcAddress. An export that is added, removed or
 * renamed needs the same change in the table, or the comparison fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "OstrelLibrary.h"

namespace {

const std::vector<std::string> kExportTable = {
    "TakeLineFromBuf", "ReplaceChar",   "CharRange",     "ISHEX",          "DQTFormat",       "FillStr",
    "Deciml2Hex",      "SingleHex2Dec", "Dec2SingleHex", "FormatFloat",    "GetMacAddress",   "GetNameByAdd",
    "GetAddByName",    "filesize",      "H4L4TurnOver",  "int2BCD",        "BCD2int",         "OddEvenDigitTurnover",
    "IsFloat",         "StrInsert",     "TurnOverStr",   "EnCode",         "DeCode",          "WriteRegistry",
    "ReadRegistry",    "DelRegistry",   "GetCfgValueBySN", "GetCfgItems",  "R_WIniFile",      "HexRandom",
    "S2Double",        "GetDecimal",
};

std::vector<std::string> DefinedDynamicSymbols(const std::string& library) {
    std::vector<std::string> names;
    FILE* nm = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    // If the command cannot be started the list stays empty, and the comparison with the table
    // then fails.
    if (!nm) return names;
    char line[512];
    while (fgets(line, sizeof line, nm)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A defined symbol is printed as address, type and name; a line with fewer fields is
        // passed over.
        if (fields >> address >> type >> name) names.push_back(name);
    }
    pclose(nm);
    return names;
}

TEST(OstrelExportsTest, DynamicSymbolTableHoldsExactlyTheExportTable) {
    std::vector<std::string> found = DefinedDynamicSymbols(QX_OSTREL_PATH);
    std::vector<std::string> expected = kExportTable;
    // Sorting both lists takes order out of the comparison, while an extra, missing or doubled
    // name still shows.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST(OstrelExportsTest, EveryExportBindsByNameAndTheEntryPointIsHidden) {
    ASSERT_NE(OstrelLibrary::Handle(), nullptr) << QX_OSTREL_PATH;
    for (const std::string& name : kExportTable) {
        EXPECT_NE(GetProcAddress(OstrelLibrary::Handle(), name.c_str()), nullptr) << name;
    }
    EXPECT_EQ(GetProcAddress(OstrelLibrary::Handle(), "DllEntryPoint"), nullptr);
    // Export names are matched by exact case, unlike the paths given to LoadLibraryA.
    EXPECT_EQ(GetProcAddress(OstrelLibrary::Handle(), "takelinefrombuf"), nullptr);
}

}  // namespace
