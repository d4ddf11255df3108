/*
 * Keeps a list of class names for each page in one map, and holds its mutex during each access.
 * Readers get a copy, so a later registration cannot change a list in their hands.
 */
#include "vcl/core/ComponentPalette.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {
struct Palette {
    std::mutex mutex;
    std::map<std::string, std::vector<AnsiString>> pages;
};
// Built on first use, so it is ready even for a call made during static initialisation.
Palette& ThePalette() {
    static Palette palette;
    return palette;
}
}  // namespace

void RegisterComponents(const AnsiString& page, const std::vector<AnsiString>& classNames) {
    Palette& p = ThePalette();
    std::lock_guard lock(p.mutex);
    std::vector<AnsiString>& entries = p.pages[page.str()];
    for (const AnsiString& name : classNames)
        if (std::find(entries.begin(), entries.end(), name) == entries.end()) entries.push_back(name);
}

std::vector<AnsiString> PaletteComponents(const AnsiString& page) {
    Palette& p = ThePalette();
    std::lock_guard lock(p.mutex);
    auto it = p.pages.find(page.str());
    return it == p.pages.end() ? std::vector<AnsiString>() : it->second;
}
