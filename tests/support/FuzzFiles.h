// A private folder for the fuzz targets of readers that take a file name:
// each input is written to a file there (in memory under /dev/shm when the
// system has it), and the folder goes when the process ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

class Files {
public:
    Files()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
        std::string tmpl = base + "/yubo-fuzz-XXXXXX";
        if (mkdtemp(tmpl.data())) mDir = tmpl;
    }
    ~Files()
    {
        std::error_code ec;
        if (!mDir.empty()) std::filesystem::remove_all(mDir, ec);
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // The path of `name` in the folder; empty when there is no folder.
    std::string Path(const std::string& name) const { return mDir.empty() ? std::string() : mDir + "/" + name; }
    // Writes the bytes to `name` (after emptying the folder); the path, or empty.
    std::string Write(const std::string& name, const uint8_t* data, size_t size)
    {
        Clear();
        const std::string path = Path(name);
        if (path.empty()) return path;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
        return path;
    }
    // Removes everything in the folder.
    void Clear()
    {
        std::error_code ec;
        if (mDir.empty()) return;
        for (const auto& e : std::filesystem::directory_iterator(mDir, ec)) std::filesystem::remove_all(e.path(), ec);
    }

private:
    std::string mDir;
};

}  // namespace fuzz
