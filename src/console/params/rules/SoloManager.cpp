/*
 * Turns solo requests into switch writes, keeping two views of each solo: a remembered bit and the
 * switch in the store. A request prepares its layer, lets its section set the bit and write the
 * switch, then recomputes the solo mode from the store. Suspending a layer turns its switches off
 * but keeps the bits, so releasing the solo that displaced it can bring it back; clearing drops
 * both. The stored mode names the active layer, so it must be updated last.
 */
#include "console/params/rules/SoloManager.h"

#include <initializer_list>

#include "console/runtime/DataBitMap.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/SceneRW.h"
#include "console/params/id/PrmNames.h"

namespace {

constexpr PrmId kMonExclusive = ScenePrm(kPrmBlockMon, 0, kMonPrmSoloExclusive);

// The order is the priority: PrepareLayer clears lower numbers, and ReleaseInLayer looks for solos
// to restore in higher ones.
enum { kLayerKeyin = 0, kLayerCh = 1, kLayerDca = 2, kLayerBus = 3, kLayerCount = 4 };

// The remembered solos, shared by every manager: channels, MAIN, AUX,
// MATRIX, DCA and the two key-in solos.
struct SSoloMemory {
    CDataBitMap ch{32}, main{3}, aux{8}, mtx{4}, dca{8}, keyin8{1}, keyin9{1};
};
SSoloMemory& Memory()
{
    // Built on first use, so the bitmaps exist before a section's constructor takes their address.
    static SSoloMemory memory;
    return memory;
}

CObjLinker<CPrmSolo>* SoloLink(CPrmSolo* s) { return s; }

// The even element of a linked pair of block at element i.
int PairElement(CPrmRW* store, int block, int i)
{
    // The link flag is read from the even element. With 4 and 5 linked, 5 gives 4; unlinked, it
    // stays 5.
    const int even = i & ~1;
    return store->Get(ScenePrm(block, even, kChPrmLink)) ? even : i;
}

}  // namespace

// Forgets the bits only; the solo switches in the stores are not written.
void ClearRememberedSolos()
{
    SSoloMemory& m = Memory();
    for (CDataBitMap* b : {&m.ch, &m.main, &m.aux, &m.mtx, &m.dca, &m.keyin8, &m.keyin9})
        b->ClearAll();
}

// ---------------------------------------------------------------------------

CPrmSolo::CPrmSolo(CDspSceneRW* store, CDataBitMap* bits, int count) : mStore(store), mBits(bits), mCount(count) {}

// Answers from memory, so a suspended solo still counts as on although its switch is off.
bool CPrmSolo::IsOn(int i)
{
    return mBits->Test(GetBitIndex(i));
}

void CPrmSolo::SetOn(int i, bool on)
{
    const int bit = GetBitIndex(i);
    if (on)
        mBits->Set(bit);
    else
        mBits->Reset(bit);
    // The bit index is passed on, not i, so a solo on the odd half of a linked AUX or MATRIX pair
    // is written to the even element.
    WriteSolo(bit, on);
}

bool CPrmSolo::IsOnInStore(int i)
{
    return mStore->Get(GetSoloPrm(i)) != 0;
}

void CPrmSolo::WriteSolo(int i, bool on)
{
    WriteSoloPrm(GetSoloPrm(i), GetSoloValue(i, on));
}

void CPrmSolo::WriteSoloPrm(PrmId id, int value)
{
    if (IsConsoleOnline() && mStore->Get(id) == value)
        mStore->Resend(id, value, kPrmWriteFollowUp);
    else
        mStore->SetChecked(id, value, kPrmWriteFollowUp);
}

CPrmSoloCh::CPrmSoloCh(CDspSceneRW* store) : CPrmSolo(store, &Memory().ch, 32) {}

PrmId CPrmSoloCh::GetSoloPrm(int i)
{
    return ScenePrm(kPrmBlockCh, PairElement(mStore, kPrmBlockCh, i), kChPrmSolo);
}

CPrmSoloMain::CPrmSoloMain(CDspSceneRW* store) : CPrmSolo(store, &Memory().main, 3) {}

PrmId CPrmSoloMain::GetSoloPrm(int i)
{
    // Elements 0 and 1 share the one MAIN switch; element 2 is MAIN C.
    return i == 2 ? ScenePrm(kPrmBlockMainC, 0, kChPrmSolo) : ScenePrm(kPrmBlockMain, 0, kChPrmSolo);
}

void CPrmSoloMain::SetOn(int i, bool on)
{
    CPrmSolo::SetOn(i, on);
    // The base SetOn gives MAIN C its own bit as well, so a later Restore brings it back together
    // with MAIN.
    if (i == 0 && mStore->Get(kMainCFollowsId) == 1)
        CPrmSolo::SetOn(2, on);
}

CPrmSoloAux::CPrmSoloAux(CDspSceneRW* store) : CPrmSolo(store, &Memory().aux, 8) {}
int CPrmSoloAux::GetBitIndex(int i) { return PairElement(mStore, kPrmBlockAux, i); }
PrmId CPrmSoloAux::GetSoloPrm(int i) { return ScenePrm(kPrmBlockAux, i, kChPrmSolo); }

CPrmSoloMtx::CPrmSoloMtx(CDspSceneRW* store) : CPrmSolo(store, &Memory().mtx, 4) {}
int CPrmSoloMtx::GetBitIndex(int i) { return PairElement(mStore, kPrmBlockMtx, i); }
PrmId CPrmSoloMtx::GetSoloPrm(int i) { return ScenePrm(kPrmBlockMtx, i, kChPrmSolo); }

CPrmSoloDcaGrp::CPrmSoloDcaGrp(CDspSceneRW* store) : CPrmSolo(store, &Memory().dca, 8) {}
PrmId CPrmSoloDcaGrp::GetSoloPrm(int g) { return ScenePrm(kPrmBlockDcaGrp, g, kDcaPrmSolo); }

void CPrmSoloDcaGrp::WriteSolo(int g, bool on)
{
    // The group's own switch goes first, then the members' switches directly, leaving the members'
    // remembered bits alone.
    WriteSoloPrm(GetSoloPrm(g), on ? 1 : 0);
    struct SMember {
        int prm, count, block, index0;
    };
    // Channels, MAIN, MAIN C, auxes, matrices, in this order.
    const SMember members[] = {
        {6, 32, kPrmBlockCh, 0}, {7, 1, kPrmBlockMain, 0}, {10, 1, kPrmBlockMainC, 0},
        {8, 8, kPrmBlockAux, 0}, {9, 4, kPrmBlockMtx, 0},
    };
    for (const SMember& m : members) {
        for (int s = 0; s < m.count; ++s) {
            if (!mStore->Get(ScenePrm(kPrmBlockDcaGrp, g, m.prm, s)))
                continue;
            const PrmId solo = ScenePrm(m.block, m.index0 + s, kChPrmSolo);
            if (on) {
                WriteSoloPrm(solo, 1);
                continue;
            }
            // A member stays on while another soloed group contains it. With channel 3 in groups 0
            // and 1, both soloed, releasing 0 keeps it on; releasing 1 then turns it off, because
            // group 0's switch is already 0.
            bool held = false;
            for (int o = 0; o < 8 && !held; ++o)
                held = o != g && mStore->Get(ScenePrm(kPrmBlockDcaGrp, o, kDcaPrmSolo)) &&
                       mStore->Get(ScenePrm(kPrmBlockDcaGrp, o, m.prm, s));
            if (!held)
                WriteSoloPrm(solo, 0);
        }
    }
}

CPrmSoloKeyin::CPrmSoloKeyin(CDspSceneRW* store, int code)
    : CPrmSolo(store, code == 8 ? &Memory().keyin8 : &Memory().keyin9, 1), mCode(code)
{
}

PrmId CPrmSoloKeyin::GetSoloPrm(int)
{
    return ScenePrm(kPrmBlockMon, 0, mCode);
}

bool CPrmSoloKeyin::IsOnInStore(int)
{
    // The switch holds a channel number, so 0 is a valid solo and only -1 means off.
    return mStore->Get(GetSoloPrm(0)) != -1;
}

void CPrmSoloKeyin::SetOn(int i, bool on)
{
    if (on) {
        mBits->Set(0);
        mChannel = i;
    } else {
        mBits->Reset(0);
    }
    WriteSolo(i, on);
}

void CPrmSoloKeyin::WriteSolo(int i, bool on)
{
    // A layer walk passes bit 0; the section knows its channel.
    (void)i;
    WriteSoloPrm(GetSoloPrm(0), GetSoloValue(mChannel, on));
}

// ---------------------------------------------------------------------------

bool CPrmSoloLayer::HasAnyOnInStore()
{
    // Reads the switches rather than the bits, so a suspended layer counts as empty.
    for (CPrmSolo* s = mSections.GetFirst(SoloLink); s; s = mSections.GetNext(SoloLink))
        for (int i = 0; i < s->GetCount(); ++i)
            if (s->IsOnInStore(i))
                return true;
    return false;
}

// Works in the opposite direction to Restore: the bits are rebuilt from the switches, and what was
// remembered before is lost.
bool CPrmSoloLayer::Reload()
{
    bool any = false;
    for (CPrmSolo* s = mSections.GetFirst(SoloLink); s; s = mSections.GetNext(SoloLink)) {
        s->GetBits()->ClearAll();
        for (int i = 0; i < s->GetCount(); ++i) {
            if (s->IsOnInStore(i)) {
                s->GetBits()->Set(i);
                any = true;
            }
        }
    }
    return any;
}

void CPrmSoloLayer::Clear()
{
    for (CPrmSolo* s = mSections.GetFirst(SoloLink); s; s = mSections.GetNext(SoloLink)) {
        // With the bits gone, Restore finds nothing here afterwards; that is the difference from
        // Suspend.
        s->GetBits()->ClearAll();
        for (int i = 0; i < s->GetCount(); ++i)
            s->WriteSolo(i, false);
    }
}

bool CPrmSoloLayer::Restore()
{
    bool had = false;
    for (CPrmSolo* s = mSections.GetFirst(SoloLink); s; s = mSections.GetNext(SoloLink)) {
        if (s->GetBits()->GetSetCount() == 0)
            continue;
        // A remembered bit is enough to report true, which ends the search in ReleaseInLayer.
        had = true;
        for (int i = 0; i < s->GetCount(); ++i)
            if (s->GetBits()->Test(i))
                s->WriteSolo(i, true);
    }
    return had;
}

void CPrmSoloLayer::Suspend()
{
    // The bits are left as they are for a later Restore.
    for (CPrmSolo* s = mSections.GetFirst(SoloLink); s; s = mSections.GetNext(SoloLink))
        for (int i = 0; i < s->GetCount(); ++i)
            s->WriteSolo(i, false);
}

// ---------------------------------------------------------------------------

CPrmSoloManager::CPrmSoloManager(CDspSceneRW* store)
    : mStore(store), mCh(store), mMain(store), mAux(store), mMtx(store), mDca(store), mKeyin8(store, 8),
      mKeyin9(store, 9)
{
    mLayers[kLayerKeyin].Add(&mKeyin8);
    mLayers[kLayerKeyin].Add(&mKeyin9);
    mLayers[kLayerCh].Add(&mCh);
    mLayers[kLayerDca].Add(&mDca);
    mLayers[kLayerBus].Add(&mMain);
    mLayers[kLayerBus].Add(&mAux);
    mLayers[kLayerBus].Add(&mMtx);
}

CPrmSoloManager::~CPrmSoloManager() = default;

int CPrmSoloManager::LayerOfMode(int mode)
{
    switch (mode) {
    case 1: return kLayerBus;
    case 2: return kLayerDca;
    case 3: return kLayerCh;
    case 4: case 5: return kLayerKeyin;
    default: return -1;
    }
}

int CPrmSoloManager::ModeOfLayer(int layer)
{
    switch (layer) {
    // Modes 4 and 5 share this layer, so the store decides which applies; Mon .8 wins if both are
    // on.
    case kLayerKeyin: return mKeyin8.IsOnInStore(0) ? 4 : mKeyin9.IsOnInStore(0) ? 5 : 0;
    case kLayerCh: return 3;
    case kLayerDca: return 2;
    case kLayerBus: return 1;
    default: return 0;
    }
}

int CPrmSoloManager::ActiveLayer()
{
    // Until UpdateSoloMode runs, this still names the layer that was active before the request.
    return LayerOfMode(GetStore()->Get(kMonSoloModeId));
}

// Preparing comes before switching on, since an exclusive Clear would wipe the new solo. Switching
// off comes before the release, which needs to see the layer empty. Example: a channel solo over
// an AUX solo suspends layer 3 and gives mode 3; releasing it finds layer 1 empty, restores the
// AUX and gives mode 1.
void CPrmSoloManager::RequestSolo(CPrmSolo* section, int layer, int i, int v, int exclusive)
{
    if (v == 1) {
        PrepareLayer(layer, exclusive);
        section->SetOn(i, true);
    } else {
        section->SetOn(i, false);
        ReleaseInLayer(layer);
    }
    UpdateSoloMode();
}

void CPrmSoloManager::PrepareLayer(int layer, int exclusive)
{
    for (int k = 0; k < layer; ++k)
        if (mLayers[k].HasAnyOnInStore())
            mLayers[k].Clear();
    const int active = ActiveLayer();
    // A lower active layer was emptied by the loop above, so only a higher one can be suspended
    // here.
    if (active >= 0 && active != layer && mLayers[active].HasAnyOnInStore())
        mLayers[active].Suspend();
    if (exclusive < 0)
        exclusive = GetStore()->Get(kMonExclusive);
    if (exclusive == 1)
        mLayers[layer].Clear();
}

void CPrmSoloManager::ReleaseInLayer(int layer)
{
    // Nothing comes back while the layer still has a solo on, or when it was not the active one.
    if (layer != ActiveLayer() || mLayers[layer].HasAnyOnInStore())
        return;
    for (int k = layer + 1; k < kLayerCount; ++k)
        if (mLayers[k].Restore())
            break;
}

void CPrmSoloManager::UpdateSoloMode()
{
    int mode = 0;
    // DCA is tested first because its solo also turns on member switches, which would make the
    // channel or bus layer look active.
    if (mLayers[kLayerDca].HasAnyOnInStore()) {
        mode = 2;
    } else {
        for (int layer : {kLayerKeyin, kLayerCh, kLayerBus}) {
            if (mLayers[layer].HasAnyOnInStore()) {
                mode = ModeOfLayer(layer);
                break;
            }
        }
    }
    // The mode goes to the current scene store when there is one, otherwise to the manager's own
    // store.
    CSceneRW* current = gCurSceneRW ? static_cast<CSceneRW*>(gCurSceneRW) : GetStore();
    current->SetChecked(kMonSoloModeId, mode, kPrmWriteFollowUp);
}

void CPrmSoloManager::RequestChSolo(int i, int v) { RequestSolo(&mCh, kLayerCh, i, v, -1); }
void CPrmSoloManager::RequestMainSolo(int i, int v) { RequestSolo(&mMain, kLayerBus, i, v, -1); }
void CPrmSoloManager::RequestAuxSolo(int i, int v, int x) { RequestSolo(&mAux, kLayerBus, i, v, x); }
void CPrmSoloManager::RequestMtxSolo(int i, int v, int x) { RequestSolo(&mMtx, kLayerBus, i, v, x); }
void CPrmSoloManager::RequestDcaSolo(int g, int v) { RequestSolo(&mDca, kLayerDca, g, v, -1); }

void CPrmSoloManager::RequestKeyinSolo(int v)
{
    // Here v is a channel, or -1 for off: 5 becomes element 5 with request 1, -1 becomes element 0
    // with request 0. Exclusive 1 clears both key-in sections first, so one replaces the other.
    RequestSolo(&mKeyin8, kLayerKeyin, v == -1 ? 0 : v, v != -1 ? 1 : 0, 1);
}

void CPrmSoloManager::RequestKeyinSolo2(int v)
{
    RequestSolo(&mKeyin9, kLayerKeyin, v == -1 ? 0 : v, v != -1 ? 1 : 0, 1);
}

void CPrmSoloManager::OnSoloModeWritten(int mode)
{
    const int layer = LayerOfMode(mode);
    if (layer >= 0) {
        // Exclusive 0 keeps this layer's bits, which Restore needs on the next line.
        PrepareLayer(layer, 0);
        mLayers[layer].Restore();
        return;
    }
    for (CPrmSoloLayer& l : mLayers)
        if (l.HasAnyOnInStore())
            l.Clear();
}

void CPrmSoloManager::ClearCurrentSolo()
{
    const int layer = ActiveLayer();
    if (IsConsoleOnline()) {
        // Online, the layer is only cleared: no other layer is restored and the mode is not
        // written.
        if (layer >= 0)
            mLayers[layer].Clear();
        return;
    }
    if (layer >= 0 && mLayers[layer].HasAnyOnInStore()) {
        mLayers[layer].Clear();
        // The mode is not yet updated, so the layer still counts as active and a higher one can
        // return.
        ReleaseInLayer(layer);
    }
    UpdateSoloMode();
}

void CPrmSoloManager::OnSceneLoaded()
{
    // Only the DCA bits are taken from the loaded scene; the other layers keep their remembered
    // solos.
    mLayers[kLayerDca].Reload();
    UpdateSoloMode();
}

CPrmSoloManager* GetSoloRules(CSceneRW* store)
{
    return store ? store->GetSoloManager() : nullptr;
}
