/*
 * Runs the console's project reader and writer on streams over a byte image in memory. Saving
 * starts from an empty mapped image, lets the writer extend or patch it at a moving position, and
 * trims it at the end. Loading reads the image through a table stream and then collects the
 * reader's reports. Both clear the results of an earlier run first, so a failure leaves none of
 * them behind.
 */
#include "app/glue/ProjectImage.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "host/core/LVariData.h"
#include "console/project/DataProj.h"
#include "console/project/ReplacedValues.h"

// ---- saving ----------------------------------------------------------------------------------------

int CDataStreamProjectSave::GetSize() const { return int(mImage.GetLength()); }

int CDataStreamProjectSave::ReadRaw(void*, int) { return 0; }

int CDataStreamProjectSave::Read(void*, int) { return 0; }

bool CDataStreamProjectSave::Seek(int position)
{
    // The length itself is a valid position, as the next write appends there: in an image of 100
    // bytes 100 is accepted and 101 refused.
    if (position < 0 || uint32_t(position) > mImage.GetLength()) return false;
    mPosition = position;
    return true;
}

bool CDataStreamProjectSave::Skip(int delta)
{
    // Added in 64 bits, as a large delta could overflow int; Seek then checks the target against
    // the length.
    const long long target = static_cast<long long>(mPosition) + delta;
    if (target < 0 || target > INT_MAX) return false;
    return Seek(int(target));
}

int CDataStreamProjectSave::WriteRaw(const void* buffer, int n)
{
    if (n <= 0 || !buffer) return 0;
    // With 100 bytes held, writing 20 at position 90 ends at 110: ten bytes are replaced and ten
    // added. Writing 4 at position 10 ends at 14 and leaves the length at 100.
    const long long end = static_cast<long long>(mPosition) + n;
    if (end > INT_MAX) return 0;
    // Room is made before the copy, and length and position change after it, so a failed Reserve
    // leaves both as they were.
    if (uint32_t(end) > mImage.GetBufSize()) {
        try {
            mImage.Reserve(uint32_t(end));
        } catch (const std::bad_alloc&) {
            return 0;  // a short write: the writer fails
        }
    }
    std::memcpy(mImage.GetData() + mPosition, buffer, size_t(n));
    mPosition = int(end);
    if (uint32_t(end) > mImage.GetLength()) mImage.SetLength(uint32_t(end));
    return n;
}

// ---- loading ---------------------------------------------------------------------------------------

int CDataStreamProjectLoad::ReadRaw(void* buffer, int n)
{
    if (n <= 0 || !buffer) return 0;
    return int(mTable.Read(buffer, uint32_t(n)));
}

// A negative position is refused before the cast, which would turn -1 into 4294967295.
bool CDataStreamProjectLoad::Seek(int position) { return position >= 0 && mTable.Seek(uint32_t(position)); }

bool CDataStreamProjectLoad::Skip(int delta)
{
    const long long target = static_cast<long long>(mTable.GetPosition()) + delta;
    if (target < 0 || target > INT_MAX) return false;
    return mTable.Seek(uint32_t(target));
}

// ---- the project's image ---------------------------------------------------------------------------

namespace {

ProjectReaderMaker gReaderMaker;
ProjectWriterMaker gWriterMaker;

}  // namespace

void SetProjectFileClasses(ProjectReaderMaker reader, ProjectWriterMaker writer)
{
    gReaderMaker = std::move(reader);
    gWriterMaker = std::move(writer);
}

bool LoadProjectImage(const LVariData& image, std::vector<int>* damaged, std::vector<std::string>* replaced,
                      std::vector<int>* duplicated, std::vector<std::string>* damagedParts)
{
    if (damaged) damaged->clear();
    if (replaced) replaced->clear();
    if (duplicated) duplicated->clear();
    if (damagedParts) damagedParts->clear();
    // These values are kept outside the reader, so those of an earlier load would otherwise be
    // reported again for this one.
    ClearReplacedValues();
    // A table stream of size 0 has no bound: nothing is read from an empty image.
    if (image.GetLength() == 0) return false;
    CDataStreamProjectLoad stream(image.GetData(), image.GetLength());
    std::unique_ptr<CDataReadProj> reader =
        gReaderMaker ? gReaderMaker(&stream) : std::make_unique<CDataReadProj>(&stream);
    // A maker that returns no reader counts as a failed load.
    const int result = reader ? reader->Execute() : -1;
    // The reports are copied only after success; after a failure the caller's lists stay empty.
    if (result == 0 && damaged) *damaged = reader->GetDamagedLibraries();
    if (result == 0 && duplicated) *duplicated = reader->GetDuplicatedLibraries();
    if (result == 0 && damagedParts) *damagedParts = reader->GetDamagedParts();
    if (result == 0 && replaced) *replaced = GetReplacedValues();
    // A loaded project shows its current scene selected, as when it was saved.
    if (result == 0 && gSceneManager) gSceneManager->SelectLoadedScene();
    // Sent whether or not the reader succeeded; after a success the loaded scene has already been
    // selected.
    NotifyCurrentSceneChanged(-1);
    return result == 0;
}

bool SaveProjectImage(LVariData& image)
{
    try {
        image.InitMapped(0);
    } catch (const std::bad_alloc&) {
        image.Clear();
        return false;
    }
    CDataStreamProjectSave stream(image);
    std::unique_ptr<CDataWriteProj> writer =
        gWriterMaker ? gWriterMaker(&stream) : std::make_unique<CDataWriteProj>(&stream);
    // A failed writer may leave part of a file in the image, so the image is emptied rather than
    // handed back.
    if (!writer || writer->Execute() != 0) {
        image.Clear();
        return false;
    }
    image.Fit();
    return true;
}
