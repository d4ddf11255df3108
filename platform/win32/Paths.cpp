#include "win32/Paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace win32 {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The entry of folder whose name equals name ignoring ASCII case; the lowest in byte
// order when several do, so the answer does not depend on the directory's order.
std::string FindCaseless(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::string();
    std::vector<std::string> matches;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
    }
    closedir(dir);
    if (matches.empty()) return std::string();
    return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

}  // namespace

std::string ResolvePath(std::string_view name) {
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    std::string result(absolute ? 1 : 0, '/');
    bool searching = true;  // once a folder is missing, nothing below it can be matched
    for (const std::string& part : Components(name)) {
        std::string exact = Join(result, part);
        if (searching && part != "." && part != ".." && !Exists(exact)) {
            std::string found = FindCaseless(result, part);
            if (found.empty()) searching = false;
            else exact = Join(result, found);
        }
        result = std::move(exact);
    }
    if (result.empty() && !name.empty()) result.assign(1, '.');
    return result;
}

bool FileExists(std::string_view name) {
    struct stat st;
    return stat(ResolvePath(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace win32
