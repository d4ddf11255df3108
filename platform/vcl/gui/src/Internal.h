#pragma once
// Library-private glue between the class library's objects and Qt. Never included by
// public headers.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "vcl/gui/Controls.h"
#include "vcl/gui/Graphics.h"

class TBitBtn;
class TMenu;
class TStatusBar;
class QComboBox;
class QMenuBar;

namespace vclqt {

inline QString ToQ(const AnsiString& s) { return QString::fromUtf8(s.c_str(), s.Length()); }
inline AnsiString FromQ(const QString& s) { return AnsiString(s.toUtf8().toStdString()); }
QColor ToQColor(TColor color);
// A control's own colour for a palette role, while it is enabled; disabled, it shows the
// class library's disabled look instead: grey text on a button-face field.
void SetControlColor(QPalette& palette, QPalette::ColorRole role, const QColor& color);
// The font that draws a class library font: the installed stand-in of its name (Fonts.cpp).
QFont ToQFont(const TFont& font);
// Loads the stand-in fonts that the system's font list does not cover (once).
void LoadFontFiles();
// The font that draws the text within the width: the font itself when the text fits, else
// the font condensed until it does (to 70 % at most). For texts that the program sets in a
// room the form fixes, where no font of the form's metrics makes them fit.
QFont FittedFont(const QFont& font, const QString& text, int width);
// The class library's '&' accelerators shown as plain text ("&&" -> "&").
QString PlainCaption(const AnsiString& caption);

// A window's title: the caption, or none at all when it is empty. Again after the window is
// first shown, as the window system's window is made then.
void ShowTitle(QWidget* window, const QString& title);

// Makes sure the Qt application exists (Application->Initialize when it does not).
void EnsureApplication();

// Which control a widget (or a widget inside it, within one window) belongs to.
void RegisterWidget(QWidget* widget, TControl* control);
void UnregisterWidget(QWidget* widget);
TControl* ControlOf(const QObject* object);

// Runs code called from Qt (an input event, a timer): an exception that escapes goes to
// Application->HandleException, never into Qt.
void Guarded(const std::function<void()>& code);

// Puts the class library's look over the toolkit's style (focus, password echo) once.
void InstallStyle();
// Installs the input dispatcher (keys, mouse, focus) on the Qt application once.
void InstallDispatcher();
// Ends a press of the left button that is still down (synthesised input of the platform
// layer): a release goes to the widget holding the mouse, or the one under the cursor.
void ReleaseLeftButton();
// The dispatcher re-sends an input event to Qt after raising the class library's events;
// while it does, that event (also as it propagates to parents) passes untouched. Other
// events meanwhile (a modal form opened by a click) are dispatched as usual.
class PassThrough {
public:
    explicit PassThrough(const QEvent* event);
    ~PassThrough();
    PassThrough(const PassThrough&) = delete;
    PassThrough& operator=(const PassThrough&) = delete;
    static bool Passing(const QEvent* event);

private:
    const QEvent* previous_;
};


// A status bar panel as it is drawn: its bevel, the clip of its text and the text's rect.
struct TStatusText {
    QRect panel;
    QRect clip;
    QRect textRect;
    QString text;
    QFont font;  // the bar's, condensed when the text is wider than its panel
    int flags;   // Qt's alignment and text flags
    TBevelCut bevel;
};
std::vector<TStatusText> StatusTexts(const TStatusBar& bar, const QSize& size);

// Where a drop-down list box draws the chosen entry (the style's field less the pixel it keeps
// free on either side), and the font it draws that entry's text with.
QRect ComboTextRect(const QComboBox* box);
QFont ComboTextFont(const QComboBox* box, const QString& text);

// Where a glyph button draws its glyph and its caption within its content rect: by its
// Layout, Margin and Spacing (an empty rect for a part it does not have).
struct TGlyphAndCaption {
    QRect glyph;
    QRect caption;
};
TGlyphAndCaption PlaceGlyphAndCaption(const TBitBtn& button, const QRect& content);

// Fills a menu bar from a main menu's items (again after each change of the items).
void BuildMenuBar(TMenu* menu, QMenuBar* bar);
// Opens the menu of the bar whose caption marks the key (Qt::Key_A ...) with '&'; false
// when none does.
bool OpenMenuOfAccessKey(QMenuBar* bar, int qtKey);
// A graphic as a window icon.
QIcon IconOf(const TGraphic* graphic);

}  // namespace vclqt

struct TControlPrivate {
    QPointer<QWidget> widget;
};

// A canvas target: the image drawn on, and what to do after a drawing operation.
struct TCanvasTarget {
    QImage* image = nullptr;
    std::function<void()> changed;
};

struct TGraphicImage {
    QImage image;
};
