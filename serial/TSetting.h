#pragma once
// The line settings of a TComm: port, stop bits, data bits, rate, parity. Each write goes
// through its accessor, which refuses new values while the owner's port is open.
#include "serial/CommEnums.h"
#include "vcl/core/Property.h"

class TComm;

class TSetting {
public:
    explicit TSetting(TComm* owner);
    TSetting(const TSetting&) = delete;
    TSetting& operator=(const TSetting&) = delete;

    // True when stored; false, keeping the old value, while the port is open.
    bool ChangePort(_CommPort value);
    bool ChangeStopBit(_StopBit value);
    bool ChangeDataBit(_DataBit value);
    bool ChangeBPS(_BPS value);
    bool ChangeParityBit(_ParityBit value);

    _CommPort GetPort() const { return port_; }
    _StopBit GetStopBit() const { return stopBit_; }
    _DataBit GetDataBit() const { return dataBit_; }
    _BPS GetBPS() const { return bps_; }
    _ParityBit GetParityBit() const { return parityBit_; }
    void SetPort(const _CommPort& v) { ChangePort(v); }
    void SetStopBit(const _StopBit& v) { ChangeStopBit(v); }
    void SetDataBit(const _DataBit& v) { ChangeDataBit(v); }
    void SetBPS(const _BPS& v) { ChangeBPS(v); }
    void SetParityBit(const _ParityBit& v) { ChangeParityBit(v); }

    // Published, in this order.
    Property<TSetting, _CommPort, &TSetting::GetPort, &TSetting::SetPort> Port{this};
    Property<TSetting, _StopBit, &TSetting::GetStopBit, &TSetting::SetStopBit> StopBit{this};
    Property<TSetting, _DataBit, &TSetting::GetDataBit, &TSetting::SetDataBit> DataBit{this};
    Property<TSetting, _BPS, &TSetting::GetBPS, &TSetting::SetBPS> BPS{this};
    Property<TSetting, _ParityBit, &TSetting::GetParityBit, &TSetting::SetParityBit> ParityBit{this};

private:
    void ApplyDefaults();
    bool Closed() const;

    TComm* owner_;
    _CommPort port_ = COM1;
    _StopBit stopBit_ = dbOneBit;
    _DataBit dataBit_ = sbFour;
    _BPS bps_ = B9600;
    _ParityBit parityBit_ = pbNo;
};
