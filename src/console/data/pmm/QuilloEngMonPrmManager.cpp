/*
 * Keeps the engineer's monitor unit equal to the selected unit while the console link is offline,
 * and otherwise reports the selected unit in a system parameter. Each pair in mPairs listens to
 * one parameter on both units through two shared offsets, so moving an offset points all pairs at
 * another unit. When either unit changes, the settings are copied first and the offset moved
 * afterwards. Cache refreshes and mMoving keep the values written or re-read on the way from being
 * mirrored as edits.
 */
#include "console/data/pmm/QuilloEngMonPrmManager.h"

#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/system/OnlineState.h"
#include "console/data/pmm/QuilloPrmSync.h"

namespace {

bool LinkIdle()
{
    return GetOnlineState() == OnlineState::Offline;
}

// The unit goes above bit 19 and the port into bit 19: unit 3 on port 1 gives 0x380000.
int OffsetOf(const CVeskSplitDevID& unit)
{
    return unit.mUnit << 20 | (unit.mPort & 1) << 19;
}

bool IsSynchronised(const CVeskSplitDevID& unit)
{
    CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(unit.mPort);
    return manager && manager->GetQuilloUnits().GetSynchronised().Test(unit.mUnit);
}
}  // namespace

// --- one mirrored parameter ---------------------------------------------------------

CPrmListenerQuilloEngMon::CPrmListenerQuilloEngMon(CQuilloEngMonPrmManager* manager, PrmId id, CPrmOffset* engMon,
                                                   CPrmOffset* selected)
    : mManager(manager), mSelected(this)
{
    InitPrm(id, engMon);
    mSelected.InitPrm(id, selected);
}

void CPrmListenerQuilloEngMon::OnChange()
{
    // While an offset is moving, the new value only belongs to another unit and is no edit, so it
    // must not be written to the other side.
    if (mManager->mMoving || !mManager->IsMirroring()) return;
    mSelected.SetValue(GetCachedValue());
    // Takes the value just written as already known, so it does not come back through OnSubChange
    // as a new edit.
    mSelected.RefreshCache();
}

void CPrmListenerQuilloEngMon::OnSubChange(CPrmListener*)
{
    if (mManager->mMoving || !mManager->IsMirroring()) return;
    SetValue(mSelected.GetCachedValue());
    RefreshCache();
}

// --- the manager ------------------------------------------------------------------------

CQuilloEngMonPrmManager::CQuilloEngMonPrmManager()
{
    // 255 lies outside the 0 to 127 accepted for real units, so the first real unit counts as a
    // change.
    mEngMonUnit = CVeskSplitDevID(255, 255);
    mSelectedUnit = CVeskSplitDevID(255, 255);
    InitPrm(SysPrmId(kSysPrmEngMonDevId));
    mMonitorOnly.InitPrm(SysPrmId(kSysPrmEngMonMonitorOnly));
    mFollow.InitPrm(SysPrmId(kSysPrmEngMonSelect));
    mReported.InitPrm(SysPrmId(kSysPrmEngMonTarget));
    for (int r = 0; r < kQuilloCopyTableRows; ++r) {
        // Each table row stands for a run of parameters: a count of 3 gives id, id + step and id +
        // 2 * step, with one pair for each.
        const SQuilloCopyRow& row = QuilloCopyTable[r];
        for (int n = 0; n < row.count; ++n)
            mPairs.push_back(std::make_unique<CPrmListenerQuilloEngMon>(
                this, static_cast<PrmId>(row.id + row.step * static_cast<uint32_t>(n)), &mEngMonOffset,
                &mSelectedOffset));
    }
    // Called once the pairs exist, so that they start on the units already chosen. Whichever unit
    // is set second finds the other in place for the copy.
    OnUnitChanged();
    OnChange();
}

CQuilloEngMonPrmManager::~CQuilloEngMonPrmManager()
{
    // Last to first, before the offsets they follow.
    while (!mPairs.empty()) mPairs.pop_back();
}

bool CQuilloEngMonPrmManager::IsMirroring() const
{
    return GetOnlineState() != OnlineState::Online && GetCachedValue() >= 0 && mSelectedUnit.IsValid() &&
           mSelectedUnit.mPort == kEngMonPort;
}

void CQuilloEngMonPrmManager::MoveOffset(CPrmOffset& offset, const CVeskSplitDevID& unit)
{
    mMoving = true;
    if (unit.IsValid())
        offset.SetOffset(OffsetOf(unit));
    else
        offset.Invalidate();  // the pairs resolve nothing
    mMoving = false;
}

void CQuilloEngMonPrmManager::OnUnitChanged()
{
    CTargetQuilloServer* target = gTargetQuilloServer;
    const int port = target ? target->GetPort() : -1;
    const int unit = target ? target->GetUnit() : -1;
    if (!LinkIdle()) {
        const bool valid = port >= 0 && port < 128 && unit >= 0 && unit < 128;
        // The port goes in the high byte: port 1, unit 5 gives 261. Without a valid selection -1
        // is reported.
        const int code = valid ? port << 8 | unit : -1;
        const PrmId id = SysPrmId(kSysPrmEngMonTarget);
        if (CPrmSysPrmRW* store = GetSysPrmStore(-1))
            store->SetChecked(id, code, kPrmWriteSet);
        else if (gLocalSysPrmRW)
            gLocalSysPrmRW->Set(id, code);
        return;
    }
    const CVeskSplitDevID selected(port, unit);
    if (selected == mSelectedUnit) return;
    mSelectedUnit = selected;
    // Copying before the move means the pairs read values that are already in step when they
    // arrive at the new unit.
    if (mSelectedUnit.IsValid()) CopySettings();
    MoveOffset(mSelectedOffset, mSelectedUnit);
}

void CQuilloEngMonPrmManager::OnChange()
{
    // Unless the link is offline the change is ignored here, and the old monitor unit and offset
    // stay.
    if (!LinkIdle()) return;
    const CVeskSplitDevID monitor(kEngMonPort, GetCachedValue());
    if (monitor == mEngMonUnit) return;
    mEngMonUnit = monitor;
    if (mEngMonUnit.IsValid()) CopySettings();
    MoveOffset(mEngMonOffset, mEngMonUnit);
}

void CQuilloEngMonPrmManager::OnSubChange(CPrmListener* sub)
{
    // Only the follow parameter turning non-zero has an effect here; changes of the other two
    // sub-listeners are ignored.
    if (sub == &mFollow && mFollow.GetCachedValue() != 0 && LinkIdle()) OnUnitChanged();
}

// Does nothing unless both units are valid, on the same port and synchronised. It is called when
// either unit changes.
void CQuilloEngMonPrmManager::CopySettings()
{
    if (!mEngMonUnit.IsValid() || !mSelectedUnit.IsValid() || mEngMonUnit.mPort != mSelectedUnit.mPort ||
        !gQuilloCurStore || !IsSynchronised(mEngMonUnit) || !IsSynchronised(mSelectedUnit))
        return;
    gQuilloCurStore->CopyUnitSettings(mEngMonUnit.mPort, mEngMonUnit.mUnit, mSelectedUnit.mPort, mSelectedUnit.mUnit);
    // What the copy wrote is no edit to mirror back (an old unit's "MIX only
    // Assigned Sources" arrives as 0 and must not reach the selected unit).
    for (auto& pair : mPairs) {
        pair->RefreshCache();
        pair->GetSelected().RefreshCache();
    }
}
