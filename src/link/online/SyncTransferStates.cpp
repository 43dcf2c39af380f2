/*
 * Runs a whole transfer between this program and the console as a chain of numbered steps.
 * GoToStep lets NextStep pass over what the direction and the choices leave out, then PerformStep
 * sends the step's first message; the handlers for the answers send the next item or go to the
 * next step. OnDataReceived sorts data sets on the MIDI input thread and shares mExpectedEntry and
 * mExpectedBlock with the main thread. Direction codes below 2 fetch from the console, the others
 * send to it. Step 28 ends the transfer by making the online state current.
 */
#include <algorithm>
#include <cstring>

#include "console/hmi/input/HMIMouse.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/data/library/LibManager.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/LibraryRouting.h"
#include "link/online/MidiTxHub.h"
#include "link/online/OnlineGlue.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncDialogs.h"
#include "link/online/SyncAddresses.h"
#include "link/online/SyncReceivers.h"
#include "link/online/UnitRouting.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "host/core/LVariString.h"
#include "host/ui/window/LShellDialogs.h"
#include "console/data/pmm/VeskSplitDevInfo.h"

namespace {

constexpr uint32_t kLockedKeep = kLockedScenes | kLockedLibraries;
constexpr uint32_t kUnitListRequest = 0x30050000;
constexpr uint32_t kPimboRequest = 0x00140000;
constexpr int kPimboUnits = 128;
constexpr uint32_t kTransferSettingPrm = 0x17000050;
constexpr uint8_t kTransferSettingBytes[4][2] = {{0x7F, 0x00}, {0x7F, 0x01}, {0x1F, 0x02}, {0x1F, 0x05}};
// 1650 is the sum of the counts for steps 15 to 24 in kCategories: seven of 200, two of 100 and
// one of 50. The totals size the progress bar, so they must change with the table.
constexpr int kScenesTotal = 300, kLibrariesTotal = 1650;

struct Category {
    int kind;
    int count;
    const char* text;
};
// Steps 14 to 24.
constexpr Category kCategories[] = {
    {0, 300, "Scene"},          {2, 200, "Effect"},         {6, 200, "Channel"},         {8, 200, "AUX/MTX/MAIN"},
    {10, 200, "Gate/Exp"},      {12, 200, "Comp"},          {14, 200, "Limiter"},        {16, 200, "EQ"},
    {20, 100, "Input Patchbay"}, {22, 100, "Output Patchbay"}, {24, 50, "Pimbo"},
};

// A sweep range: parameters (first to last, by their console addresses),
// from a parameter's address for a byte count, or linear addresses.
struct Range {
    uint32_t first;
    uint32_t last;  // a parameter; 0 with `bytes`
    int bytes;      // from first's address; 0 for a parameter pair
    bool linear;
};
// The row index is the pass number that SendSweepRange keeps in mSubStep. With 21 rows the table
// covers passes 0 to 20, and pass 21 is the range from GetExtraRange.
constexpr Range kSweep[] = {
    {0x17000000, 0x17000004, 0, false}, {0x1700000B, 0x1700000B, 0, false}, {0x17000005, 0x1700000A, 0, false},
    {0x17000024, 0x1700002C, 0, false}, {0x17000033, 0, 16, false},        {0x2000080, 0x20000AF, 0, true},
    {0x2000100, 0x200018F, 0, true},    {0x2000800, 0x200081F, 0, true},   {0x2000880, 0x2000882, 0, true},
    {0x2000900, 0x2000907, 0, true},    {0x2000980, 0x2000983, 0, true},   {0x2000A00, 0x2000A03, 0, true},
    {0x2000A80, 0x2000A87, 0, true},    {0x2000B00, 0x2000B00, 0, true},   {0x2000B80, 0x2000B80, 0, true},
    {0x2000C00, 0x2000C00, 0, true},    {0x2000C80, 0x2000C81, 0, true},   {0x2001000, 0x200100D, 0, true},
    {0x2001080, 0x2001089, 0, true},    {0x17000037, 0, 17, false},        {0x09000000, 0, 48, false},
};
constexpr int kSweepPasses = static_cast<int>(sizeof kSweep / sizeof kSweep[0]);

// First and last linear address of parameters first..last; false when one
// has no address.
bool ParamRange(uint32_t firstId, uint32_t lastId, uint32_t* first, uint32_t* last)
{
    uint32_t a = 0, b = 0;
    int kind = 1;
    if (PrmIdToConsoleAddress(static_cast<PrmId>(firstId), &a, &kind) <= 0) return false;
    // The result is the parameter's size, so the range takes in all bytes of the last parameter:
    // one of 2 bytes at 0x100 ends the range at 0x101.
    const int size = PrmIdToConsoleAddress(static_cast<PrmId>(lastId), &b, &kind);
    if (size <= 0) return false;
    *first = a;
    *last = b + static_cast<uint32_t>(size) - 1;
    return *last >= *first;
}

COnlineManager* Manager() { return gOnlineManager; }

}  // namespace

constinit Hook<const SOnlineSyncHost*> gOnlineSyncHost;

// ---- entering, leaving, ticking ---------------------------------------------------------------

void COnlineSyncStateAll::Enter()
{
    CHMIMouseTracker::EndTracking();
    mMode = -1;
    mExpectedBlock = -1;
    mExpectedEntry = -1;
    mLockedMask = 0;
    mProgressTotal = mProgressDone = 0;
    mCategoryText = "";
    InitChoices();
    SendStopRequest(false);
    PostMainFrameMessage(0x8001, 0, 0);
    mCountdown = 0;
    mTimeoutMs = kTimeoutMs;
    // Step 1 is only a decision: NextStep leads from it to 2, 3, 6 or 8. The fields are set before
    // this call because it may already send, and the answer comes in on another thread.
    GoToStep(1);
    // A transfer that ended at once shows no dialog.
    if (IsCurrent()) RunProgressDialog();
}

void COnlineSyncStateAll::RunProgressDialog()
{
    CDlgSyncProgress dialog(this);
    dialog.DoModal();
}

int COnlineSyncStateAll::RunLockConfirm(const char* text)
{
    CDlgSyncLockConfirm dialog(text);
    return dialog.DoModal();
}

bool COnlineSyncStateAll::IsCurrent() const { return Manager() && Manager()->GetSyncState() == this; }

void COnlineSyncStateAll::Reset()
{
    // mMode is -1 until step 6 announces the mode and again after step 28, so only a transfer cut
    // short in between sends the abandon and end messages.
    if (mMode != -1) {
        SendConsoleDT1Byte(kSyncAbandonAddress, mMode);
        SendConsoleDT1Byte(kSyncEndAddress, mMode);
        mMode = -1;
    }
    mExpectedBlock = -1;
    mExpectedEntry = -1;
    mCountdown = 0;
    COnlineSyncState::Reset();
}

void COnlineSyncStateAll::Tick()
{
    COnlineSyncState::Tick();
    if (mStep != 3 || !IsCurrent()) return;
    // Step 4 sends nothing; it marks that the question is open. The modal box keeps handling
    // messages, so a Tick that still saw step 3 would open a second box.
    GoToStep(4);
    LVariString text("Locked data exist in ");
    const bool scenes = mLockedMask & 1;
    if (scenes) text.Append("SCENE");
    if (mLockedMask & kLockedLibraries) text.Append(scenes ? " and LIBRARY" : "LIBRARY");
    text.Append(".\t\n");
    text.Append("Do you want to overwrite locked data?");
    text.Append("\t");
    const int answer = RunLockConfirm(text.CStr());
    if (!IsCurrent() || mStep != 4) return;  // the link stopped meanwhile
    if (answer == IDOK)
        GoToStep(5);
    else
        Fail(nullptr, false);
}

void COnlineSyncStateAll::OnTimeout()
{
    const int d = GetDirectionCode();
    if ((d >= 2 && mStep == 2) || (d < 2 && mStep == 6)) {
        Fail(kNoResponse, true);
        return;
    }
    // When sending, no answer to the system setup is awaited: PerformStep sets a countdown of 1,
    // and its end is the normal way on to step 13.
    if (d >= 2 && mStep == 12) {
        GoToStep(13);
        return;
    }
    Fail(kCommunicationError, false);
}

// ---- steps --------------------------------------------------------------------------------------

int COnlineSyncStateAll::NextStep(int step)
{
    // Gives the step to take in place of `step`, or `step` itself when it is to be performed.
    // Direction 3 with nothing chosen goes from 12 through 13, 14, 15 and 25 to 26, as each is
    // left out in turn.
    const int d = GetDirectionCode();
    const bool some = mChoices.scenes || mChoices.libraries;
    switch (step) {
    case 1:
        if (d == 0) {
            const uint32_t local = gOnlineSyncHost && gOnlineSyncHost->localLockedMask ? gOnlineSyncHost->localLockedMask() : 0;
            if (local) {
                mLockedMask = local;
                return 3;
            }
            return 6;
        }
        if (d == 2) return 2;
        return some ? 6 : 8;
    case 2: return d == 1 ? 8 : 2;
    case 5: return 6;
    case 7: return 8;
    case 12: return d == 3 && !mChoices.system ? 13 : 12;
    case 13: return d == 3 && !mChoices.current ? 14 : 13;
    case 14: return mChoices.scenes ? 14 : 15;
    case 15: return mChoices.libraries ? 15 : 25;
    case 25:
        if (d < 2) return 28;
        if (d == 2) return 25;
        return some ? 25 : 26;
    default: return step;
    }
}

void COnlineSyncStateAll::GoToStep(int step)
{
    for (int next = NextStep(step); next != step; next = NextStep(step)) step = next;
    // Asking for the present step again does nothing, so its messages are not sent twice. A new
    // step starts with mSubStep at 0, which the sweeps at steps 12 and 26 rely on.
    if (step == mStep) return;
    mStep = step;
    mSubStep = 0;
    PerformStep();
}

// Step 27 fetches even when the transfer sends: the current scene is read back after the sweep of
// step 26.
bool COnlineSyncStateAll::IsFetching() const { return GetDirectionCode() < 2 || mStep == 27; }

void COnlineSyncStateAll::PerformStep()
{
    switch (mStep) {
    case 2:
        RestartTimeout();
        SendConsoleRQ1(kSyncLockedAddress, kSyncLockedBytes);
        break;
    case 6: {
        RestartTimeout();
        // The low two bits hold the direction, bit 2 the scenes and bit 3 the libraries: direction
        // 2 with both chosen gives 8 | 4 | 2 = 14. From here on Reset has a mode to abandon.
        mMode = (mChoices.libraries ? 8 : 0) | (mChoices.scenes ? 4 : 0) | GetDirectionCode();
        const int setting = std::clamp(Manager() ? Manager()->GetTransferSetting() : 0, 0, 3);
        uint32_t address = 0;
        int kind = 1;
        if (PrmIdToConsoleAddress(static_cast<PrmId>(kTransferSettingPrm), &address, &kind) > 0)
            SendConsoleDT1(MidiExLinearToWord(address), kTransferSettingBytes[setting], 2);
        SendConsoleDT1Byte(kSyncModeAddress, mMode);
        break;
    }
    case 8:
        RestartTimeout();
        SendConsoleRQ1(kSnakeInfoPort0, static_cast<int32_t>(kSnakeInfoBytes));
        break;
    case 9:
        RestartTimeout();
        SendConsoleRQ1(kSnakeInfoPort1, static_cast<int32_t>(kSnakeInfoBytes));
        break;
    case 10:
        RestartTimeout();
        SendConsoleRQ1(kUnitListRequest, 0);
        break;
    case 11:
        mCategoryBase = kPimboRequest;
        mCount = kPimboUnits;
        mIndex = 0;
        ShowCategory("Pimbo", false);
        NextPimbo();
        break;
    case 12:
        if (GetDirectionCode() < 2) {
            RestartTimeout();
            SendSweepRange();
        } else {
            if (gOnlineSyncHost && gOnlineSyncHost->sendSystemSetup) gOnlineSyncHost->sendSystemSetup();
            mCountdown = 1;  // the next tick moves on
        }
        break;
    case 13:
        mProgressTotal = 1 + (mChoices.scenes ? kScenesTotal : 0) + (mChoices.libraries ? kLibrariesTotal : 0);
        mProgressDone = 0;
        if (auto* d = dynamic_cast<CDlgSyncProgress*>(mOwnerDialog)) d->SetRange(mProgressTotal);
        StartCategory(kLibKindCurrentScene, 1, "Current Scene", false);
        break;
    case 25:
        ShowCategory("Writing...", false);
        mCountdown = 0;
        SendConsoleDT1Byte(kSyncWriteAddress, mMode);
        break;
    case 26:
        RestartTimeout();
        SendSweepRange();
        break;
    case 27:
        SendCurrentSceneNumber(gOnlineSyncHost && gOnlineSyncHost->currentSceneNumber ? gOnlineSyncHost->currentSceneNumber() : 0);
        StartCategory(kLibKindCurrentScene, 1, "", false);
        break;
    case 28:
        // A transfer that passed over step 6 announced no mode and has none to end. Clearing mMode
        // keeps a later Reset from sending the abandon message.
        if (mMode != -1) SendConsoleDT1Byte(kSyncEndAddress, mMode);
        mMode = -1;
        mCountdown = 0;
        if (Manager()) {
            // A partial transfer runs in state 1 already: the online state is
            // made current whatever the manager's state.
            Manager()->SetState(OnlineState::Online);
            Manager()->SetSyncState(&OnlineSyncState());
        }
        SendConsoleRQ1(kSyncSceneAddress, 2);
        RequestMeterUpdate();
        break;
    default:
        if (mStep >= 14 && mStep <= 24) {
            const Category& c = kCategories[mStep - 14];
            StartCategory(c.kind, c.count, c.text, true);
        }
        break;
    }
}

// ---- categories ---------------------------------------------------------------------------------

void COnlineSyncStateAll::ShowCategory(const char* text, bool suffix)
{
    mCategoryText = text;
    // The message carries only the pointer, so the text must live until the dialog has handled it;
    // the callers here pass string literals.
    if (mOwnerDialog) mOwnerDialog->PostMessage(kMsgSyncProgressText, suffix ? 1 : 0, reinterpret_cast<intptr_t>(text));
}

void COnlineSyncStateAll::StartCategory(int kind, int count, const char* text, bool suffix)
{
    mKind = kind;
    mCount = count;
    mIndex = 0;
    mCategoryBase = 0x20000000u + (static_cast<uint32_t>(kind) << 16);
    ShowCategory(text, suffix);
    NextItem();
}

void COnlineSyncStateAll::NextItem()
{
    // Fetching sends one request and returns; the entry's arrival brings the next call. Sending
    // passes over entries that gave no frames and stops at the first that gave some. When no entry
    // is left, the next step starts from within this call.
    for (; mIndex < mCount; StepProgress()) {
        RestartTimeout();
        if (IsFetching()) {
            // Set before the request goes out, because the input thread matches the answer against
            // it. The request's size field carries the entry number here, not a byte count.
            mExpectedEntry = mCategoryBase;
            SendConsoleRQ1(mCategoryBase, mIndex);
            return;
        }
        int frames = 0;
        gMidiTxHub.SendLibEntry(mKind, mIndex, &frames);
        if (frames > 0) return;  // the console acknowledges it
        // An entry that no library here can give counts as done: no answer
        // would come for it.
    }
    GoToStep(mStep + 1);
}

void COnlineSyncStateAll::StepProgress()
{
    ++mProgressDone;
    if (auto* d = dynamic_cast<CDlgSyncProgress*>(mOwnerDialog)) d->StepIt();
    ++mIndex;
}

void COnlineSyncStateAll::ItemDone()
{
    StepProgress();
    NextItem();
}

void COnlineSyncStateAll::OnLibEntryReceived(int kind, CLibMsgParserGen*)
{
    if (mExpectedEntry == -1 || !IsFetching() || ((mStep < 13 || mStep > 24) && mStep != 27)) return;
    // A late copy of an entry of the category before is not this one.
    if (kind != mKind) return;
    // Cleared before ItemDone, which may set it again for the next entry; clearing it afterwards
    // would leave that request's answer unmatched.
    mExpectedEntry = -1;
    ItemDone();
}

void COnlineSyncStateAll::OnLibAck(int result, int kind, int number)
{
    // Kind and number must both name the entry sent last, so a late acknowledgement of an earlier
    // entry does not move the index. A result of 0 ends the transfer.
    if (IsFetching() || mStep < 13 || mStep > 24 || kind != mKind || number != mIndex) return;
    if (result == 0) {
        Fail(kCommunicationError, false);
        return;
    }
    ItemDone();
}

// ---- snake units and personal mixers ----------------------------------------------------------

void COnlineSyncStateAll::OnSnakeUnitInfo(int port)
{
    if (mStep == 8 && port == 0) GoToStep(9);
    else if (mStep == 9 && port == 1) GoToStep(10);
}

void COnlineSyncStateAll::OnSnakeListDone(int kind, CLibMsgParserGen*)
{
    if (mStep != 10 || kind != kVeskUnitKindQuillo) return;
    RestartTimeout();
    GoToStep(11);
}

void COnlineSyncStateAll::NextPimbo()
{
    CVeskSplitUnitInfo& units = GetVeskSplitDevInfoManager(0)->GetQuilloUnits();
    if (units.GetCount() > 0) {
        // mIndex is a unit number here. With units 3 and 7 listed, 3 is asked first,
        // OnQuilloDataDone goes on to 4, the search stops at 7, and after 7 step 12 begins.
        for (; mIndex < mCount; ++mIndex) {
            if (units.IndexOfUnit(mIndex) < 0) continue;
            RestartTimeout();
            SendQuilloRQ1(mIndex, mCategoryBase, 0);
            return;
        }
    }
    GoToStep(12);
}

void COnlineSyncStateAll::OnQuilloDataDone()
{
    if (mStep != 11) return;
    ++mIndex;
    NextPimbo();
}

// ---- the parameter sweep ----------------------------------------------------------------------

bool COnlineSyncStateAll::GetExtraRange(uint32_t* first, uint32_t* last) const
{
    return ParamRange(0x1700004A, 0x1700004B, first, last);
}

bool COnlineSyncStateAll::SweepRange(int pass, uint32_t* first, uint32_t* last) const
{
    if (pass == kSweepPasses) return GetExtraRange(first, last);
    const Range& r = kSweep[pass];
    if (r.linear) {
        *first = r.first;
        *last = r.last;
        return true;
    }
    if (r.bytes == 0) return ParamRange(r.first, r.last, first, last);
    uint32_t a = 0;
    int kind = 1;
    if (PrmIdToConsoleAddress(static_cast<PrmId>(r.first), &a, &kind) <= 0) return false;
    *first = a;
    *last = a + static_cast<uint32_t>(r.bytes) - 1;
    return true;
}

void COnlineSyncStateAll::SendSweepRange()
{
    for (; mSubStep <= kSweepPasses; ++mSubStep) {
        uint32_t first = 0, last = 0;
        if (!SweepRange(mSubStep, &first, &last)) continue;
        const uint32_t word = MidiExLinearToWord(first);
        // The input thread compares the answer's address with this word, so it is set before the
        // request is sent. The range 0x2000080 to 0x20000AF asks for 48 bytes.
        mExpectedBlock = word;
        SendConsoleRQ1(word, static_cast<int32_t>(last - first + 1));
        return;
    }
    GoToStep(mStep + 1);
}

void COnlineSyncStateAll::OnBlockReceived()
{
    if (mStep != 12 && mStep != 26) return;
    RestartTimeout();
    ++mSubStep;
    SendSweepRange();
}

// ---- notifications ------------------------------------------------------------------------------

void COnlineSyncStateAll::OnPrmNotify(uint32_t address, int value)
{
    // At step 6 the value 127 refuses the transfer and another value lets it start; notifications
    // for other addresses are ignored until then.
    if (mStep == 6) {
        if (address != kSyncModeAddress) return;
        if (value == 127)
            Fail(kRefusedBusy, true);
        else
            GoToStep(7);
        return;
    }
    if (mStep == 25 && GetDirectionCode() >= 2) {
        if (address == kSyncWriteAddress) GoToStep(26);
        return;
    }
    if (address == kSyncAbandonAddress && mStep != 0) Fail(kRefused, true);
}

void COnlineSyncStateAll::OnLockedMask(int mask)
{
    if (mStep != 2) return;
    mCountdown = 0;
    // Locks on data that was not chosen do not matter: with scenes chosen and libraries not, only
    // bit 0 can remain. A mask of 0 needs no question and goes to step 5, which leads to 6.
    uint32_t m = static_cast<uint32_t>(mask) & kLockedKeep;
    if (!mChoices.scenes) m &= ~1u;
    if (!mChoices.libraries) m &= ~kLockedLibraries;
    mLockedMask = m;
    GoToStep(m ? 3 : 5);
}

// ---- receiving (MIDI input thread) ------------------------------------------------------------

void COnlineSyncStateAll::OnDataReceived(uint32_t address, const uint8_t* data, size_t count)
{
    // Read once, because the main thread may change it between the test and the use. In 64 bits,
    // -1 cannot equal an address.
    const int64_t entry = mExpectedEntry;
    if (entry != -1 && RouteLibraryTransferAt(static_cast<uint32_t>(entry), address, data, count)) return;
    if (ReceiveSyncNotification(address, data, count)) return;
    if (ReceiveSnakeUnitInfo(address, data, count)) return;
    if (mExpectedBlock != -1 && static_cast<int64_t>(address) == mExpectedBlock) {
        PostConsoleDataSet(address, data, count);
        // Cleared before the message below is posted: its handler may at once set the next
        // address, which a later clearing would wipe out. The data set is posted first, so it is
        // handled before the next range is asked for.
        mExpectedBlock = -1;
        PostMainFrameMessage(kMsgBlockReceived, 0, static_cast<intptr_t>(address));
        return;
    }
    if (RouteVeskUnitList(address, data, count)) return;
    PostConsoleDataSet(address, data, count);
}

void COnlineSyncStateAll::OnMessageReceived(int deviceId, uint32_t address, const uint8_t* data, size_t count)
{
    if (RoutePimboLibMessage(deviceId, address, data, count)) return;
    DecodeQuilloDataSet(deviceId, address, data, count);
}

// ---- the concrete states ----------------------------------------------------------------------

void COnlineSyncStateAll::ChooseAsTheUser()
{
    mChoices = {1, 1, 1, 1};
    if (Manager()) {
        mChoices.scenes = Manager()->AreScenesChosen();
        mChoices.libraries = Manager()->AreLibrariesChosen();
    }
}

void COnlineSyncStateP2Ci::InitChoices()
{
    mChoices = mRequest;
    // The user's choices can take scenes and libraries out of the request but not add them;
    // without a manager both are left out.
    if (!Manager() || !Manager()->AreScenesChosen()) mChoices.scenes = 0;
    if (!Manager() || !Manager()->AreLibrariesChosen()) mChoices.libraries = 0;
}
