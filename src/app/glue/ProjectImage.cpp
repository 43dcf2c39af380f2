#include "app/glue/ProjectImage.h"

#include <algorithm>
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
    if (position < 0 || uint32_t(position) > mImage.GetLength()) return false;
    mPosition = position;
    return true;
}

bool CDataStreamProjectSave::Skip(int delta)
{
    const long long target = static_cast<long long>(mPosition) + delta;
    if (target < 0 || target > INT_MAX) return false;
    return Seek(int(target));
}

int CDataStreamProjectSave::WriteRaw(const void* buffer, int n)
{
    if (n <= 0 || !buffer) return 0;
    const long long end = static_cast<long long>(mPosition) + n;
    if (end > INT_MAX) return 0;
    try {
        mImage.Reserve(uint32_t(end));
    } catch (const std::bad_alloc&) {
        return 0;  // a short write: the writer fails
    }
    std::memcpy(mImage.GetData() + mPosition, buffer, size_t(n));
    mPosition = int(end);
    if (uint32_t(end) > mImage.GetLength()) mImage.SetLength(uint32_t(end));
    return n;
}

bool CDataStreamProjectBlocks::Seek(int position)
{
    if (position < 0 || position > mLength) return false;
    mPosition = position;
    return true;
}

bool CDataStreamProjectBlocks::Skip(int delta)
{
    const long long target = static_cast<long long>(mPosition) + delta;
    if (target < 0 || target > mLength) return false;
    mPosition = int(target);
    return true;
}

int CDataStreamProjectBlocks::WriteRaw(const void* buffer, int n)
{
    if (n <= 0 || !buffer) return 0;
    if (static_cast<long long>(mPosition) + n > INT_MAX) return 0;
    const auto at = static_cast<uint32_t>(mPosition);
    if (const uint32_t within = at % kBlockSize;
        within + uint32_t(n) <= kBlockSize && at / kBlockSize < mBlocks.size()) {
        // Inside a block that is there: most writes are a few bytes.
        std::memcpy(mBlocks[at / kBlockSize].get() + within, buffer, size_t(n));
        mPosition += n;
        mLength = std::max(mLength, mPosition);
        return n;
    }
    const auto* from = static_cast<const uint8_t*>(buffer);
    int left = n;
    while (left > 0) {
        const size_t block = size_t(mPosition) / kBlockSize;
        const int within = mPosition % kBlockSize;
        if (block == mBlocks.size()) {
            try {
                mBlocks.emplace_back(new uint8_t[kBlockSize]);
            } catch (const std::bad_alloc&) {
                return 0;  // a short write: the writer fails
            }
        }
        const int part = std::min(left, kBlockSize - within);
        std::memcpy(mBlocks[block].get() + within, from, size_t(part));
        from += part;
        left -= part;
        mPosition += part;
    }
    mLength = std::max(mLength, mPosition);
    return n;
}

bool CDataStreamProjectBlocks::MoveTo(LVariData& image)
{
    LVariData whole;
    try {
        // The last block cut to what it holds first: no slack beside the image.
        if (const int used = mLength % kBlockSize; used != 0 && !mBlocks.empty()) {
            std::unique_ptr<uint8_t[]> last(new uint8_t[size_t(used)]);
            std::memcpy(last.get(), mBlocks.back().get(), size_t(used));
            mBlocks.back() = std::move(last);
        }
        whole.Init(uint32_t(mLength));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t block = 0; block < mBlocks.size(); ++block) {
        const int at = int(block) * kBlockSize;
        whole.AppendBytes(mBlocks[block].get(), uint32_t(std::min(kBlockSize, mLength - at)));
        mBlocks[block].reset();
    }
    mBlocks.clear();
    mLength = mPosition = 0;
    image = std::move(whole);
    return true;
}

// ---- loading ---------------------------------------------------------------------------------------

int CDataStreamProjectLoad::ReadRaw(void* buffer, int n)
{
    if (n <= 0 || !buffer) return 0;
    return int(mTable.Read(buffer, uint32_t(n)));
}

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

bool LoadProjectImage(const LVariData& image, std::vector<int>* damaged, std::vector<std::string>* replaced)
{
    if (damaged) damaged->clear();
    if (replaced) replaced->clear();
    ClearReplacedValues();
    // A table stream of size 0 has no bound: nothing is read from an empty image.
    if (image.GetLength() == 0) return false;
    CDataStreamProjectLoad stream(image.GetData(), image.GetLength());
    std::unique_ptr<CDataReadProj> reader =
        gReaderMaker ? gReaderMaker(&stream) : std::make_unique<CDataReadProj>(&stream);
    const int result = reader ? reader->Execute() : -1;
    if (result == 0 && damaged) *damaged = reader->GetDamagedLibraries();
    if (result == 0 && replaced) *replaced = GetReplacedValues();
    // A loaded project shows its current scene selected, as when it was saved.
    if (result == 0 && gSceneManager) gSceneManager->SelectLoadedScene();
    NotifyCurrentSceneChanged(-1);
    return result == 0;
}

bool SaveProjectImage(LVariData& image)
{
    CDataStreamProjectBlocks stream;
    std::unique_ptr<CDataWriteProj> writer =
        gWriterMaker ? gWriterMaker(&stream) : std::make_unique<CDataWriteProj>(&stream);
    if (!writer || writer->Execute() != 0) return false;
    writer.reset();
    return stream.MoveTo(image);
}
