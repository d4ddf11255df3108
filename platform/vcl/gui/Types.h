/*
 * Defines the plain values that controls, forms and event handlers pass to each other. Flag groups
 * such as the shift state, font styles and border icons are enumerations wrapped in TSet, which
 * keeps one bit per enumerator in a 32-bit word. Apart from the shift state's, the enumerations
 * are unscoped and share one scope, so an enumerator name can be used only once among them. Key
 * codes and the modal results up to mrNo carry the Windows numbers, and the message box code
 * relies on that match.
 */
#pragma once
// Value types of the visual class library: colours, key codes, shift states, modal results,
// alignment and the small enumerations the forms use. No Qt in here.
#include <cstdint>
#include <initializer_list>

#include "vcl/core/AnsiString.h"

using WORD = std::uint16_t;  // the same alias as platform/win32's

// A small set of enumeration values, as the class library's Set<> (values 0..31).
template <class E>
class TSet {
public:
    TSet() = default;
    // Repeats and order do not matter, since a value listed twice sets the same bit: {fsBold,
    // fsUnderline} gives 1 | 4 = 5.
    TSet(std::initializer_list<E> values) {
        for (E v : values) bits_ |= Bit(v);
    }
    // Changes the set in place and returns it, so calls chain as in s << fsBold << fsItalic.
    // Adding a value that is already there changes nothing.
    TSet& operator<<(E v) { bits_ |= Bit(v); return *this; }
    // Clears only the bit of v through the inverted mask; removing an absent value changes
    // nothing.
    TSet& operator>>(E v) { bits_ &= ~Bit(v); return *this; }
    bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
    bool Empty() const { return bits_ == 0; }
    void Clear() { bits_ = 0; }
    std::uint32_t Bits() const { return bits_; }
    // Takes the word as it is, without checking that each bit belongs to an enumerator. Together
    // with Bits() it carries a set through an integer.
    static TSet FromBits(std::uint32_t bits) { TSet s; s.bits_ = bits; return s; }
    friend bool operator==(const TSet& a, const TSet& b) { return a.bits_ == b.bits_; }
    friend bool operator!=(const TSet& a, const TSet& b) { return a.bits_ != b.bits_; }
    // Union. The left operand is taken by value, so the result is built in that copy and the
    // caller's set stays as it was.
    friend TSet operator+(TSet a, const TSet& b) { a.bits_ |= b.bits_; return a; }
    // Intersection: {ssShift, ssCtrl} * {ssCtrl, ssLeft} is 0x05 & 0x0C = 0x04, which leaves
    // ssCtrl.
    friend TSet operator*(TSet a, const TSet& b) { a.bits_ &= b.bits_; return a; }

private:
    // The enumerator's number is its bit position, so reordering an enumeration changes what bits
    // saved through Bits() mean. A value of 32 or more would shift past the word, which C++ leaves
    // undefined.
    static std::uint32_t Bit(E v) { return 1u << static_cast<unsigned>(v); }
    std::uint32_t bits_ = 0;
};

// Colours: 0x00BBGGRR like the class library; system colours have the high byte set.
enum TColor : std::int32_t {};
// Red sits in the low byte and blue in the third, so clNavy, a half-strength blue, is 0x800000
// here and 0x000080 once it is in the 0x00RRGGBB order.
constexpr TColor clBlack = TColor(0x000000);
constexpr TColor clMaroon = TColor(0x000080);
constexpr TColor clGreen = TColor(0x008000);
constexpr TColor clOlive = TColor(0x008080);
constexpr TColor clNavy = TColor(0x800000);
constexpr TColor clPurple = TColor(0x800080);
constexpr TColor clTeal = TColor(0x808000);
constexpr TColor clGray = TColor(0x808080);
constexpr TColor clSilver = TColor(0xC0C0C0);
constexpr TColor clRed = TColor(0x0000FF);
constexpr TColor clLime = TColor(0x00FF00);
constexpr TColor clYellow = TColor(0x00FFFF);
constexpr TColor clBlue = TColor(0xFF0000);
constexpr TColor clFuchsia = TColor(0xFF00FF);
constexpr TColor clAqua = TColor(0xFFFF00);
constexpr TColor clWhite = TColor(0xFFFFFF);
// clNone and clDefault are markers: they lie above 0xFFFFFF and lack the 0xFF high byte of the
// system colours, so they equal no plain colour and no system colour.
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);
// The low byte is the Windows system colour index: clBtnFace, 0xFF00000F, is index 15. TColor is a
// signed 32-bit type, so these values are negative as numbers (clScrollBar is -16777216), which
// matters when colours are compared with < or shifted.
constexpr TColor clScrollBar = TColor(0xFF000000);
constexpr TColor clBackground = TColor(0xFF000001);
constexpr TColor clActiveCaption = TColor(0xFF000002);
constexpr TColor clInactiveCaption = TColor(0xFF000003);
constexpr TColor clMenu = TColor(0xFF000004);
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clWindowFrame = TColor(0xFF000006);
constexpr TColor clMenuText = TColor(0xFF000007);
constexpr TColor clWindowText = TColor(0xFF000008);
constexpr TColor clCaptionText = TColor(0xFF000009);
constexpr TColor clActiveBorder = TColor(0xFF00000A);
constexpr TColor clInactiveBorder = TColor(0xFF00000B);
constexpr TColor clAppWorkSpace = TColor(0xFF00000C);
constexpr TColor clHighlight = TColor(0xFF00000D);
constexpr TColor clHighlightText = TColor(0xFF00000E);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clBtnShadow = TColor(0xFF000010);
constexpr TColor clGrayText = TColor(0xFF000011);
constexpr TColor clBtnText = TColor(0xFF000012);
constexpr TColor clInactiveCaptionText = TColor(0xFF000013);
constexpr TColor clBtnHighlight = TColor(0xFF000014);
constexpr TColor cl3DDkShadow = TColor(0xFF000015);
constexpr TColor cl3DLight = TColor(0xFF000016);
constexpr TColor clInfoText = TColor(0xFF000017);
constexpr TColor clInfoBk = TColor(0xFF000018);

// The colour as 0x00RRGGBB for drawing (system colours resolved to their usual values).
std::uint32_t ColorToRGB(TColor color);

// Shift state of key and mouse events.
enum class TShiftStateValue { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateValue>;
// The enumeration is scoped, so these constants are what makes the bare names usable.
// TShiftState{ssShift, ssCtrl} sets bits 0 and 2, which is 0x05.
constexpr TShiftStateValue ssShift = TShiftStateValue::ssShift;
constexpr TShiftStateValue ssAlt = TShiftStateValue::ssAlt;
constexpr TShiftStateValue ssCtrl = TShiftStateValue::ssCtrl;
constexpr TShiftStateValue ssLeft = TShiftStateValue::ssLeft;
constexpr TShiftStateValue ssRight = TShiftStateValue::ssRight;
constexpr TShiftStateValue ssMiddle = TShiftStateValue::ssMiddle;
constexpr TShiftStateValue ssDouble = TShiftStateValue::ssDouble;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Virtual key codes (the Windows values; letters and digits are their upper-case ASCII codes).
constexpr WORD VK_LBUTTON = 0x01;
constexpr WORD VK_RBUTTON = 0x02;
constexpr WORD VK_CANCEL = 0x03;
constexpr WORD VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_CLEAR = 0x0C;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
// VK_MENU is the Alt key.
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_PAUSE = 0x13;
constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
// VK_PRIOR and VK_NEXT are Page Up and Page Down.
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_SELECT = 0x29;
constexpr WORD VK_PRINT = 0x2A;
constexpr WORD VK_EXECUTE = 0x2B;
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_HELP = 0x2F;
constexpr WORD VK_LWIN = 0x5B;
constexpr WORD VK_RWIN = 0x5C;
constexpr WORD VK_APPS = 0x5D;
// The keypad digits are consecutive, so digit n is VK_NUMPAD0 + n. They differ from the digits of
// the main row: 5 is 0x65 here and 0x35 there.
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_NUMPAD1 = 0x61;
constexpr WORD VK_NUMPAD2 = 0x62;
constexpr WORD VK_NUMPAD3 = 0x63;
constexpr WORD VK_NUMPAD4 = 0x64;
constexpr WORD VK_NUMPAD5 = 0x65;
constexpr WORD VK_NUMPAD6 = 0x66;
constexpr WORD VK_NUMPAD7 = 0x67;
constexpr WORD VK_NUMPAD8 = 0x68;
constexpr WORD VK_NUMPAD9 = 0x69;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SEPARATOR = 0x6C;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
// The function keys are consecutive too: Fn is VK_F1 + n - 1, so F5 is 0x70 + 4 = 0x74.
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F2 = 0x71;
constexpr WORD VK_F3 = 0x72;
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F5 = 0x74;
constexpr WORD VK_F6 = 0x75;
constexpr WORD VK_F7 = 0x76;
constexpr WORD VK_F8 = 0x77;
constexpr WORD VK_F9 = 0x78;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F11 = 0x7A;
constexpr WORD VK_F12 = 0x7B;
constexpr WORD VK_NUMLOCK = 0x90;
constexpr WORD VK_SCROLL = 0x91;

// Modal results.
using TModalResult = int;
// Zero means that no answer was given. Buttons of kind bkHelp and bkClose carry it, as they stand
// for no answer of their own.
constexpr TModalResult mrNone = 0;
// The values 1 to 7 equal IDOK to IDNO of Windows, which lets TApplication::MessageBox return the
// dialog's result without a translation. Renumbering them would break callers that compare with
// IDYES and its like.
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
// The order is free as far as the button's table goes, because that is searched by value. bkCustom
// has no entry there, so choosing it leaves the caption and modal result as they were.
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
// Left and right lay out glyph and caption along the button's width, top and bottom along its
// height; right and bottom mirror the computed positions.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
enum TUDBtnType { btNext, btPrev };
enum TUpDownDirection { updNone, updUp, updDown };
enum TUDOrientation { udHorizontal, udVertical };
enum TUDAlignButton { udLeft, udRight };
enum TStatusPanelStyle { psText, psOwnerDraw };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// Shares the bs prefix with TFormBorderStyle. Both are unscoped, so a new name here must not
// repeat one from there.
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TPenMode { pmCopy, pmNotXor, pmXor, pmNot };

using TCursor = int;
// TScreen::SetCursor takes this value to mean that no override cursor is set.
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;

// Menu short cuts: virtual key code in the low byte, scShift/scCtrl/scAlt above it.
using TShortCut = WORD;
// The modifiers are single bits above the key byte, so they combine by OR: Ctrl+S is 0x4000 | 0x53
// = 0x4053, and Shift+Ctrl+F5 is 0x6074.
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
// Also what TextToShortCut gives for text it does not understand, so the two cases cannot be told
// apart by the value.
constexpr TShortCut scNone = 0;
TShortCut ShortCut(WORD key, TShiftState shift);
AnsiString ShortCutToText(TShortCut shortCut);
TShortCut TextToShortCut(const AnsiString& text);  // "Ctrl+S", "F11"; 0 when not understood

struct TPoint {
    int x = 0;
    int y = 0;
};
inline TPoint Point(int x, int y) { return TPoint{x, y}; }

// Right and Bottom lie one past the last pixel, so the sizes are plain differences: Rect(10, 5,
// 30, 25) is 20 by 20. Nothing orders the edges, and swapped ones give a negative size.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
