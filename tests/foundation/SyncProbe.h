#pragma once
// Watches the disk syncs and renames of the whole process: the program's own and those of
// libOstrel.so alike, when the executable exports its symbols (ENABLE_EXPORTS), so that the
// library's calls find these before the C library's.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

struct TFileEvent {
    enum Kind { Sync, Rename } kind;
    std::string path;  // the file synced, or the name renamed; absolute
    std::string to;    // the new name of a rename; absolute
    bool operator==(const TFileEvent&) const = default;
};

// The events since the last call, in order.
std::vector<TFileEvent> TakeFileEvents();
// The syncs since the process began.
std::size_t SyncCount();

// Test failure messages name the event.
void PrintTo(const TFileEvent& event, std::ostream* os);
