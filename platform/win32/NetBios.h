#pragma once
// The two NetBIOS requests this system makes: reset, and adapter status on LANA 0, which
// here answers with the hardware address of the first network adapter that is not a
// loopback (every call name gets the local adapter's status).
#include <functional>

#include "win32/Seam.h"
#include "win32/Types.h"

constexpr int NCBNAMSZ = 16;
constexpr UCHAR NCBRESET = 0x32;
constexpr UCHAR NCBASTAT = 0x33;

constexpr UCHAR NRC_GOODRET = 0x00;
constexpr UCHAR NRC_BUFLEN = 0x01;
constexpr UCHAR NRC_ILLCMD = 0x03;
constexpr UCHAR NRC_BRIDGE = 0x23;  // no such LANA: no adapter to answer

struct NCB {
    UCHAR ncb_command;
    UCHAR ncb_retcode;
    UCHAR ncb_lsn;
    UCHAR ncb_num;
    UCHAR* ncb_buffer;
    WORD ncb_length;
    UCHAR ncb_callname[NCBNAMSZ];
    UCHAR ncb_name[NCBNAMSZ];
    UCHAR ncb_rto;
    UCHAR ncb_sto;
    void* ncb_post;
    UCHAR ncb_lana_num;
    UCHAR ncb_cmd_cplt;
    UCHAR ncb_reserve[18];
    HANDLE ncb_event;
};

// The head of an adapter status answer; the rest of the buffer is cleared.
struct ADAPTER_STATUS {
    UCHAR adapter_address[6];
};

UCHAR Netbios(NCB* ncb);

namespace win32 {

// Tests answer the requests in place of the adapter, to see the control blocks and to
// choose the answers.
using NetbiosHandler = std::function<UCHAR(NCB& ncb)>;
Seam<UCHAR(NCB& ncb)>& NetbiosSeam();

// The hardware address of the first adapter (lowest interface index) that is not a
// loopback and has a non-zero 6-byte address; false when there is none.
bool FirstAdapterAddress(UCHAR address[6]);

}  // namespace win32
