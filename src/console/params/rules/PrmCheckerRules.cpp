// The plain scene rules: valid values, stereo link, GATE and COMP limit, GEQ
// insert positions, external inserts, MAIN mute, memory recorder, monitor,
// EQ; the shared helpers and the chain factory.
#include "console/params/rules/PrmCheckerRules.h"

#include "console/params/system/ModelInfo.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/id/PrmNames.h"

namespace {

// Holds the checks for channel, patch, insert and mute edits, and the factory that builds the
// whole chain by position. Each rule sees a proposed edit in Check, where it may write dependent
// parameters through the shared store and return false to refuse the edit; some act in AfterWrite
// once the value is stored. CheckScene works on a scene image instead and repairs it rather than
// refusing it. Several rules keep a limited resource unique or within a count, such as GATE and
// COMP switches, GEQ positions and insert ports. The model index and the system parameters change
// what some of them do.
bool IsPairBlock(int block)
{
    return block == kPrmBlockCh || block == kPrmBlockAux || block == kPrmBlockMain || block == kPrmBlockMtx;
}

// Both ends belong to the range.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// Gives 0 when there is no system parameter store, so a rule such as the MAIN mute lock then
// counts as off.
int GetCheckerSysPrm(int p)
{
    return gLocalSysPrmRW ? gLocalSysPrmRW->Get(SysPrmId(p)) : 0;
}

// Falls back to the index of a fixed model word when there is no model server, so the port tables
// below still get a usable index.
int GetCheckerModelIndex()
{
    return gModelInfoServer ? gModelInfoServer->GetModelIndex() : CModelInfo::kModelWordVelmar >> CModelInfo::kModelIndexShift;
}

int CSceneRuleChecker::Get(PrmId id) const
{
    return mStore->Get(id);
}

// Dependent writes go through SetChecked, unlike the plain Set that the link rule uses for the
// even element.
bool CSceneRuleChecker::Write(PrmId id, int value, int flags) const
{
    return mStore->SetChecked(id, value, flags);
}

bool CSceneRuleChecker::ResetDefault(PrmId id, int flags) const
{
    return mStore->SetDefaultChecked(id, flags);
}

// ---------------------------------------------------------------------------
// 1 Valid values

namespace {

// Some output ports refuse all sources; the rest refuse certain source ranges. Port 10 refuses 110
// but takes 6, while port 40 takes neither.
bool RefusedOutPb(int port, int v)
{
    if (InRange(port, 40, 79) || InRange(port, 96, 99))
        return true;
    return InRange(v, 2, 5) || InRange(v, 66, 67) || InRange(v, 108, 147) || InRange(v, 174, 175);
}

bool RefusedInPb(int v)
{
    return InRange(v, 40, 79) || InRange(v, 116, 119);
}

// Elements 3, 8, 13, ... 38 of a PEQ half of the GEQ algorithm.
bool RefusedPeqHalf(int r, int v)
{
    // The first of these elements takes types 0 and 1, the last takes 0 and 2, and those between
    // take 0 alone.
    if (r == 3)
        return v > 1;
    if (r == 8 || r == 13 || r == 18 || r == 23 || r == 28 || r == 33)
        return v != 0;
    if (r == 38)
        return v != 0 && v != 2;
    return false;
}

}  // namespace

// Returns true when the value must be refused. Blocks and parameters without a case are accepted,
// so a new restriction has to be added here explicitly. The store may be null, and then the tests
// that depend on a unit's algorithm are skipped.
bool IsRefusedValue(CPrmRW* store, PrmId id, int v)
{
    const int block = ScenePrmId::Block(id), index = ScenePrmId::Index(id);
    const int sub = ScenePrmId::Sub(id), prm = ScenePrmId::Prm(id);
    switch (block) {
    case kPrmBlockInPb:
        return prm == 0 && RefusedInPb(v);
    case kPrmBlockOutPb:
        return prm == 0 && RefusedOutPb(index, v);
    case kPrmBlockCh:
    case kPrmBlockAux:
    case kPrmBlockMtx:
    case kPrmBlockMain:
        // These parameters are refused whatever the value is.
        if (prm == 10 || prm == 93 || prm == 94 || prm == 96)
            return true;
        if (block == kPrmBlockMain && prm == kChPrmLink)
            return true;
        if ((prm == 35 || prm == 50) && v == 1)
            return true;
        if (prm == kChPrmEqBandType) {
            // Input channels have fewer band types than the buses: the buses also take 4 in band 0
            // and 3 in band 3, the two types for which CPrmCheckerEq resets Q. The middle bands
            // take 0 only.
            if (block == kPrmBlockCh) {
                if (sub == 0) return v > 1;
                if (sub == 3) return v != 0 && v != 2;
                return (sub == 1 || sub == 2) && v != 0;
            }
            if (sub == 0) return v != 0 && v != 1 && v != 4;
            if (sub == 3) return v != 0 && v != 2 && v != 3;
            return (sub == 1 || sub == 2) && v != 0;
        }
        return false;
    case kPrmBlockMainC:
        return true;
    case kPrmBlockTb:
        // Here -1 is accepted beside ports 80 to 95.
        return prm == kTbPrmInputPort && v != -1 && !InRange(v, 80, 95);
    case kPrmBlockFx:
        // An edit cannot choose -1 or 0, although the effect rule's CheckScene writes -1 itself to
        // empty a unit.
        if (prm == 1)
            return v == -1 || v == 0;
        if (prm == 5)
            return v == 54;
        if (prm == 2 && store && store->Get(ScenePrm(kPrmBlockFx, index, kUnitPrmAlgorithm)) == 12) {
            // The halves are 56 elements apart, and the first element of a half holds its type.
            // Element 64 becomes 8 of the second half and is judged by the type in element 56. The
            // type elements 0 and 56 themselves pass.
            const int first = sub <= 57 ? 0 : 56;
            const int r = sub <= 57 ? sub : sub - 56;
            if (store->Get(ScenePrm(kPrmBlockFx, index, kUnitPrmValues, first)) == 1)
                return RefusedPeqHalf(r, v);
        }
        return false;
    case kPrmBlockGeq:
        if (prm == 1)
            return v != 12;
        if (prm == 5)
            return v == 54;
        if (prm == 2 && store && store->Get(ScenePrm(kPrmBlockGeq, index, kUnitPrmAlgorithm)) == 12 && InRange(sub, 3, 38) &&
            store->Get(ScenePrm(kPrmBlockGeq, index, kUnitPrmValues, 0)) == 1)
            return RefusedPeqHalf(sub, v);
        return false;
    case kPrmBlockExtIns:
        // The return may use ports 80 to 95 but the send only 80 to 91; -1 is valid for both.
        if (prm == 0) return v != -1 && !InRange(v, 80, 95);
        if (prm == 1) return v != -1 && !InRange(v, 80, 91);
        if (prm == 3) return InRange(v, 42, 49) || v == 54;
        return false;
    case kPrmBlockMemRec:
        return prm == 0 && v != 0 && v != 1 && !InRange(v, 6, 18);
    default:
        return false;
    }
}

bool CPrmCheckerValidValue::Check(PrmId id, int value)
{
    return !IsRefusedValue(mStore, id, value);
}

bool CPrmCheckerValidValue::CheckScene(SceneImage* image)
{
    // In an image only the input and output patches are tested, and a refused source is replaced
    // by its default so that the rest of the scene survives.
    WithImage(image, [](CSceneRW& s) {
        for (int c = 0; c < 32; ++c) {
            const PrmId id = ScenePrm(kPrmBlockInPb, c, kPbPrmSource);
            if (RefusedInPb(s.Get(id)))
                s.SetDefaultChecked(id, kPrmWriteFollowUp);
        }
        for (int p = 0; p < 100; ++p) {
            const PrmId id = ScenePrm(kPrmBlockOutPb, p, kPbPrmSource);
            if (RefusedOutPb(p, s.Get(id)))
                s.SetDefaultChecked(id, kPrmWriteFollowUp);
        }
    });
    return true;
}

// ---------------------------------------------------------------------------
// 2 Stereo link

namespace {

bool IsNotCopiedByLink(int p)
{
    // These parameters keep their own value in the target when the other settings are copied.
    return p == 3 || p == 4 || p == 9 || p == 18 || p == 41 || p == 73 || p == 78 || p == 87;
}

}  // namespace

// Copies one element of a pair to the other before the link value is stored: settings, sends into
// the pair and group membership. It runs for both directions of the switch, so after unlinking the
// odd element starts with the even one's settings.
bool CPrmCheckerLink::Check(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id);
    if (!IsPairBlock(block) || ScenePrmId::Prm(id) != kChPrmLink)
        return true;
    const int a = ScenePrmId::Index(id);
    // Turning on makes the edited element the master, turning off always the even one. An edit at
    // 5 copies 5 to 4 when on and 4 to 5 when off.
    const int m = v ? a : (a & ~1);
    const int t = m ^ 1;

    // 1. The target's solo follows the master.
    if ((m & 1) == 0) {
        if (Get(ScenePrm(block, m, kChPrmSolo)) != 0)
            Write(ScenePrm(block, t, kChPrmSolo), 1, kPrmWriteTransmit);
        else
            Write(ScenePrm(block, t, kChPrmSolo), 0, kPrmWriteEdit);
    }
    // 2. The channel's own settings.
    for (int p = 2; p <= 101; ++p) {
        if (IsNotCopiedByLink(p))
            continue;
        // The descriptor is needed only for the number of elements, so index 0 will do. A
        // parameter without a descriptor is skipped.
        const SPrmDesc* d = GetPrmDesc(ScenePrm(block, 0, p));
        for (int s = 0; d && s < d->mCount; ++s)
            Write(ScenePrm(block, t, p, s), Get(ScenePrm(block, m, p, s)), kPrmWriteSet);
    }
    // 3. The sends into the pair.
    auto copySends = [&](int srcBlock, int count, int first, int last) {
        for (int i = 0; i < count; ++i)
            for (int p = first; p <= last; ++p)
                Write(ScenePrm(srcBlock, i, p, t), Get(ScenePrm(srcBlock, i, p, m)), kPrmWriteSet);
    };
    if (block == kPrmBlockAux) {
        copySends(kPrmBlockCh, 32, 70, 74);
        copySends(kPrmBlockMain, 2, 70, 74);
    } else if (block == kPrmBlockMtx) {
        copySends(kPrmBlockCh, 32, 84, 88);
        copySends(kPrmBlockAux, 8, 84, 88);
        copySends(kPrmBlockMain, 2, 84, 88);
    }
    // 4. Group membership.
    const int q = block == kPrmBlockCh ? 6 : block == kPrmBlockAux ? 8 : block == kPrmBlockMain ? 7 : 9;
    const int r = block == kPrmBlockCh ? 4 : block == kPrmBlockAux ? 6 : block == kPrmBlockMain ? 5 : 7;
    for (int g = 0; g < 8; ++g)
        Write(ScenePrm(kPrmBlockDcaGrp, g, q, t), Get(ScenePrm(kPrmBlockDcaGrp, g, q, m)), kPrmWriteSet);
    for (int g = 0; g < 4; ++g)
        Write(ScenePrm(kPrmBlockMuteGrp, g, r, t), Get(ScenePrm(kPrmBlockMuteGrp, g, r, m)), kPrmWriteSet);
    // 5. Off: the odd element's switch too.
    if (!v)
        Write(ScenePrm(block, a | 1, kChPrmLink), 0, kPrmWriteTransmit);
    // 6. A link turned on at the odd element lives on the even one.
    if (m & 1) {
        // An edit of 5 is stored at 4, and false keeps the value from being stored at 5 as well.
        mStore->Set(ScenePrm(block, m ^ 1, kChPrmLink), v);
        return false;
    }
    return true;
}

// Finishes the link once its value is stored. The odd solo is cleared after linking, even if Check
// had just set it from the even master.
void CPrmCheckerLink::AfterWrite(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id);
    if (!IsPairBlock(block) || ScenePrmId::Prm(id) != kChPrmLink)
        return;
    const int a = ScenePrmId::Index(id);
    const int even = a & ~1, odd = a | 1;
    if (block == kPrmBlockAux) {
        if (v)
            Write(ScenePrm(block, odd, kChPrmSolo), 0, kPrmWriteFollowUp);
        for (int s = 0; s < 4; ++s) {
            // A linked AUX pair is panned apart, 1 for the even and 127 for the odd element;
            // unlinking puts both back to 64.
            Write(ScenePrm(block, even, kChPrmMtxSendPan, s), v ? 1 : 64, kPrmWriteFollowUp);
            Write(ScenePrm(block, odd, kChPrmMtxSendPan, s), v ? 127 : 64, kPrmWriteFollowUp);
        }
        return;
    }
    if (!v)
        return;
    Write(ScenePrm(block, odd, kChPrmSolo), 0, kPrmWriteFollowUp);
    if (block == kPrmBlockMtx) {
        const PrmId monSource = ScenePrm(kPrmBlockMon, 0, kMonPrmSource);
        // The monitor must not stay on the odd element of a linked pair: with odd 3, source 18
        // becomes 17.
        if (Get(monSource) == 15 + odd)
            Write(monSource, 15 + even, kPrmWriteFollowUp);
    }
}

// ---------------------------------------------------------------------------
// 3, 4 GATE and COMP limit

void CPrmCheckerChSw::CFaildCh::ClearAll()
{
    CDataBitMap::ClearAll();
    // The failure kind belongs to the same result as the channel bits, so both are reset together.
    mOwner->mFailKind = 0;
}

// One class serves GATE and COMP, which differ in switch parameter and limit. The bitmap receives
// this object so that clearing it can reset the failure kind too.
CPrmCheckerChSw::CPrmCheckerChSw(CSceneRW* store, int switchPrm, int limit)
    : CSceneRuleChecker(store), mSwitchPrm(switchPrm), mLimit(limit), mFailed(this)
{
}

// Counts switched-on channels in the given store, which may be a scene image. A linked pair is
// judged by its even switch alone and counts 2.
int CPrmCheckerChSw::UsedCount(CPrmRW* store) const
{
    int used = 0;
    for (int pair = 0; pair < 16; ++pair) {
        const int even = pair * 2;
        if (store->Get(ScenePrm(kPrmBlockCh, even, kChPrmLink)))
            used += store->Get(ScenePrm(kPrmBlockCh, even, mSwitchPrm)) ? 2 : 0;
        else
            used += (store->Get(ScenePrm(kPrmBlockCh, even, mSwitchPrm)) ? 1 : 0) +
                    (store->Get(ScenePrm(kPrmBlockCh, even + 1, mSwitchPrm)) ? 1 : 0);
    }
    return used;
}

int CPrmCheckerChSw::GetFreeCount()
{
    // Goes below zero if the store already holds more than the limit.
    return mLimit - UsedCount(mStore);
}

int CPrmCheckerChSw::GetFailCount()
{
    return mFailed.GetSetCount() > 0 ? mFailed.GetSetCount() : 0;
}

bool CPrmCheckerChSw::Check(PrmId id, int v)
{
    // Each check starts with an empty result, so the failures describe the latest edit only and
    // must be read before the next one.
    mFailed.ClearAll();
    // Turning something off never needs a free slot.
    if (ScenePrmId::Block(id) != kPrmBlockCh || v == 0)
        return true;
    const int a = ScenePrmId::Index(id), prm = ScenePrmId::Prm(id);
    const int even = a & ~1;
    if (prm == 3) {
        // The odd switch goes off first because its slot may be the one the pair needs. The link
        // is not stored yet, so an even switch that is on still counts 1 and needs one more slot
        // to become 2.
        Write(ScenePrm(kPrmBlockCh, a | 1, mSwitchPrm), 0, kPrmWriteFollowUp);
        // With a limit of 24 all used, a pair with both switches on frees one slot and stays on.
        // If only the even one was on, nothing is free, so it is turned off and both channels are
        // marked.
        if (Get(ScenePrm(kPrmBlockCh, even, mSwitchPrm)) && GetFreeCount() < 1) {
            Write(ScenePrm(kPrmBlockCh, even, mSwitchPrm), 0, kPrmWriteFollowUp);
            mFailed.Set(even);
            mFailed.Set(even + 1);
        }
        mFailKind = 1;
        return true;
    }
    if (prm != mSwitchPrm)
        return true;
    int need = 1;
    // A linked pair turns on as a whole and needs two slots, or none if it is on already. With 23
    // of 24 used, a single channel still fits but a pair is refused.
    if (Get(ScenePrm(kPrmBlockCh, even, kChPrmLink)))
        need = Get(ScenePrm(kPrmBlockCh, even, mSwitchPrm)) ? 0 : 2;
    if (GetFreeCount() < need) {
        mFailed.Set(a);
        return false;
    }
    return true;
}

bool CPrmCheckerChSw::CheckScene(SceneImage* image)
{
    mFailed.ClearAll();
    WithImage(image, [this](CSceneRW& s) {
        // An image within the limit is left alone and reports no failures.
        int excess = UsedCount(&s) - mLimit;
        if (excess <= 0)
            return;
        for (int ch = 0; ch < 32; ++ch) {
            const PrmId sw = ScenePrm(kPrmBlockCh, ch, mSwitchPrm);
            // The image is compared with the live store, so only channels that the scene would
            // newly turn on are marked.
            if (s.Get(sw) && !Get(sw))
                mFailed.Set(ch);
        }
        // Switches are turned off from channel 31 downwards until the excess is gone, so the lower
        // channels keep theirs.
        for (int ch = 31; ch >= 0 && excess > 0; --ch) {
            const int even = ch & ~1;
            const PrmId sw = ScenePrm(kPrmBlockCh, ch, mSwitchPrm);
            if (s.Get(ScenePrm(kPrmBlockCh, even, kChPrmLink))) {
                const PrmId swEven = ScenePrm(kPrmBlockCh, even, mSwitchPrm);
                const PrmId swOdd = ScenePrm(kPrmBlockCh, even + 1, mSwitchPrm);
                if (s.Get(swEven) || s.Get(swOdd)) {
                    // A linked pair is cleared as a unit and frees two slots, so an excess of 1
                    // can end at -1; the loop condition allows for that.
                    s.SetChecked(swEven, 0, kPrmWriteFollowUp);
                    s.SetChecked(swOdd, 0, kPrmWriteFollowUp);
                    excess -= 2;
                }
                ch = even;  // the pair is done
            } else if (s.Get(sw)) {
                s.SetChecked(sw, 0, kPrmWriteFollowUp);
                excess -= 1;
            }
        }
    });
    return true;
}

bool GetCheckLimitMessage(int flags, const char** line1, const char** line2)
{
    // The low two bits tell what is affected: 1 is GATE, 2 is COMP, 3 is both. The state starts at
    // bit 4, so flags 0x13 give "GATE/COMP are turned off.". Without pending bits the function
    // returns false and leaves the lines unset.
    const int pending = flags & 3;
    if (!pending || !line1 || !line2)
        return false;
    const int state = flags >> 4;
    static const char* const kLines[3][3] = {
        // state 1, state 3, other states
        {"GATE is turned off.", "Cannot turn on GATE at some channels.", "Cannot turn on GATE."},
        {"COMP is turned off.", "Cannot turn on COMP at some channels.", "Cannot turn on COMP."},
        {"GATE/COMP are turned off.", "Cannot turn on GATE/COMP at some channels.", "Cannot turn on GATE/COMP."},
    };
    *line1 = kLines[pending - 1][state == 1 ? 0 : state == 3 ? 1 : 2];
    *line2 = "Maximum number of 24 exceeded.";
    return true;
}

// ---------------------------------------------------------------------------
// 5 GEQ insert positions

namespace {

// Sets the position of the other units that hold it to -1, so that a position belongs to one GEQ
// at most. The unit keep is skipped, since it is the new owner.
void ReleaseGeqPosition(CPrmRW& store, int keep, int position, int flags, CSceneRW* scene)
{
    for (int w = 0; w < 4; ++w) {
        const PrmId pos = ScenePrm(kPrmBlockGeq, w, kUnitPrmInsertPosition);
        if (w != keep && store.Get(pos) == position)
            scene->SetChecked(pos, -1, flags);
    }
}

}  // namespace

bool CPrmCheckerGeqSel::Check(PrmId id, int v)
{
    // A value of -1 claims no position, and units may share it.
    if (ScenePrmId::Block(id) == kPrmBlockGeq && ScenePrmId::Prm(id) == kUnitPrmInsertPosition && v != -1)
        ReleaseGeqPosition(*mStore, ScenePrmId::Index(id), v, kPrmWriteFollowUp, mStore);
    return true;
}

bool CPrmCheckerGeqSel::CheckScene(SceneImage* image)
{
    WithImage(image, [](CSceneRW& s) {
        for (int u = 0; u < 4; ++u) {
            // Each position is read when its turn comes, so a unit released earlier is skipped and
            // the lowest unit wins. If units 1 and 3 both hold 5, unit 3 loses it.
            const int position = s.Get(ScenePrm(kPrmBlockGeq, u, kUnitPrmInsertPosition));
            if (position != -1)
                ReleaseGeqPosition(s, u, position, kPrmWriteFollowUp, &s);
        }
    });
    return true;
}

// ---------------------------------------------------------------------------
// 6 External inserts

namespace {

// The four inserts use consecutive ports from a base that depends on the model. Send and return
// bases differ only for model 4.
int ExtInsSendBase()
{
    const int model = GetCheckerModelIndex();
    return model == 2 ? 84 : model == 4 ? 86 : 80;
}

int ExtInsReturnBase()
{
    const int model = GetCheckerModelIndex();
    return model == 2 ? 84 : model == 4 ? 96 : 80;
}

// The head-amp part of an insert's return port when the insert is turned on or off.
void SetReturnHeadAmp(CSceneRW& s, int n, bool on)
{
    const int r = GetExtInsReturnPort(n);
    // The kind of input board decides which parameters make up the head amp; for kinds other than
    // 1, 3 and 5 nothing is written.
    const int kind = s.Get(ScenePrm(kPrmBlockInBrd, r, kInBrdPrmKind));
    const int model = GetCheckerModelIndex();
    auto w = [&](int prm, int v) { s.SetChecked(ScenePrm(kPrmBlockInBrd, r, prm), v, kPrmWriteFollowUp); };
    if (kind == 3) {
        // Models 2 and 4 get zeros for this kind even when the insert is turned on.
        if (on && model != 2 && model != 4) {
            w(12, 1);
            w(11, 6);
        } else {
            w(12, 0);
            w(11, 0);
        }
    } else if (kind == 5) {
        w(17, 0);
    } else if (kind == 1) {
        w(2, on ? 1 : 0);
        w(1, on ? 6 : 0);
    }
}

// Claims both ports for the insert and removes them from the normal patch: the send port loses its
// output source, and input channels fed by the return port lose theirs. The patch writes use -1, a
// value that the rule's own Check ignores, so they do not count as a new claim on the port.
void InsertOn(CSceneRW& s, int n)
{
    const int r = GetExtInsReturnPort(n), p = GetExtInsSendPort(n);
    s.SetChecked(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmReturn), r, kPrmWriteFollowUp);
    s.SetChecked(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmSend), p, kPrmWriteFollowUp);
    s.SetChecked(ScenePrm(kPrmBlockOutPb, p, kPbPrmSource), -1, kPrmWriteFollowUp);
    for (int c = 0; c < 32; ++c) {
        const PrmId src = ScenePrm(kPrmBlockInPb, c, kPbPrmSource);
        if (s.Get(src) == r)
            s.SetChecked(src, -1, kPrmWriteFollowUp);
    }
    SetReturnHeadAmp(s, n, true);
}

// Leaves the on switch alone, because in Check that switch is the very value being written.
void InsertOff(CSceneRW& s, int n)
{
    s.SetChecked(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmReturn), -1, kPrmWriteFollowUp);
    s.SetChecked(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmSend), -1, kPrmWriteFollowUp);
    SetReturnHeadAmp(s, n, false);
}

void ReleaseInsert(CSceneRW& s, int n)
{
    // Must be read before the return is cleared. The head amp is reset only if this insert really
    // held the port; otherwise a channel that uses the port would lose its settings.
    const bool heldReturn = s.Get(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmReturn)) == GetExtInsReturnPort(n);
    s.SetChecked(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmReturn), -1, kPrmWriteFollowUp);
    s.SetChecked(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmSend), -1, kPrmWriteFollowUp);
    if (heldReturn)
        SetReturnHeadAmp(s, n, false);
    // Unlike InsertOff, a release is caused by a patch change or a scene repair, so the switch has
    // to be turned off here too.
    s.SetChecked(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmOn), 0, kPrmWriteFollowUp);
}

}  // namespace

// The insert number n runs from 0 to 3. On model 2, insert 1 returns on port 85.
int GetExtInsReturnPort(int n) { return ExtInsReturnBase() + n; }
int GetExtInsSendPort(int n) { return ExtInsSendBase() + n; }
bool IsExtInsReturnPort(int source) { return InRange(source - ExtInsReturnBase(), 0, 3); }
bool IsExtInsSendPort(int port) { return InRange(port - ExtInsSendBase(), 0, 3); }

// Resolves a port conflict in favour of the latest edit. Turning an insert on takes its ports from
// the patch, and patching one of those ports turns the insert off.
bool CPrmCheckerExtInsAsgn::Check(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id), index = ScenePrmId::Index(id), prm = ScenePrmId::Prm(id);
    if (prm != 0 && !(block == kPrmBlockExtIns && prm == kExtInsPrmOn))
        return true;
    if (block == kPrmBlockExtIns && prm == kExtInsPrmOn && InRange(index, 0, 3)) {
        if (v == 1)
            InsertOn(*mStore, index);
        else if (v == 0)
            InsertOff(*mStore, index);
    } else if (block == kPrmBlockOutPb && v != -1 && IsExtInsSendPort(index)) {
        // For outputs the port is the index of the edited parameter and v is its source, whereas
        // for inputs the port is the value v itself.
        ReleaseInsert(*mStore, index - ExtInsSendBase());
    } else if (block == kPrmBlockInPb && IsExtInsReturnPort(v)) {
        ReleaseInsert(*mStore, v - ExtInsReturnBase());
    }
    return true;
}

bool CPrmCheckerExtInsAsgn::CheckScene(SceneImage* image)
{
    WithImage(image, [](CSceneRW& s) {
        for (int n = 0; n < 4; ++n) {
            // An insert that is on in the image wins over the image's patch; one that is off gives
            // up any ports still entered for it.
            if (s.Get(ScenePrm(kPrmBlockExtIns, n, kExtInsPrmOn)))
                InsertOn(s, n);
            else
                ReleaseInsert(s, n);
        }
    });
    return true;
}

// ---------------------------------------------------------------------------
// 8 MAIN mute

bool CPrmCheckerMainMute::Check(PrmId id, int)
{
    const int block = ScenePrmId::Block(id);
    if ((block != kPrmBlockMain && block != kPrmBlockMainC) || ScenePrmId::Prm(id) != kChPrmMute || !GetCheckerSysPrm(kSysPrmMainMuteLock))
        return true;
    // With the lock on, an edit can only lead to unmuted: a stored mute is cleared, for both MAIN
    // elements together, and the edited value is refused whatever it is.
    if (Get(id) != 0) {
        if (block == kPrmBlockMain) {
            Write(ScenePrm(kPrmBlockMain, 0, kChPrmMute), 0, kPrmWriteFollowUp);
            Write(ScenePrm(kPrmBlockMain, 1, kChPrmMute), 0, kPrmWriteFollowUp);
        } else {
            Write(ScenePrm(kPrmBlockMainC, 0, kChPrmMute), 0, kPrmWriteFollowUp);
        }
    }
    return false;
}

bool CPrmCheckerMainMute::CheckScene(SceneImage* image)
{
    if (!GetCheckerSysPrm(kSysPrmMainMuteLock))
        return true;
    // The edit rule cannot catch mutes that arrive with a scene, so all three switches are cleared
    // in the image.
    WithImage(image, [](CSceneRW& s) {
        s.SetChecked(ScenePrm(kPrmBlockMain, 0, kChPrmMute), 0, kPrmWriteFollowUp);
        s.SetChecked(ScenePrm(kPrmBlockMain, 1, kChPrmMute), 0, kPrmWriteFollowUp);
        s.SetChecked(ScenePrm(kPrmBlockMainC, 0, kChPrmMute), 0, kPrmWriteFollowUp);
    });
    return true;
}

// ---------------------------------------------------------------------------
// 14 Memory recorder, 16 monitor, 18 EQ

void CPrmCheckerMemRec::AfterWrite(PrmId id, int v)
{
    if (ScenePrmId::Block(id) != kPrmBlockMemRec || ScenePrmId::Prm(id) != kMemRecPrmLevel)
        return;
    // The level has two elements that always carry the same value; an edit of one is copied to the
    // other.
    const int other = ScenePrmId::Sub(id) == 0 ? 1 : 0;
    Write(ScenePrm(kPrmBlockMemRec, 0, kMemRecPrmLevel, other), v, kPrmWriteFollowUp);
}

bool CPrmCheckerMonitor::Check(PrmId id, int v)
{
    // The dim follows the talkback switch in both directions, but only while the talkback link is
    // on.
    if (ScenePrmId::Block(id) == kPrmBlockTb && ScenePrmId::Prm(id) == kTbPrmSw && Get(ScenePrm(kPrmBlockMon, 0, kMonPrmTalkbackLink)))
        Write(ScenePrm(kPrmBlockMon, 0, kMonPrmTalkbackDim), v, kPrmWriteFollowUp);
    return true;
}

bool CPrmCheckerEq::Check(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id);
    if (block != kPrmBlockAux && block != kPrmBlockMain && block != kPrmBlockMtx && block != kPrmBlockMainC)
        return true;
    // Q returns to its default when the band changes to type 3 or 4. Input channels are left out
    // above; IsRefusedValue does not let their four bands take these types.
    if (ScenePrmId::Prm(id) == kChPrmEqBandType && (v == 3 || v == 4))
        ResetDefault(ScenePrm(block, ScenePrmId::Index(id), kChPrmEqBandQ, ScenePrmId::Sub(id)), kPrmWriteFollowUp);
    return true;
}

// ---------------------------------------------------------------------------

CScenePrmChecker* MakeSceneRuleChecker(CSceneRW* store, int position)
{
    // The position is the rule's place in the chain, starting with the valid values. The object is
    // created with new and handed to the caller, and a position outside 0 to 17 gives a null
    // pointer.
    switch (position) {
    case 0: return new CPrmCheckerValidValue(store);
    case 1: return new CPrmCheckerLink(store);
    case 2: return new CPrmCheckerChGateSw(store);
    case 3: return new CPrmCheckerChCompSw(store);
    case 4: return new CPrmCheckerGeqSel(store);
    case 5: return new CPrmCheckerExtInsAsgn(store);
    case 6: return new CPrmCheckerFxDelay(store);
    case 7: return new CPrmCheckerMainMute(store);
    case 8: return new CPrmCheckerMainC(store);
    case 9: return new CPrmCheckerFxAlgo(store);
    case 10: return new CPrmCheckerSolo(store);
    case 11: return new CPrmCheckerMuteGrp(store);
    case 12: return new CPrmCheckerDcaGrpAsgn(store);
    case 13: return new CPrmCheckerMemRec(store);
    case 14: return new CPrmCheckerInBrd(store);
    case 15: return new CPrmCheckerMonitor(store);
    case 16: return new CPrmCheckerDelayTime(store);
    case 17: return new CPrmCheckerEq(store);
    default: return nullptr;
    }
}
