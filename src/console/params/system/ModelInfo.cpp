/*
 * Keeps the console model as four bits inside a word and tells listeners when it is set. SetModel
 * writes the bits and, unless quiet, sends a task packet whose handler walks the server's list.
 * Listeners join the server that exists when they are built, so it must be created before them and
 * destroyed after them.
 */
#include "console/params/system/ModelInfo.h"

#include "console/runtime/RtmTask.h"
#include "console/params/system/SerialPort.h"

CModelInfoServer* gModelInfoServer = nullptr;

CModelInfo::CModelInfo(uint32_t* modelWord) : mModelWordPtr(modelWord ? modelWord : &mModelWord) {}

void CModelInfo::SetModel(int index)
{
    // Index 2 turns the word 0x4000 into 0x2000; bits outside 12-15 stay as they were, and index
    // 17 is stored as 1.
    const uint32_t mask = 0xFu << kModelIndexShift;
    *mModelWordPtr = (*mModelWordPtr & ~mask) | ((static_cast<uint32_t>(index) & 0xF) << kModelIndexShift);
}

const char* CModelInfo::GetModelName() const
{
    switch (GetModelIndex()) {
    case 0: return "Ostra";
    case 1: return "Cendra";
    case 2: return "Belvo";
    case 3: return "Dravo";
    default: return "Velmar";
    }
}

const char* CModelInfo::GetCategoryName() const
{
    return GetModelIndex() == 1 ? "MIXING CONSOLE" : "LIVE MIXING CONSOLE";
}

void CModelInfoServer::SetModel(int index, bool quiet)
{
    CModelInfo::SetModel(index);
    if (quiet)
        return;
    // The packet lives in this stack frame, so the call has to finish before CallViaTask returns.
    ViaTaskPacket<CModelInfoServer> packet(this, &CModelInfoServer::NotifyListenersPacket);
    CallViaTask(nullptr, packet);
}

int CModelInfoServer::NotifyListenersPacket(ViaTaskParam*)
{
    NotifyListeners();
    return 0;
}

void CModelInfoServer::NotifyListeners()
{
    for (CModelInfoListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->OnModelInfoChanged();
}

CModelInfoListener::CModelInfoListener() : mServer(gModelInfoServer)
{
    if (mServer)
        mServer->GetListeners().AddTail(this);
}

CModelInfoListener::~CModelInfoListener()
{
    if (mServer)
        mServer->GetListeners().Remove(this);
}

void CreateModelInfo()
{
    // A second call keeps the existing server, to which listeners may already point.
    if (gModelInfoServer)
        return;
    gModelInfoServer = new CModelInfoServer;
    gSelectedSerialPort = new CSelectedSerialPort;
}

int GetCurrentModelIndex()
{
    return gModelInfoServer ? gModelInfoServer->GetModelIndex() : CModelInfo().GetModelIndex();
}

void DestroyModelInfo()
{
    delete gSelectedSerialPort;
    gSelectedSerialPort = nullptr;
    delete gModelInfoServer;
    gModelInfoServer = nullptr;
}
