/*
 * Reads and writes the writer's name and version, and uses them to decide whether a missing record
 * matters. Export compares the loaded name with the model name and sets two flags; AcceptResult
 * depends on those flags and on the loaded version, so the INFO record has to be loaded and
 * exported before other records are judged.
 */
#include "console/project/format/DLPJInfoPrm.h"

#include <algorithm>
#include <cstring>

#include "console/params/system/ModelInfo.h"

namespace {
constexpr int kMaxNameLength = 255;
// The model information keeps no revision of its own software; files carry 0.
constexpr uint16_t kModelRevision = 0;
}  // namespace

CDLPJInfoPrm::CDLPJInfoPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "INFO") {}

void CDLPJInfoPrm::Clear()
{
    std::fill(mName.begin(), mName.end(), ' ');
    mBlock = SBlock{};
}

void CDLPJInfoPrm::SwapOrder()
{
    SwapField(mBlock.mVersion);
    SwapField(mBlock.mRevision);
}

int CDLPJInfoPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint8_t length = 0;
    if (!chunk->ReadFull(&length, 1))
        return StreamFailure(chunk);
    // A length of 0 leaves mName as it was.
    if (length != 0) {
        mName.assign(length, ' ');
        if (!chunk->ReadFull(mName.data(), length))
            return StreamFailure(chunk);
    }
    const int left = chunk->GetSize() - chunk->GetPosition();
    // A short body fills the leading bytes only: with 2 bytes left the version is read and the
    // revision keeps its value. With none left the read still succeeds.
    const int n = std::min(left, static_cast<int>(sizeof mBlock));
    if (n <= 0 || chunk->ReadFull(&mBlock, n))
        return 0;
    return StreamFailure(chunk);
}

bool CDLPJInfoPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    // The length is stored in one byte, so a longer name is cut to 255 characters.
    const auto length = static_cast<uint8_t>(std::min(mName.size(), static_cast<std::size_t>(kMaxNameLength)));
    return chunk->WriteFull(&length, 1) && chunk->WriteFull(mName.data(), length) &&
           chunk->WriteFull(&mBlock, sizeof mBlock);
}

// ---------------------------------------------------------------------------

CDLPJConvInfoPrm::CDLPJConvInfoPrm(const CModelInfo* model) : CDLPJInfoPrm(nullptr), mModel(model) {}

const CModelInfo* CDLPJConvInfoPrm::Model() const
{
    if (mModel)
        return mModel;
    if (gModelInfoServer)
        return gModelInfoServer;
    static const CModelInfo kStartModel;
    return &kStartModel;
}

void CDLPJConvInfoPrm::Import()
{
    const CModelInfo* model = Model();
    mName = std::string(model->GetModelName()) + kDLPJOwnWriterSuffix;
    mBlock.mVersion = model->mVersion;
    mBlock.mRevision = kModelRevision;
}

void CDLPJConvInfoPrm::Export()
{
    const std::string model = Model()->GetModelName();
    mConsoleWriter = mOwnWriter = false;
    if (mName == model) {
        mConsoleWriter = true;
    } else if (mName == model + kDLPJOwnWriterSuffix) {
        mConsoleWriter = true;
        mOwnWriter = true;
    }
}

bool CDLPJConvInfoPrm::AcceptResult(int result, CDLPJPrm* record)
{
    // "Not found" survives only for a file the console itself wrote, and only when the record is
    // required for that version or no record is given. Other results pass through unchanged.
    if (result == kDLPJNotFound &&
        ((record && !record->IsRequired(mBlock.mVersion, static_cast<int16_t>(mBlock.mRevision))) || mOwnWriter ||
         !mConsoleWriter))
        result = 0;
    return CDLPJPrm::AcceptResult(result, record);
}
