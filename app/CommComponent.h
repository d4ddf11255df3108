#pragma once
// The serial component as a component of a form file: "object Comm1: TComm" in the main
// window's form makes one of these, which owns the TComm itself (the serial unit knows
// nothing of forms). Its published properties and the three events the program uses are
// read from the form file; the form's field Comm1 is then pointed at Comm.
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
