/*
 * Keeps one selected unit each for the effects, the GEQs and the external inserts, and turns units
 * into parameter ids. Each server is a function-local static; Select checks the unit, stores it
 * and then, unless quiet, walks the listener list, so callbacks already read the new unit from the
 * server. Effect ids go through GetFxPrmId, which reads the dual link from the current scene each
 * time, while GEQ ids are built directly. The functions that take a reference split its id and
 * pass the unit to Select.
 */
#include "console/params/target/FxTarget.h"

#include <cstdio>
#include <cstring>

#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/PrmRW.h"
#include "console/params/store/SceneRW.h"
#include "console/params/id/PrmNames.h"

namespace {

template <class T>
void NotifyAll(CObjAnchor<T>& list, void (T::*call)())
{
    for (T* l = list.GetFirst(); l; l = list.GetNext())
        (l->*call)();
}

// Selects unit 0..3 of a server that has no sub-selection; false for another
// unit or the one already held.
template <class Server>
bool SelectUnit(Server& server, int8_t& held, int unit, bool quiet)
{
    if (unit < 0 || unit > 3 || unit == held)
        return false;
    held = static_cast<int8_t>(unit);
    if (!quiet)
        server.NotifyListeners();
    return true;
}

// Without a current scene a parameter reads as 0, so a dual link counts as off and a GEQ name
// comes out empty.
int ReadCurrent(PrmId id)
{
    return gCurSceneRW ? gCurSceneRW->Get(id) : 0;
}

// Reads 12 name characters (subs 11 down to 0) and cuts the trailing blanks.
template <class IdOf>
void ReadName(char* buffer, IdOf idOf)
{
    for (int s = 11; s >= 0; --s)
        buffer[s] = static_cast<char>(ReadCurrent(idOf(s)));
    buffer[12] = '\0';
    // Stops at the first real character from the end, so blanks inside a name stay: "HALL 2" keeps
    // its blank, while twelve blanks leave an empty string.
    for (int s = 11; s >= 0 && (buffer[s] == ' ' || buffer[s] == '\0'); --s)
        buffer[s] = '\0';
}

}  // namespace

bool CTargetFxServer::Select(int unit, int sub, bool quiet)
{
    if (unit < 0 || unit > 3)
        return false;
    // Unit and sub are compared together, so the same unit with another sub still counts as a
    // change.
    if (unit == mUnit && sub == mSub)
        return false;
    mUnit = static_cast<int8_t>(unit);
    mSub = static_cast<int8_t>(sub);
    if (!quiet)
        NotifyListeners();
    return true;
}

PrmId CTargetFxServer::GetPrmId(int prm, int sub) { return GetFxPrmId(mUnit, prm, sub); }
PrmId CTargetFxServer::GetLinkPrmId() { return ScenePrm(kPrmBlockFx, mUnit, kFxPrmDualLink); }
int CTargetFxServer::GetAlgorithm() { return GetFxAlgorithm(mUnit); }
void CTargetFxServer::NotifyListeners() { NotifyAll(mListeners, &CTargetFxListener::OnTargetFxChanged); }

bool CTargetGeqServer::Select(int unit, bool quiet) { return SelectUnit(*this, mUnit, unit, quiet); }

PrmId CTargetGeqServer::GetPrmId(int prm, int sub) { return ScenePrm(kPrmBlockGeq, mUnit, prm, sub); }
// Clearing bit 0 gives the even unit: units 2 and 3 both use the switch of unit 2.
PrmId CTargetGeqServer::GetLinkPrmId() { return ScenePrm(kPrmBlockGeq, mUnit & ~1, kUnitPrmPairLink); }
void CTargetGeqServer::NotifyListeners() { NotifyAll(mListeners, &CTargetGeqListener::OnTargetGeqChanged); }

bool CTargetExtInsServer::Select(int unit, bool quiet) { return SelectUnit(*this, mUnit, unit, quiet); }

void CTargetExtInsServer::NotifyListeners() { NotifyAll(mListeners, &CTargetExtInsListener::OnTargetExtInsChanged); }

CTargetFxServer& GetTargetFxServer()
{
    static CTargetFxServer server;
    return server;
}

CTargetGeqServer& GetTargetGeqServer()
{
    static CTargetGeqServer server;
    return server;
}

CTargetExtInsServer& GetTargetExtInsServer()
{
    static CTargetExtInsServer server;
    return server;
}

// Asking for the server here completes it before the listener, so a static listener is destroyed
// before the server whose list it leaves.
CTargetFxListener::CTargetFxListener() : mServer(&GetTargetFxServer()) { mServer->GetListeners().AddTail(this); }
CTargetFxListener::~CTargetFxListener() { mServer->GetListeners().Remove(this); }
CTargetGeqListener::CTargetGeqListener() : mServer(&GetTargetGeqServer()) { mServer->GetListeners().AddTail(this); }
CTargetGeqListener::~CTargetGeqListener() { mServer->GetListeners().Remove(this); }
CTargetExtInsListener::CTargetExtInsListener() : mServer(&GetTargetExtInsServer())
{
    mServer->GetListeners().AddTail(this);
}
CTargetExtInsListener::~CTargetExtInsListener() { mServer->GetListeners().Remove(this); }

// The link switch is read on each call, so an id that a caller keeps may no longer fit once the
// link is switched.
PrmId GetFxPrmId(int unit, int prm, int sub)
{
    if (ReadCurrent(ScenePrm(kPrmBlockFx, unit, kFxPrmDualLink)) != 0)
        return GetFxLinkSource(unit, prm, sub, GetFxAlgorithm(unit));
    return ScenePrm(kPrmBlockFx, unit, prm, sub);
}

int GetFxAlgorithm(int unit)
{
    return gCurSceneRW ? gCurSceneRW->Get(ScenePrm(kPrmBlockFx, unit, kUnitPrmAlgorithm)) : -1;
}

bool GetFxName(char* buffer, int unit)
{
    buffer[0] = '\0';
    if (!gCurSceneRW || unit < 0 || unit > 3)
        return false;
    ReadName(buffer, [unit](int s) { return GetFxPrmId(unit, 0, s); });
    return true;
}

void GetGeqName(char* buffer, int unit)
{
    ReadName(buffer, [unit](int s) { return ScenePrm(kPrmBlockGeq, unit, kUnitPrmName, s); });
}

void GetFxUnitLabel(char* buffer, int unit)
{
    snprintf(buffer, 16, "%s%d", "FX", unit + 1);
}

PrmId ToGeqPrmId(PrmId id)
{
    // The block sits in bits 24..31; index, sub and parameter in the low 24 bits are kept.
    return static_cast<PrmId>((static_cast<uint32_t>(id) & 0x00FFFFFFu) | (static_cast<uint32_t>(kPrmBlockGeq) << 24));
}

int GetCurSceneNumber()
{
    const ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    if (!block)
        return -1;
    int16_t number = 0;
    // Copied bytewise because the number lies at a byte offset in the record, which need not be
    // aligned for int16_t.
    std::memcpy(&number, block->mBytes + kProjCurSceneNumberOffset, sizeof number);
    return number;
}

bool SelectFxByPrmRef(CTargetFxServer* server, const SPrmRef& reference, bool quiet)
{
    const PrmId id = reference.GetId();
    if (!server || ScenePrmId::Block(id) != kPrmBlockFx)
        return false;
    const int prm = ScenePrmId::Prm(id);
    // Only parameters 4..7 carry a sub-selection, folded to 0 or 1: parameter 5 with sub 3 gives
    // 1, parameter 2 gives -1.
    const int sub = prm >= 4 && prm <= 7 ? (ScenePrmId::Sub(id) == 0 ? 0 : 1) : -1;
    // The result of Select is dropped: true means the reference named this block, even when that
    // unit was already selected.
    server->Select(ScenePrmId::Index(id), sub, quiet);
    return true;
}

bool SelectGeqByPrmRef(CTargetGeqServer* server, const SPrmRef& reference, bool quiet)
{
    const PrmId id = reference.GetId();
    if (!server || ScenePrmId::Block(id) != kPrmBlockGeq)
        return false;
    server->Select(ScenePrmId::Index(id), quiet);
    return true;
}

bool SelectExtInsByPrmRef(CTargetExtInsServer* server, const SPrmRef& reference)
{
    const PrmId id = reference.GetId();
    if (!server || ScenePrmId::Block(id) != kPrmBlockExtIns)
        return false;
    server->Select(ScenePrmId::Index(id), false);
    return true;
}
