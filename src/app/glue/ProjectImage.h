// Project files in memory: the console software's project reader and writer
// work on streams over a byte image of the whole file, which the
// application reads from and writes to the disk whole.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/runtime/DataStream.h"
#include "host/core/LDataStream.h"

class LVariData;
class CDataReadProj;
class CDataWriteProj;

// Writes into an image (not owned) at a write position; writing past the end
// extends the image, seeking back and writing patches what is there.  An
// image of InitMapped grows without copying what it holds.  Nothing can be
// read.
class CDataStreamProjectSave : public CDataStreamRW {
public:
    explicit CDataStreamProjectSave(LVariData& image) : mImage(image) {}

    int GetSize() const override;
    int ReadRaw(void* buffer, int n) override;
    int Read(void* buffer, int n) override;
    // False (position unchanged) before the start or past the image's length.
    bool Seek(int position) override;
    bool Skip(int delta) override;
    // Copies at the position and moves past; n, or 0 (nothing written) when
    // the image cannot grow.
    int WriteRaw(const void* buffer, int n) override;

    int GetPosition() const { return mPosition; }

private:
    LVariData& mImage;
    int mPosition = 0;
};

// Reads an image in memory (not owned); nothing can be written.
class CDataStreamProjectLoad : public CDataStream {
public:
    CDataStreamProjectLoad(const void* start, uint32_t size) : mTable(start, size) {}

    bool OpenRead() override { return mTable.Open(); }
    int GetSize() const override { return int(mTable.GetSize()); }
    int ReadRaw(void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override;
    int Write(const void* buffer, int n)
    {
        (void)buffer, (void)n;
        return 0;
    }

private:
    LDataStreamTable mTable;
};

// Reads the whole project from the image, then tells the scene server that
// the current scene changed (-1) and, after a load, selects the project's
// current scene (scene 0 without one); true when the reader succeeded.  An
// empty image is refused unread.  damaged (when given) receives the kinds of
// the libraries whose packs were damaged and were therefore left as they were;
// replaced (when given) the units and sections whose values the file gave in
// a form this program cannot use and that were replaced ("FX2"); duplicated
// (when given) the kinds of the libraries (and the scene memories) whose
// lists held an entry number twice, of which the first entry was loaded;
// damagedParts (when given) what was loaded without its damaged parts
// ("SCENE #005", "FX LIBRARY", "CURRENT MIX": CDataReadProj::GetDamagedParts).
bool LoadProjectImage(const LVariData& image, std::vector<int>* damaged = nullptr,
                      std::vector<std::string>* replaced = nullptr, std::vector<int>* duplicated = nullptr,
                      std::vector<std::string>* damagedParts = nullptr);
// Writes the whole project into the image, which then holds exactly the
// file's bytes, in a block that grew without copying them and holds little
// more (LVariData::InitMapped); true when the writer succeeded.  A failed
// save leaves the image empty.
bool SaveProjectImage(LVariData& image);

// The reader and writer that load and save use: the project-file classes,
// or what a test puts in their place (an empty function: the default again).
using ProjectReaderMaker = std::function<std::unique_ptr<CDataReadProj>(CDataStream* stream)>;
using ProjectWriterMaker = std::function<std::unique_ptr<CDataWriteProj>(CDataStream* stream)>;
void SetProjectFileClasses(ProjectReaderMaker reader, ProjectWriterMaker writer);
