// WAV headers from arbitrary bytes: the header reader over the bytes in
// memory, and the song check over the same bytes as a file of the drive (in
// a private data folder).  Whatever the bytes, both answer and nothing
// crashes, leaks or hangs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/runtime/DataStream.h"
#include "console/project/storage/SongList.h"
#include "support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536) return 0;
    static fuzz::Files folder;
    static const bool drive = setenv("XDG_DATA_HOME", folder.Path("data").c_str(), 1) == 0;
    if (size > 0) {
        CDataStreamTable bytes(data, static_cast<int>(size));
        CFileReadWav reader(&bytes);
        reader.Execute();
    }
    if (!drive) return 0;
    {
        CDiskFile file(CPath("song.wav", true));
        if (!file.OpenWrite() || file.Write(data, static_cast<int>(size)) != static_cast<int>(size)) return 0;
    }
    CFileInfoWav info;
    info.CheckWav(CPath(), "song.wav");
    return 0;
}
