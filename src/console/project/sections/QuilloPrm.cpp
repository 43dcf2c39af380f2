/*
 * Holds one unit as a complete image in mImage and lets the file sections "SYS " and "MIX " read
 * and write their own byte ranges of it. Import copies bound memory into the image; Export
 * validates the image and copies it back. Clear returns it to a shared default.
 */
#include "console/project/sections/QuilloPrm.h"

#include <cstring>

#include "console/data/library/LibSwapPlan.h"
#include "console/params/id/PrmStorage.h"

namespace {

// The image every record starts from, made once.
const QuilloUnitImage& DefaultImage()
{
    // Built on the first call and kept, so each later Clear is a plain copy with no reset pass.
    static const QuilloUnitImage image = [] {
        QuilloUnitImage made{};
        ProcessQuilloUnitImage(made.mBytes, kPrmOpReset);
        return made;
    }();
    return image;
}

}  // namespace

CDLPJQuilloPrm::CDLPJQuilloPrm(CDLPJPrm* parent)
    : CDLPJPrm(parent, "PIBO"), mSys(this, "SYS ", kQuilloUnitSectionOffset, kQuilloUnitSectionSize),
      mMix(this, "MIX ", 0, kQuilloMemorySize)
{
    // The qualified name makes it plain that this class's own Clear runs; a virtual call would not
    // reach a derived class from a constructor.
    CDLPJQuilloPrm::Clear();
}

void CDLPJQuilloPrm::Clear()
{
    mImage = DefaultImage();
}

void CDLPJQuilloPrm::SwapOrder()
{
    SwapQuilloUnitImage(mImage.mBytes);
}

int CDLPJQuilloPrm::ReadSysChunk(CDataStream* stream)
{
    return ReadListedChild(stream, &mSys, nullptr);
}

int CDLPJQuilloPrm::ReadMixChunk(CDataStream* stream)
{
    return ReadListedChild(stream, &mMix, nullptr);
}

int CDLPJQuilloPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    // "MIX " is read only after "SYS " has succeeded; the first nonzero result is returned.
    if (const int result = ReadSysChunk(chunk); result != 0)
        return result;
    return ReadMixChunk(chunk);
}

bool CDLPJQuilloPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {&mSys, &mMix});
}

int CDLPJQuilloPrm::CSection::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // Reads straight into the owner's image, so a section keeps no copy of its own.
    return ReadFixedBody(chunk, mOwner->mImage.mBytes + mOffset, mSize);
}

bool CDLPJQuilloPrm::CSection::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return WriteFixedBody(chunk, mOwner->mImage.mBytes + mOffset, mSize);
}

void CDLPJConvQuilloPrm::Import()
{
    // Without bound memory the image keeps what it had, at first the defaults.
    if (mBound)
        std::memcpy(mImage.mBytes, mBound, kQuilloImageSize);
}

void CDLPJConvQuilloPrm::Export()
{
    if (!mBound)
        return;
    // Validation comes before the copy, so the bound memory never receives the unchecked values
    // from a file. It changes mImage itself.
    ProcessQuilloUnitImage(mImage.mBytes, kPrmOpValidate);
    std::memcpy(mBound, mImage.mBytes, kQuilloImageSize);
}
