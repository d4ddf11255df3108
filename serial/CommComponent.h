#pragma once
// The serial component as a component of a form file: "object Comm1: TComm" in the main
// window's form makes one of these, which owns the TComm itself (TComm knows nothing of
// forms; this part alone needs the visual class library). Its published properties and
// events are read from the form file; the form's field Comm1 is then pointed at Comm.
#include "serial/TComm.h"
#include "vcl/gui/Component.h"

class TCommComponent : public TComponent {
public:
    explicit TCommComponent(TComponent* AOwner) : TComponent(AOwner), Comm(AOwner) {}
    TComm Comm;
};

// Makes "TComm" known to the form loader; safe to call more than once.
void RegisterCommComponentClass();
// The TComm of the form's component of that name, or nullptr.
TComm* FindCommComponent(const TComponent* form, const AnsiString& name);
