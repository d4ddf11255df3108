#pragma once
// The published enumerations of unit Comm, the port name table and the baud table.
// The enumerators are global names (COM1, B9600, ...), as the component's users write
// them; B9600 and its kin are also macros of <termios.h>, so a file that includes this
// header must not include that one.
//
// Each enumeration is written once, as a list: its enumerators, their names as form files
// write them and, for the rates, the baud table are all made from that list.
#include "vcl/core/AnsiString.h"

#define COMM_PORTS(X) X(COM1) X(COM2) X(COM3) X(COM4) X(COM5) X(COM6) X(COM7) X(COM8) X(COM9)
#define COMM_STOP_BITS(X) X(dbOneBit) X(dbOneHalfBit) X(dbTwoBit)
#define COMM_DATA_BITS(X) X(sbFour) X(sbFive) X(sbSix) X(sbSeven) X(sbEight)
// The rates in the order of the enumeration, which is not the order of the rates.
#define COMM_RATES(X) \
    X(9600) X(14400) X(19200) X(38400) X(56000) X(4800) X(2400) X(1200) X(600) X(300) X(110) X(115200) X(128000) X(256000) X(57600)
#define COMM_PARITY_BITS(X) X(pbNo) X(pbOdd) X(pbEven) X(pbMark) X(pbSpace)
#define COMM_HANDSHAKES(X) X(hsNone) X(hsXonXoff) X(hsRTS) X(hsRTSXOnXOff)

#define COMM_ENUMERATOR(name) name,
#define COMM_NAME(name) #name,
#define COMM_RATE_ENUMERATOR(rate) B##rate,
#define COMM_RATE_NAME(rate) "B" #rate,
#define COMM_RATE_VALUE(rate) rate,

enum _CommPort : unsigned char { COMM_PORTS(COMM_ENUMERATOR) };
enum _StopBit : unsigned char { COMM_STOP_BITS(COMM_ENUMERATOR) };
enum _DataBit : unsigned char { COMM_DATA_BITS(COMM_ENUMERATOR) };
enum _BPS : unsigned char { COMM_RATES(COMM_RATE_ENUMERATOR) };
enum _ParityBit : unsigned char { COMM_PARITY_BITS(COMM_ENUMERATOR) };
enum _HandShake : unsigned char { COMM_HANDSHAKES(COMM_ENUMERATOR) };

// Device names indexed by _CommPort.
extern const AnsiString PortNames[9];

// Rates indexed by _BPS.
constexpr unsigned long BaudTable[] = {COMM_RATES(COMM_RATE_VALUE)};

// The enumerators' names in value order, as form files write them.
constexpr const char* CommPortNames[] = {COMM_PORTS(COMM_NAME)};
constexpr const char* StopBitNames[] = {COMM_STOP_BITS(COMM_NAME)};
constexpr const char* DataBitNames[] = {COMM_DATA_BITS(COMM_NAME)};
constexpr const char* BPSNames[] = {COMM_RATES(COMM_RATE_NAME)};
constexpr const char* ParityBitNames[] = {COMM_PARITY_BITS(COMM_NAME)};
constexpr const char* HandShakeNames[] = {COMM_HANDSHAKES(COMM_NAME)};
