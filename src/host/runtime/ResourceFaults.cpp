#include "host/runtime/ResourceFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

std::string ResourceFileFault(const std::string& path, const std::string& content)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? "missing" : std::string("not readable: ") + std::strerror(errno);
    }
    if (!S_ISREG(st.st_mode)) return "not a file";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("not readable: ") + std::strerror(errno);
    close(fd);
    return content;
}

bool ReportResourceFault(const std::string& kind, const std::string& path, const std::string& why,
                         const std::string& outcome)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> hold(lock);
    if (!reported.insert(path).second) return false;
    std::fprintf(stderr, "%s: %s %s can't be used (%s)%s%s\n", YUBO_DISPLAY_NAME, kind.c_str(), path.c_str(),
                 why.c_str(), outcome.empty() ? "" : "; ", outcome.c_str());
    return true;
}
