#pragma once
// Unit Clock: TClock, a control that draws one of six shapes and, while its window timer
// runs, shows the time of day in its centre, beeping each time the shown text changes.
#include <memory>

#include "vcl/gui/Controls.h"
#include "vcl/gui/Graphics.h"

enum TShapeType : unsigned char { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TClock : public TCustomControl {
public:
    explicit TClock(TComponent* AOwner);
    ~TClock() override;

    TShapeType GetShape() const { return FShape; }
    void SetShape(const TShapeType& value);
    TPen* GetPen() const { return FPen.get(); }
    void SetPen(TPen* const& value);  // copies the given pen
    TBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TBrush* const& value);  // copies the given brush
    int GetRunTimer() const { return RunTimerId; }
    // Starts the window timer `id` (ignored while another runs) or, with 0, stops it.
    void CreateTimer(const int& id);

    Property<TClock, TShapeType, &TClock::GetShape, &TClock::SetShape> Shape{this};
    Property<TClock, TPen*, &TClock::GetPen, &TClock::SetPen> Pen{this};
    Property<TClock, TBrush*, &TClock::GetBrush, &TClock::SetBrush> Brush{this};
    Property<TClock, int, &TClock::GetRunTimer, &TClock::CreateTimer> RunTimer{this};

    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    void StyleChanged(TObject* Sender);
    void TimerProc(TMessage& message);
    void DestroyProc(TMessage& message);
    // Writes TimeText centred on the canvas.
    void WriteTimeText();

    TShapeType FShape = stRectangle;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    AnsiString TimeText;  // the text written last
    int RunTimerId = 0;   // the running window timer, 0 when none runs
};

namespace Clock {
// Puts TClock on the palette page "MyPage" of a form designer; form files can then place it.
void Register();
}  // namespace Clock
