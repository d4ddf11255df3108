#include "test/TestFrameSender.h"

#include <cstring>

#include "Main.h"

namespace testmode {

int SendTestFrames(TfrmMain& main, unsigned char* area, std::size_t areaSize, const std::vector<TTestFrame>& frames) {
    for (const TTestFrame& frame : frames) {
        const std::size_t length = static_cast<std::size_t>(frame.length);
        if (length == 0 || length >= areaSize) return 1;  // no room for the frame and its end mark
        std::memcpy(area, frame.bytes, length);
        area[length] = 0;
        if (main.SendAndWait(area, frame.length) != 0) return 1;
    }
    return 0;
}

}  // namespace testmode
