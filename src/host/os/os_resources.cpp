/*
 * Locates the resource folder by trying an override, then two places relative to the executable,
 * and caches the answer.
 */
#include "host/os/os_resources.h"

#include <cstdlib>
#include <system_error>

#include <filesystem>

namespace os {

namespace {

bool HoldsResources(const std::filesystem::path& dir)
{
    // The error code overload makes a missing or unreadable folder count as false instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(dir / "images", ec);
}

}  // namespace

std::string ExecutableDir()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

std::string FindResourceDir(const char* overrideDir, const std::string& exeDir)
{
    // The override is returned as given, without looking for images/.
    if (overrideDir && *overrideDir) return overrideDir;
    const std::filesystem::path exe(exeDir);
    const std::filesystem::path installed = exe / ".." / "share" / "yubo-editor";
    if (!exeDir.empty()) {
        const std::filesystem::path buildLink = exe / "resources";
        if (HoldsResources(buildLink)) return buildLink.string();
        // Normalising is purely textual: /opt/bin/../share/yubo-editor becomes
        // /opt/share/yubo-editor.
        if (HoldsResources(installed)) return installed.lexically_normal().string();
    }
    return installed.lexically_normal().string();
}

const std::string& ResourceDir()
{
    // Initialised on the first call, so later changes to the variable have no effect.
    static const std::string dir = FindResourceDir(std::getenv(kResourceDirVariable), ExecutableDir());
    return dir;
}

}  // namespace os
