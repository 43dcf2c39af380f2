// A private data folder ($XDG_DATA_HOME) for the console's storage while the
// object lives: the drive folder lies below it, and the folder beside it
// ("outside") is where a path that escaped the drive would land.  The former
// value of the variable comes back and the folder goes at the end.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/os/os_disk.h"

namespace test {

class DriveFolder {
public:
    DriveFolder()
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        mHadOld = old != nullptr;
        if (old) mOld = old;
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/yubo-drive-XXXXXX";
        if (mkdtemp(tmpl.data())) mDir = tmpl;
        setenv("XDG_DATA_HOME", mDir.c_str(), 1);
        std::filesystem::create_directories(Outside());
    }
    ~DriveFolder()
    {
        if (mHadOld)
            setenv("XDG_DATA_HOME", mOld.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        std::filesystem::permissions(Root(), std::filesystem::perms::owner_all, ec);
        if (!mDir.empty()) std::filesystem::remove_all(mDir, ec);
    }
    DriveFolder(const DriveFolder&) = delete;
    DriveFolder& operator=(const DriveFolder&) = delete;

    // The data folder, the drive folder and a folder beside them.
    const std::string& Data() const { return mDir; }
    std::string Root() const { return os::DiskRootPath(); }
    std::string Outside() const { return mDir + "/outside"; }
    // The host path of a path of the drive ("a/b").
    std::string Host(const std::string& rel) const { return Root() + "/" + rel; }

    void MakeDirs(const std::string& rel) const { std::filesystem::create_directories(Host(rel)); }
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Host(rel)).parent_path());
        std::ofstream(Host(rel), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& rel, const std::string& text) const
    {
        Write(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Read(const std::string& rel) const
    {
        std::ifstream in(Host(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& rel) const
    {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(Host(rel), ec));
    }
    // Every name in the data folder outside the trees of the drive folder and
    // of the folder beside it (which a test checks itself).
    std::vector<std::string> Strays() const
    {
        std::vector<std::string> found;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(mDir, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string p = it->path().string();
            if (p.rfind(Root(), 0) == 0 || Root().rfind(p, 0) == 0 || p.rfind(Outside(), 0) == 0) continue;
            found.push_back(p.substr(mDir.size()));
        }
        return found;
    }

private:
    std::string mDir;
    std::string mOld;
    bool mHadOld = false;
};

}  // namespace test
