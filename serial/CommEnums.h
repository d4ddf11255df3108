#pragma once
// The published enumerations of unit Comm, the port name table and the baud table.
// The enumerators are global names (COM1, B9600, ...), as the component's users write
// them; B9600 and its kin are also macros of <termios.h>, so a file that includes this
// header must not include that one.
#include "vcl/core/AnsiString.h"

enum _CommPort : unsigned char { COM1, COM2, COM3, COM4, COM5, COM6, COM7, COM8, COM9 };
enum _StopBit : unsigned char { dbOneBit, dbOneHalfBit, dbTwoBit };
enum _DataBit : unsigned char { sbFour, sbFive, sbSix, sbSeven, sbEight };
enum _BPS : unsigned char { B9600, B14400, B19200, B38400, B56000, B4800, B2400, B1200, B600, B300, B110, B115200, B128000, B256000, B57600 };
enum _ParityBit : unsigned char { pbNo, pbOdd, pbEven, pbMark, pbSpace };
enum _HandShake : unsigned char { hsNone, hsXonXoff, hsRTS, hsRTSXOnXOff };

// Device names indexed by _CommPort.
extern const AnsiString PortNames[9];

// Rates indexed by _BPS: the enumeration is not in the order of the rates.
constexpr unsigned long BaudTable[15] = {9600, 14400, 19200, 38400, 56000, 4800, 2400, 1200, 600, 300, 110, 115200, 128000, 256000, 57600};

// The enumerators' names in value order, as form files write them.
constexpr const char* CommPortNames[] = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"};
constexpr const char* StopBitNames[] = {"dbOneBit", "dbOneHalfBit", "dbTwoBit"};
constexpr const char* DataBitNames[] = {"sbFour", "sbFive", "sbSix", "sbSeven", "sbEight"};
constexpr const char* BPSNames[] = {"B9600", "B14400", "B19200", "B38400", "B56000", "B4800", "B2400", "B1200",
                                    "B600",  "B300",   "B110",   "B115200", "B128000", "B256000", "B57600"};
constexpr const char* ParityBitNames[] = {"pbNo", "pbOdd", "pbEven", "pbMark", "pbSpace"};
constexpr const char* HandShakeNames[] = {"hsNone", "hsXonXoff", "hsRTS", "hsRTSXOnXOff"};
