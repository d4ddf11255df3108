// Registration of unit Clock: the palette entry and the class that form files can place.
#include <mutex>

#include "Clock.h"
#include "vcl/core/ComponentPalette.h"
#include "vcl/gui/FormLoader.h"

namespace {

void RegisterClockClass() {
    RegisterEnum<TShapeType>({{"stRectangle", stRectangle},
                              {"stSquare", stSquare},
                              {"stRoundRect", stRoundRect},
                              {"stRoundSquare", stRoundSquare},
                              {"stEllipse", stEllipse},
                              {"stCircle", stCircle}});
    using vcl_detail::Convert;
    // Pen and Brush hand out pointers to objects that the control owns, so the dotted names change
    // these in place instead of assigning a new pen or brush.
    RegisterComponentClass<TClock>("TClock", "TCustomControl")
        .Prop("Shape", &TClock::SetShape)
        .Prop("RunTimer", &TClock::CreateTimer)
        .Custom("Pen.Color", [](TClock& c, const TFormValue& v, TPropertyContext&) { c.Pen()->Color = Convert<TColor>(v); })
        .Custom("Pen.Width", [](TClock& c, const TFormValue& v, TPropertyContext&) { c.Pen()->Width = Convert<int>(v); })
        .Custom("Pen.Style", [](TClock& c, const TFormValue& v, TPropertyContext&) { c.Pen()->Style = Convert<TPenStyle>(v); })
        .Custom("Brush.Color", [](TClock& c, const TFormValue& v, TPropertyContext&) { c.Brush()->Color = Convert<TColor>(v); })
        .Custom("Brush.Style", [](TClock& c, const TFormValue& v, TPropertyContext&) {
            c.Brush()->Style = Convert<TBrushStyle>(v);
        });
}

}  // namespace

namespace Clock {
void Register() {
    // The class is registered once, even when several threads call; if that raises, the flag stays
    // unset and the next call tries again. The palette line below runs on each call, and
    // RegisterComponents skips a name that its page already has.
    static std::once_flag once;
    std::call_once(once, RegisterClockClass);
    RegisterComponents("MyPage", {"TClock"});
}
}  // namespace Clock
