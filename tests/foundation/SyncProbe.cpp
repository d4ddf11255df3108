/*
 * Defines fsync, fdatasync, syncfs and rename in front of the C library's, so that each call is
 * noted and then passed on. Syncs are recorded before the real call whatever its result, renames
 * only after success. One mutex guards the event list, which TakeFileEvents empties, and the sync
 * counter, which only grows.
 */
#include "SyncProbe.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

namespace {

std::mutex mutex;
std::vector<TFileEvent> events;
std::size_t syncs = 0;

template <class Fn>
Fn Next(const char* name) {
    // RTLD_NEXT searches only the objects loaded after this one; a plain lookup could find the
    // wrapper itself and recurse without end.
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

std::string PathOf(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no terminating null, so its result sets the string's length; a failure gives
    // an empty path.
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

void Record(TFileEvent event) {
    std::lock_guard lock(mutex);
    if (event.kind == TFileEvent::Sync) ++syncs;
    events.push_back(std::move(event));
}

}  // namespace

std::vector<TFileEvent> TakeFileEvents() {
    std::lock_guard lock(mutex);
    std::vector<TFileEvent> taken;
    taken.swap(events);
    return taken;
}

std::size_t SyncCount() {
    std::lock_guard lock(mutex);
    return syncs;
}

void PrintTo(const TFileEvent& event, std::ostream* os) {
    *os << (event.kind == TFileEvent::Sync ? "sync " : "rename ") << event.path;
    if (event.kind == TFileEvent::Rename) *os << " -> " << event.to;
}

extern "C" int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    Record({TFileEvent::Sync, PathOf(fd), {}});
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    Record({TFileEvent::Sync, PathOf(fd), {}});
    return next(fd);
}

extern "C" int syncfs(int fd) {
    static const auto next = Next<int (*)(int)>("syncfs");
    Record({TFileEvent::Sync, PathOf(fd), {}});
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const int result = next(from, to);
    // absolute works on the name alone, so it is fine that the old one is gone by now.
    if (result == 0) Record({TFileEvent::Rename, std::filesystem::absolute(from), std::filesystem::absolute(to)});
    return result;
}
