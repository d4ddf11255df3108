/*
 * Draws the chosen shape and, while RunTimerId is not 0, writes the time of day over it. Dispatch
 * hands each timer message to TimerProc, which stores a changed text in TimeText and has
 * WriteTimeText put it on the canvas. Paint draws the shape first and then the same stored text,
 * so a repaint between two ticks keeps the time visible.
 */
#include "Clock.h"

#include <algorithm>

#include "vcl/core/DateTime.h"
#include "win32/System.h"

namespace {
// Ticks come far more often than the text changes, so a new second shows after about 50 ms at most
// when messages flow; TimerProc drops the ticks in between.
constexpr unsigned kTickMs = 50;
constexpr UINT kSimpleBeep = 0xFFFFFFFFu;  // the standard beep, not a sound of the sound scheme
}  // namespace

TClock::TClock(TComponent* AOwner)
    : TCustomControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    Height = 120;
    Width = 180;
    FPen->OnChange = Closure(this, &TClock::StyleChanged);
    FBrush->OnChange = Closure(this, &TClock::StyleChanged);
    FBrush->Style = bsBDiagonal;
}

TClock::~TClock() {
    // The window goes before the members it uses: its timer must not tick into a half-destroyed
    // control.
    DestroyWindow();
    FPen.reset();
    FBrush.reset();
}

void TClock::SetShape(const TShapeType& value) {
    if (FShape == value) return;
    FShape = value;
    Invalidate();
}

void TClock::SetPen(TPen* const& value) {
    if (value) FPen->Assign(*value);
}

void TClock::SetBrush(TBrush* const& value) {
    if (value) FBrush->Assign(*value);
}

// The canvas is given the values of the control's own pen and brush, so each change must be copied
// over before the repaint.
void TClock::StyleChanged(TObject*) {
    Canvas->Pen = *FPen;
    Canvas->Brush = *FBrush;
    Invalidate();
}

void TClock::Paint() {
    const int width = Width;
    const int height = Height;
    // The square, round square and circle use the shorter side and start at the top left: a 180 x
    // 120 control draws them 120 x 120, while the time stays centred on the full width.
    const int m = std::min(width, height);
    switch (FShape) {
        case stRectangle: Canvas->Rectangle(0, 0, width, height); break;
        case stSquare: Canvas->Rectangle(0, 0, m, m); break;
        case stRoundRect: Canvas->RoundRect(0, 0, width, height, width / 4, height / 4); break;
        case stRoundSquare: Canvas->RoundRect(0, 0, m, m, m / 4, m / 4); break;
        case stEllipse: Canvas->Ellipse(0, 0, width, height); break;
        case stCircle: Canvas->Ellipse(0, 0, m, m); break;
    }
    // A repaint would otherwise wipe the time until the text next changes.
    if (RunTimerId != 0 && !TimeText.IsEmpty()) WriteTimeText();
}

void TClock::CreateTimer(const int& id) {
    if (RunTimerId != 0 && id != 0) return;  // a timer must be stopped before another starts
    Canvas->Font->Color = clRed;
    Canvas->Font->Size = 20;
    Canvas->Font->Style = TFontStyles{fsBold};
    const bool wasRunning = RunTimerId != 0;
    if (id != 0)
        SetWindowTimer(static_cast<unsigned>(id), kTickMs);
    else
        KillWindowTimer(static_cast<unsigned>(RunTimerId));
    // Set after the branch above, since stopping needs the old id.
    RunTimerId = id;
    if (id == 0 && wasRunning) Invalidate();  // the time goes with the timer
}

void TClock::TimerProc(TMessage& message) {
    // Skips a tick that was still queued when its timer stopped, or that belongs to another timer.
    if (RunTimerId == 0 || message.WParam != static_cast<unsigned>(RunTimerId)) return;
    const AnsiString text = TimeToStr(Time());
    if (text == TimeText) return;
    MessageBeep(kSimpleBeep);
    FBrush->Style = bsDiagCross;
    TimeText = text;
    WriteTimeText();
}

void TClock::WriteTimeText() {
    const int w = Canvas->TextWidth(TimeText);
    const int h = Canvas->TextHeight(TimeText);
    const int x = Width / 2 - w / 2;
    const int y = Height / 2 - h / 2;
    Canvas->TextRect(Rect(x, y, x + w, y + h), x, y, TimeText);
}

// Stops the timer while the window that owns it still exists.
void TClock::DestroyProc(TMessage&) { KillWindowTimer(static_cast<unsigned>(RunTimerId)); }

void TClock::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_DESTROY: DestroyProc(message); break;
        case WM_TIMER: TimerProc(message); break;
        default: TCustomControl::Dispatch(message); break;
    }
}
