/*
 * Connects the form loader to TComm, which knows nothing of forms. Registration publishes the
 * enumerators' names, then gives the loader one small function for each property and event, which
 * converts the form's value and passes it to the TComm inside the component. After a form is
 * loaded, FindCommComponent leads from a component name to that TComm.
 */
#include "serial/CommComponent.h"

#include <mutex>

#include "vcl/gui/FormLoader.h"

namespace {

// A name's index serves as its value, which holds because both come from the same list in
// CommEnums.h and the enumerators count from 0. BPSNames[5] is "B4800", for example, and B4800 is
// 5. N is deduced from the array, so a longer list needs no change here.
template <class E, std::size_t N>
void RegisterNames(const char* const (&names)[N]) {
    std::vector<std::pair<AnsiString, int>> values;
    for (std::size_t i = 0; i < N; ++i) values.emplace_back(names[i], static_cast<int>(i));
    RegisterEnum<E>(std::move(values));
}

void Register() {
    RegisterNames<_CommPort>(CommPortNames);
    RegisterNames<_StopBit>(StopBitNames);
    RegisterNames<_DataBit>(DataBitNames);
    RegisterNames<_BPS>(BPSNames);
    RegisterNames<_ParityBit>(ParityBitNames);
    RegisterNames<_HandShake>(HandShakeNames);
    using C = TCommComponent;
    using vcl_detail::Convert;
    // Form files call the class TComm, although the object made is the wrapper. Left and Top only
    // place its icon in the designer, so they are ignored.
    auto builder = RegisterComponentClass<C>("TComm", "TComponent");
    builder
        .Ignore("Left")
        .Ignore("Top")
        .Custom("Setting.Port", [](C& c, const TFormValue& v, TPropertyContext&) {
            // The line settings go through the Change methods, while most of the flow control
            // values below are plain assignments.
            c.Comm.Setting->ChangePort(Convert<_CommPort>(v));
        })
        .Custom("Setting.StopBit", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.Setting->ChangeStopBit(Convert<_StopBit>(v));
        })
        .Custom("Setting.DataBit", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.Setting->ChangeDataBit(Convert<_DataBit>(v));
        })
        .Custom("Setting.BPS", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.Setting->ChangeBPS(Convert<_BPS>(v));
        })
        .Custom("Setting.ParityBit", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.Setting->ChangeParityBit(Convert<_ParityBit>(v));
        })
        .Custom("FlowCtrl.bReplErrChar", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.FlowCtrl->bReplErrChar = Convert<bool>(v);
        })
        .Custom("FlowCtrl.ReplErrChar", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.FlowCtrl->ReplErrChar = Convert<char>(v);
        })
        .Custom("FlowCtrl.bAbortOnError", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.FlowCtrl->bAbortOnError = Convert<bool>(v);
        })
        .Custom("FlowCtrl.bBinaryTxt", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.FlowCtrl->bBinaryTxt = Convert<bool>(v);
        })
        .Custom("FlowCtrl.bCtsCtrl", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.FlowCtrl->bCtsCtrl = Convert<bool>(v);
        })
        .Custom("FlowCtrl.WriteInterval", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.FlowCtrl->ChangeWriteInterval(Convert<int>(v));
        })
        .Custom("FlowCtrl.Handshake", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.FlowCtrl->ChangeHandshake(Convert<_HandShake>(v));
        })
        .Custom("NoNeedThread", [](C& c, const TFormValue& v, TPropertyContext&) {
            c.Comm.NoNeedThread = Convert<int>(v);
        });
    for (const TCommEventEntry& entry : CommEventTable) {
        // The member pointer is captured by value, because the function runs when a form is
        // loaded, long after this loop. An event added to CommEventTable is bound without any
        // change here.
        builder.Custom(entry.name, [member = entry.member](C& c, const TFormValue& v, TPropertyContext& ctx) {
            // the handler must take the component as its sender
            vcl_detail::BindHandler(c.Comm.*member, v, ctx, "a TComm event");
        });
    }
}

}  // namespace

void RegisterCommComponentClass() {
    static std::once_flag once;
    // Callers on other threads wait until the first registration is complete.
    std::call_once(once, Register);
}

TComm* FindCommComponent(const TComponent* form, const AnsiString& name) {
    auto* component = form->FindComponent<TCommComponent>(name);
    // The result points into the component, so it is valid only as long as the component lives.
    return component ? &component->Comm : nullptr;
}
