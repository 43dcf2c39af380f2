/*
 * Turns a file system problem into a short reason text and prints at most one line on standard
 * error for each path. The set of paths already printed and its mutex live inside the second
 * function and last for the whole run.
 */
#include "host/runtime/ResourceFaults.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "host/os/os_file.h"

std::string ResourceFileFault(const std::string& path, const std::string& content)
{
    os::PathKind kind = os::PathKind::Other;
    // ENOTDIR counts as missing because a parent in the path that is itself a file means nothing
    // can exist below it.
    if (const int error = os::GetPathKind(path.c_str(), &kind); error != 0)
        return error == ENOENT || error == ENOTDIR ? "missing" : std::string("not readable: ") + std::strerror(error);
    if (kind != os::PathKind::File) return "not a file";
    const int fd = os::FileOpen(path.c_str(), os::kFileRead);
    if (fd < 0) return std::string("not readable: ") + std::strerror(errno);
    os::FileClose(fd);
    return content;
}

bool ReportResourceFault(const std::string& kind, const std::string& path, const std::string& why,
                         const std::string& outcome)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> hold(lock);
    // The path alone is the key, so a later call with the same path but another kind or reason
    // prints nothing.
    if (!reported.insert(path).second) return false;
    std::fprintf(stderr, "%s: %s %s can't be used (%s)%s%s\n", YUBO_DISPLAY_NAME, kind.c_str(), path.c_str(),
                 why.c_str(), outcome.empty() ? "" : "; ", outcome.c_str());
    return true;
}
