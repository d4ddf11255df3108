// The fonts that form files name, each drawn by the installed font whose metrics are
// nearest, so that texts take the room the forms were laid out for.
#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <initializer_list>

#include "Internal.h"
#include "vcl/core/SysUtils.h"

namespace {

// Debian's fonts-wine puts its fonts outside the folders of the system's font list: the
// library loads them itself. Tahoma's line metrics are mended as it loads (see below).
struct TFontFile {
    const char* path;
    bool windowsLineMetrics;
};
constexpr TFontFile kFontFiles[] = {
    {"/usr/share/wine/fonts/tahoma.ttf", true},
    {"/usr/share/wine/fonts/tahomabd.ttf", true},
    {"/usr/share/wine/fonts/ms_sans_serif.ttf", false},
    {"/usr/share/wine/fonts/courier.ttf", false},
};

// A size of a bitmap face: the character height that form files give (as a negative Height)
// and the pixel height of the strike that draws it.
struct TStrike {
    int characterHeight;
    int cellHeight;
};

struct TFontStandIn {
    const char* name;                             // as form files and the library name it
    std::initializer_list<const char*> families;  // nearest metrics first, then Chinese
    QFont::HintingPreference hinting;
    QFont::StyleStrategy smoothing;
    std::initializer_list<TStrike> strikes;         // a bitmap face: the sizes it has ...
    std::initializer_list<const char*> otherSizes;  // ... and the faces of all other sizes
};

// Every font name of the form files and the library's default font, and the Debian package
// of each stand-in. Chinese characters in a Latin font come from a full-width face, as the
// system's font linking draws them; each first family has one fallback list only (the
// toolkit keeps one per first family). The Song face is drawn at these sizes as the Song face
// the forms were laid out for is, hinted fully in black and white: its strokes take whole
// pixels and its Latin letters the whole-pixel half widths the forms were laid out with
// (7 pixels at 13). The bitmap faces draw the sizes they have, as bitmap fonts do; other
// sizes (the clock's 20 points) come from outlines of the nearest shape.
constexpr auto kSmooth = QFont::PreferAntialias;
constexpr auto kVertical = QFont::PreferVerticalHinting;
// clang-format off
const TFontStandIn kStandIns[] = {
    // form font, its stand-in (from the Debian package named) and Chinese face, hinting, smoothing, [bitmap sizes,
    // the faces of other sizes]
    {"Tahoma",        {"Tahoma", "WenQuanYi Zen Hei"},  /* fonts-wine, fonts-wqy-zenhei */ kVertical, kSmooth, {}, {}},
    {"MS Sans Serif", {"MS Sans Serif", "WenQuanYi Zen Hei"},  /* fonts-wine */ kVertical, kSmooth,
                      {{11, 13}, {13, 16}, {16, 20}}, {"Tahoma", "WenQuanYi Zen Hei"}},
    {"Courier",       {"Courier", "WenQuanYi Zen Hei"},  /* fonts-wine */ kVertical, kSmooth,
                      {{11, 13}}, {"DejaVu Sans Mono", "WenQuanYi Zen Hei"}},
    {"宋体",          {"AR PL SungtiL GB", "WenQuanYi Zen Hei"},  /* fonts-arphic-gbsn00lp */
                      QFont::PreferFullHinting, QFont::NoAntialias, {}, {}},
};
// clang-format on

// Big-endian fields of a font file, and the offset of one of its tables (-1: none).
quint32 Field(const QByteArray& font, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<uchar>(font[at + i]);
    return v;
}
bool Holds(const QByteArray& font, qsizetype at, qsizetype bytes) { return at >= 0 && at + bytes <= font.size(); }
qsizetype TableOf(const QByteArray& font, const char* tag) {
    if (!Holds(font, 0, 12)) return -1;
    const quint32 tables = Field(font, 4, 2);  // 16-byte records after the 12-byte header
    for (quint32 i = 0; i < tables && Holds(font, 12 + 16 * i, 16); ++i) {
        const qsizetype record = 12 + 16 * i;
        if (font.mid(record, 4) == tag) return Field(font, record + 8, 4);
    }
    return -1;
}

// The system the forms were laid out on takes a font's lines from usWinAscent and
// usWinDescent, at every size. The toolkit takes the typographic ones when the font asks for
// them (USE_TYPO_METRICS) and, at sizes with embedded bitmaps, those of the bitmap strike:
// fonts-wine's Tahoma has both, which puts its 8-point lines 2 pixels short (11 for 13) and
// its baseline 2 pixels high, cutting the tops of Chinese characters drawn in it. The loaded
// copy gets the Windows lines for its outlines and for each strike.
QByteArray WithWindowsLineMetrics(QByteArray font) {
    const qsizetype os2 = TableOf(font, "OS/2");
    const qsizetype head = TableOf(font, "head");
    if (!Holds(font, os2, 78) || !Holds(font, head, 20)) return font;
    const double unitsPerEm = Field(font, head + 18, 2);
    const double winAscent = Field(font, os2 + 74, 2);
    const double winDescent = Field(font, os2 + 76, 2);
    if (unitsPerEm <= 0) return font;
    font[os2 + 63] = static_cast<char>(static_cast<uchar>(font[os2 + 63]) & ~0x80u);  // fsSelection
    const qsizetype strikes = TableOf(font, "EBLC");
    if (!Holds(font, strikes, 8)) return font;
    const quint32 count = Field(font, strikes + 4, 4);  // 48-byte size records after the header
    for (quint32 i = 0; i < count && Holds(font, strikes + 8 + 48 * i, 48); ++i) {
        const qsizetype strike = strikes + 8 + 48 * i;
        const double ppem = static_cast<uchar>(font[strike + 45]);
        font[strike + 16] = static_cast<char>(qRound(winAscent * ppem / unitsPerEm));    // hori.ascender
        font[strike + 17] = static_cast<char>(-qRound(winDescent * ppem / unitsPerEm));  // hori.descender
    }
    return font;
}

const TFontStandIn* StandInFor(const AnsiString& name) {
    const auto* it = std::find_if(std::begin(kStandIns), std::end(kStandIns),
                                  [&](const TFontStandIn& s) { return SameText(name, s.name); });
    return it == std::end(kStandIns) ? nullptr : it;
}

}  // namespace

namespace vclqt {

void LoadFontFiles() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (const TFontFile& font : kFontFiles) {
        QFile file(font.path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray data = file.readAll();
        QFontDatabase::addApplicationFontFromData(font.windowsLineMetrics ? WithWindowsLineMetrics(data) : data);
    }
}

QFont FittedFont(const QFont& font, const QString& text, int width) {
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width || width <= 0) return font;
    // Hinted widths shrink about as the stretch does: from the estimate, a few steps down.
    constexpr int kNarrowest = 70;
    QFont condensed = font;
    for (int stretch = std::max(kNarrowest, static_cast<int>(100.0 * width / natural)); stretch >= kNarrowest;
         --stretch) {
        condensed.setStretch(stretch);
        if (QFontMetricsF(condensed).horizontalAdvance(text) <= width) break;
    }
    return condensed;
}

QFont ToQFont(const TFont& font) {
    QFont f;
    const int height = font.GetHeight();
    // Negative heights are character heights (the usual form file value), positive ones cell
    // heights, of which the characters take about four fifths.
    int pixels = std::max(1, height < 0 ? -height : height * 4 / 5);
    auto familiesOf = [](std::initializer_list<const char*> names) {
        QStringList families;
        for (const char* family : names) families << QString::fromUtf8(family);
        return families;
    };
    if (const TFontStandIn* standIn = StandInFor(font.GetName())) {
        f.setFamilies(familiesOf(standIn->families));
        f.setHintingPreference(standIn->hinting);
        f.setStyleStrategy(standIn->smoothing);
        if (standIn->strikes.size() > 0) {
            const auto* strike = std::find_if(standIn->strikes.begin(), standIn->strikes.end(),
                                              [&](const TStrike& s) { return s.characterHeight == pixels; });
            if (strike != standIn->strikes.end()) {
                pixels = strike->cellHeight;
            } else {
                f.setFamilies(familiesOf(standIn->otherSizes));
            }
        }
    } else {
        f.setFamilies({ToQ(font.GetName())});
        f.setHintingPreference(QFont::PreferVerticalHinting);
        f.setStyleStrategy(QFont::PreferAntialias);
    }
    f.setPixelSize(pixels);
    const TFontStyles style = font.GetStyle();
    f.setBold(style.Contains(fsBold));
    f.setItalic(style.Contains(fsItalic));
    f.setUnderline(style.Contains(fsUnderline));
    f.setStrikeOut(style.Contains(fsStrikeOut));
    return f;
}

}  // namespace vclqt
