#pragma once
// Sends test frames through the main window's one sender: each frame is first written into a
// frame area (followed by a 0 that is not sent), then sent; the first that fails ends it.
#include <cstddef>
#include <vector>

#include "test/TestFrames.h"

class TfrmMain;

namespace testmode {

// 0 when every frame was sent, 1 when one failed (the rest are not sent).
int SendTestFrames(TfrmMain& main, unsigned char* area, std::size_t areaSize, const std::vector<TTestFrame>& frames);

template <std::size_t N>
int SendTestFrames(TfrmMain& main, unsigned char (&area)[N], const std::vector<TTestFrame>& frames) {
    return SendTestFrames(main, area, N, frames);
}

}  // namespace testmode
