/*
 * Reads and writes the top-level project sections by handing their chunks to child records bound
 * to live buffers: the data block, the scene library, an account buffer or the unit lists. The
 * constructors decide which children exist, and ReadBody and WriteBody then pass over them in file
 * order. Where a section has a wrapper or list of its own, the code here opens it, retries once
 * from a mark when something is not found, and closes it before judging the outcome.
 */
#include "console/project/sections/ProjRootPrm.h"

#include <cstring>

#include "console/data/library/SceneManager.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/UserPrm.h"
#include "console/params/system/VeskInfoPrms.h"

// ---- "MIX " -------------------------------------------------------------------------------------

CDLPJConvProjMixPrm::CDLPJConvProjMixPrm(CDLPJPrm* parent, ProjDataBlock* block, int contents) : CDLPJPrm(parent, "MIX ")
{
    // The children are made by bit: 1 gives the scene, 2 the monitor and meter, 3 all of them.
    // Those not asked for stay null.
    if (contents & kScene) mScene = std::make_unique<CDLPJConvMixScenePrm>(this, block->GetSceneImage());
    if (contents & kSystem) {
        uint8_t* systemPart = reinterpret_cast<uint8_t*>(block->GetSystemPart());
        // The monitor settings lie inside the system part, but the meter settings come from the
        // separate system record.
        mMon = std::make_unique<CDLPJConvMixMonPrm>(this, systemPart + kSystemPartMonOffset);
        mMeter = std::make_unique<CDLPJConvMeterPrm>(this, block->GetSysRecord());
    }
}

int CDLPJConvProjMixPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    // The half this root leaves to the other one is no stray chunk.
    if (!mScene) chunk->NoteKnownTag("SCN ");
    if (!mMon) chunk->NoteKnownTag("MON ");
    if (!mMeter) chunk->NoteKnownTag("METR");
    return ReadChildren(chunk, {mScene.get(), mMon.get(), mMeter.get()});
}

bool CDLPJConvProjMixPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mScene.get(), mMon.get(), mMeter.get()});
}

// ---- "SCN " -------------------------------------------------------------------------------------

CDLPJConvProjScenePrm::CDLPJConvProjScenePrm(CDLPJPrm* parent, ProjDataBlock* block)
    : CDLPJPrm(parent, "SCN "), mGlobal(this, block->GetSysRecord())
{
    // Without a manager, a library or its data, mScenes stays null and the record carries just the
    // global scope.
    CLibManager* scenes = gSceneManager ? gSceneManager->GetLibrary() : nullptr;
    if (scenes && scenes->GetLibData())
        mScenes = std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibScenePrm>>(this, "DATA", scenes);
}

int CDLPJConvProjScenePrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    // Each tag is passed beside its pointer, since a null mScenes could not supply its own.
    return ReadTaggedChildren(chunk, {{mScenes.get(), "DATA"}, {&mGlobal, "GFLT"}});
}

bool CDLPJConvProjScenePrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveTaggedChildren(chunk, {{mScenes.get(), "DATA"}, {&mGlobal, "GFLT"}});
}

// ---- "USER" -------------------------------------------------------------------------------------

CDLPJConvProjUserPrm::CDLPJConvProjUserPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "USER"), mUser(this, mAccount.data())
{
    // mUser was bound to this buffer in the initializer list; the defaults are put in before any
    // file is read.
    CUserPrm::InitAccount(mAccount.data(), 0);  // the administrator account
}

int CDLPJConvProjUserPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    // Only the current account is read; the other wrappers are skipped.
    for (const char* tag : {"ADMN", "GST ", "LCL "}) chunk->NoteKnownTag(tag);
    // Only kDLPJNotFound leads to a second attempt, from the mark. Any other result, success
    // included, leaves the loop in the first round.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CDLPJDataStreamChunk wrapper(chunk, "CUR ");
        int result;
        if (wrapper.OpenRead()) {
            result = ReadChildHere(&mUser, &wrapper);
        } else {
            // A damaged wrapper counts as a stream failure and is not retried; a missing one
            // counts as not found.
            result = wrapper.IsDamaged() ? StreamFailure(&wrapper) : kDLPJNotFound;
            // The outcome is now held in result, so the parent's own is cleared before the next
            // attempt.
            chunk->ClearResult();
        }
        wrapper.Close();
        if (result != kDLPJNotFound) return AcceptResult(result, this) ? 0 : result;
        if (attempt == 0) chunk->RestoreMark();
        else return AcceptResult(result, this) ? 0 : result;
    }
    return 0;
}

bool CDLPJConvProjUserPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    CDLPJDataStreamChunk wrapper(chunk, "CUR ");
    const bool ok = wrapper.OpenWrite() && SaveChild(&mUser, &wrapper);
    // Closed even if opening or saving failed, and before IsOK, so that a failure while closing
    // counts too.
    wrapper.Close();
    return ok && wrapper.IsOK();
}

// ---- "PIBO" -------------------------------------------------------------------------------------

CDLPJConvProjQuilloPrm::CDLPJConvProjQuilloPrm(CDLPJPrm* parent, uint8_t* image)
    : CDLPJPrm(parent, "PIBO"), mUnit(this, image)
{
}

int CDLPJConvProjQuilloPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The list is bound to one unit; the callback has a record for index 0 and null for any other.
    return ReadCountedList(chunk, "DATA", 1, [this](int i) -> CDLPJPrm* { return i == 0 ? &mUnit : nullptr; });
}

bool CDLPJConvProjQuilloPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return WriteCountedList(chunk, "DATA", 1, [this](int i) -> CDLPJPrm* { return i == 0 ? &mUnit : nullptr; });
}

// ---- "Vesk" -------------------------------------------------------------------------------------

CDLPJConvProjVeskPrm::CDLPJConvProjVeskPrm(CDLPJPrm* parent, uint8_t* units, const uint8_t* config)
    : CDLPJPrm(parent, "Vesk"), mUnits(units), mConf(this, config), mPort(this, units)
{
}

int CDLPJConvProjVeskPrm::ReadPorts(CDataStream* stream, const char* tag)
{
    uint16_t count = 0;
    if (!ReadBE16(stream, &count)) return StreamFailure(stream);
    // The buffer holds two unit lists, so a count of 5 still binds only ports 0 and 1. The list
    // reader gets the full count from the file.
    const int n = count < kPortCount ? count : kPortCount;
    CDLPJListReader ports(stream, count);
    for (int port = 0; port < n; ++port) {
        // One record object serves both ports and is bound again for each. With 40-byte lists,
        // port 1 starts at byte 40.
        mPort.Bind(mUnits + port * kVeskInfoSize);
        if (const int result = ports.Read(&mPort, tag); result != 0) return result;
    }
    ports.End();
    return 0;
}

int CDLPJConvProjVeskPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // Reads six bytes ahead to tell the layouts apart: a word and then "PORT" means the older one.
    // Both branches step back those six bytes before the real read.
    uint16_t word = 0;
    if (!ReadBE16(chunk, &word)) return StreamFailure(chunk);
    // In the older layout this word is the count, so zero means there are no port records to read.
    if (word == 0) return 0;
    char tag[4];
    if (!chunk->ReadFull(tag, 4)) return StreamFailure(chunk);
    int result;
    if (std::memcmp(tag, "PORT", 4) == 0) {
        // The older layout: the count, then the port records.
        if (!chunk->Skip(-6)) return StreamFailure(chunk);
        result = ReadPorts(chunk, "PORT");
    } else {
        if (!chunk->Skip(-6)) return StreamFailure(chunk);
        // A nonzero result here ends the read, and the port list is not tried.
        if (const int conf = ReadChildHere(&mConf, chunk); conf != 0) return conf;
        CDLPJDataStreamChunk list(chunk, "PORT");
        if (list.OpenRead()) {
            list.SetMark();
            result = ReadPorts(&list, "INFO");
            // Going back to the mark puts the stream before the count, so ReadPorts starts over
            // with port 0.
            if (result == kDLPJNotFound) {
                list.RestoreMark();
                result = ReadPorts(&list, "INFO");
            }
        } else {
            result = list.IsDamaged() ? StreamFailure(&list) : kDLPJNotFound;
            chunk->ClearResult();
        }
        list.Close();
    }
    return AcceptResult(result, this) ? 0 : result;
}

bool CDLPJConvProjVeskPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    SaveChild(&mConf, chunk);  // its outcome does not matter
    CDLPJDataStreamChunk list(chunk, "PORT");
    // The count is fixed at two. The loop below stops at the first port that cannot be saved.
    bool ok = list.OpenWrite() && WriteBE16(&list, kPortCount);
    for (int port = 0; ok && port < kPortCount; ++port) {
        mPort.Bind(mUnits + port * kVeskInfoSize);
        ok = SaveChild(&mPort, &list, "INFO");
    }
    // The list is closed after a failure as well, and its state is asked for only afterwards.
    list.Close();
    return ok && list.IsOK();
}
