/*
 * Holds the line settings that InitComm and OpenPort read. The setters share one rule: a value is
 * stored while the port is closed, otherwise the old one stays and the result is false.
 */
#include "serial/TSetting.h"

#include "serial/TComm.h"

TSetting::TSetting(TComm* owner) : owner_(owner) { ApplyDefaults(); }

void TSetting::ApplyDefaults() {
    ChangePort(COM1);
    ChangeStopBit(dbOneBit);
    ChangeDataBit(sbEight);
    ChangeBPS(B9600);
    ChangeParityBit(pbNo);
}

// No owner counts as closed, so the constructor's defaults are stored.
bool TSetting::Closed() const { return !owner_ || !owner_->bPortOpen; }

namespace {
template <class T>
bool StoreWhen(bool allowed, T& field, T value) {
    if (allowed) field = value;
    return allowed;
}
}  // namespace

bool TSetting::ChangePort(_CommPort value) { return StoreWhen(Closed(), port_, value); }
bool TSetting::ChangeStopBit(_StopBit value) { return StoreWhen(Closed(), stopBit_, value); }
bool TSetting::ChangeDataBit(_DataBit value) { return StoreWhen(Closed(), dataBit_, value); }
bool TSetting::ChangeBPS(_BPS value) { return StoreWhen(Closed(), bps_, value); }
bool TSetting::ChangeParityBit(_ParityBit value) { return StoreWhen(Closed(), parityBit_, value); }
