/*
 * Probes MIDI sources for consoles and turns the results into a list the user can choose from.
 * Scan creates a checker for each source with a matching name; the checker waits, asks for the
 * identity, then for the name, and ends as found or not a console. The MIDI input thread only
 * posts what it reads, and the checker's own thread then moves the state on. An ended check posts
 * to the manager, which stops or deletes the checker on the main thread and tells the listeners.
 * BuildConsoleList afterwards tries each found console's lock to mark those in use.
 */
#include "link/online/DalvoDevice.h"

#include <cstring>

#include "link/midi/LMidiClient.h"
#include "link/midi/LMidiPort.h"
#include "link/online/OnlineManager.h"
#include "link/online/VariDataSysExOstra.h"
#include "console/params/system/ModelInfo.h"
#include "host/runtime/GetTickMs.h"
#include "host/ui/window/LFrameDialog.h"

// Null until start-up builds it, so the code here tests it before use.
constinit std::unique_ptr<CDalvoDeviceManager> gDalvoDeviceManager;

namespace {

constexpr const char* kFamilyName = "Dalvo";
constexpr const char* kUsedSuffix = " - Used";

void TellManager()
{
    // Posted, not called: the manager's reaction may delete the checker, which may still be inside
    // its constructor and not yet in the list.
    if (gDalvoDeviceManager) gDalvoDeviceManager->PostMessage(CDalvoDeviceManager::kMsgCheckDone);
}

}  // namespace

const char* ConsoleModelName() { return gModelInfoServer ? gModelInfoServer->GetModelName() : "Velmar"; }

// ---- locks --------------------------------------------------------------------------------------

CMutexDalvoDevChk::CMutexDalvoDevChk()
{
    SetRetry(-1, 10);
    LockWithRetry(kName);
}

CMutexDalvoDevChk::~CMutexDalvoDevChk()
{
    Unlock();
    Close();
}

bool LockDevice(CMutexDalvoDev& lock, const CDalvoDevChecker& checker)
{
    // Looked up again by identifier, because the device may have gone since its check.
    LMidiDevice* source = gMidiInDevices ? gMidiInDevices->FindByUniqueId(checker.GetSourceId()) : nullptr;
    if (!source) return false;
    // The device's name comes from outside: only a safe part of it names the lock file.
    LVariString name;
    name.Format("VelmarYubo : Device Lock : %s", LockNamePartFromOutside(source->GetName()).c_str());
    // A single try keeps the console list from stalling on each console that is in use.
    lock.SetRetry(0, 1);
    return lock.LockWithRetry(name.CStr());
}

// ---- the checker -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDalvoDevChecker, LCmdTarget)
    ON_MESSAGE(CDalvoDevChecker::kMsgTick, OnTick)
    ON_MESSAGE(CDalvoDevChecker::kMsgResult, OnResult)
    ON_MESSAGE(CDalvoDevChecker::kMsgIdentityOK, OnIdentityOK)
    ON_MESSAGE(CDalvoDevChecker::kMsgName, OnName)
END_MESSAGE_MAP()

CDalvoDevChecker::CDalvoDevChecker(LMidiDevice* source)
    : LCFTimer(this), mOutput(std::make_unique<LMidiPortOutput>()), mInput(std::make_unique<LMidiPortInput>())
{
    if (!source) {
        mState = kNotConsole;
        TellManager();
        return;
    }
    mSourceName.SetString(source->GetName().c_str());
    mSourceId = source->GetUniqueId();
    // Both directions of one entity are needed; without a destination the identifier stays 0 and
    // the check cannot start.
    LMidiDevice* destination = gMidiOutDevices ? gMidiOutDevices->FindByEntity(source->GetEntity()) : nullptr;
    mDestinationId = destination ? destination->GetUniqueId() : 0;
    // The handler is in place before any byte can arrive; it ignores
    // everything until the identity request is out.
    mInput->SetHandler(this, -1);
    // State and start time are set before the thread starts, because its first tick reads them. If
    // a port or the thread fails, control falls through to the test for the console in use, and
    // both branches there close what was opened.
    if (destination && mOutput->Open(destination) && mInput->Open(source)) {
        mState = kWaiting;
        mStartTime = GetTickMs();
        if (LThread::Start()) return;  // the timer starts on the thread's loop
    }
    // The console in use: its ports are the online manager's.
    if (gOnlineManager && destination && gOnlineManager->HoldsDevices(source, destination)) {
        mResultText.SetString(gOnlineManager->GetConsoleName().CStr());
        ClosePorts();
        mState = kFound;
    } else {
        ClosePorts();
        mState = kNotConsole;
    }
    TellManager();
}

CDalvoDevChecker::~CDalvoDevChecker()
{
    // Nothing may run on a checker being deleted: the thread is stopped and
    // joined, then the input port goes (its disposal waits for a delivery
    // under way; what such a delivery posts is refused by the stopped thread).
    LThread::Stop();
    mInput.reset();
    mOutput.reset();
}

void CDalvoDevChecker::ClosePorts()
{
    mInput->Close();
    mOutput->Close();
}

// NotifyListeners calls this on every pass for a found checker, even one whose thread never
// started; the state and texts stay readable.
void CDalvoDevChecker::Finish() { LThread::Stop(); }

bool CDalvoDevChecker::InitInstance()
{
    if (!LMyThread::InitInstance()) return false;
    LCFTimer::Start(100);
    return true;
}

void CDalvoDevChecker::OnQuit() { LCFTimer::Stop(); }

// Posting puts the tick in the same queue as the answers, so state changes happen one after
// another on this thread.
void CDalvoDevChecker::OnTimerTick() { PostMessage(kMsgTick); }

LMsgResult CDalvoDevChecker::OnTick(uintptr_t, intptr_t)
{
    const uint32_t now = GetTickMs();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    const uint32_t since = now - mStartTime.load();
    switch (mState.load()) {
    case kWaiting:
        if (since > kFirstRequestMs) {
            mStartTime = now;
            // Set before the request goes out, since HandleSysEx ignores an identity reply in the
            // waiting state.
            mState = kIdentitySent;
            mOutput->HandleSysEx(LMidiPacketSysEx(kMidiIdentityRequest, sizeof kMidiIdentityRequest));
        }
        break;
    case kIdentitySent:
    case kNameSent:
        // Both requests share this limit, but OnIdentityOK restarts the clock, so each gets its
        // own 2000 ms. Later ticks may post the result again; OnResult takes only the first.
        if (since > kAnswerMs) PostMessage(kMsgResult, kNotConsole);
        break;
    default: break;
    }
    return 0;
}

void CDalvoDevChecker::End(int state)
{
    // The final state comes first, so that further input is ignored while the ports close and the
    // manager finds the outcome settled when told.
    mState = state;
    ClosePorts();
    TellManager();
}

LMsgResult CDalvoDevChecker::OnResult(uintptr_t result, intptr_t)
{
    // A late answer after the check ended changes nothing.
    if (mState.load() < kFound) End(static_cast<int>(result));
    return 0;
}

LMsgResult CDalvoDevChecker::OnIdentityOK(uintptr_t, intptr_t)
{
    // A second identity reply finds the state already moved on, so the name is requested only
    // once.
    if (mState.load() != kIdentitySent) return 0;
    // The state moves before the request goes: the answer may come at once.
    mStartTime = GetTickMs();
    mState = kNameSent;
    CVariDataSysExOstraRQ1 request(kConsoleNameAddress, kConsoleNameLength, 0x7F);
    mOutput->HandleSysEx(LMidiPacketSysEx(request));
    return 0;
}

LMsgResult CDalvoDevChecker::OnName(uintptr_t, intptr_t name)
{
    // Ownership is taken before the state test, so a late or duplicate name is freed too.
    std::unique_ptr<char[]> text(reinterpret_cast<char*>(name));
    if (mState.load() != kNameSent || !text) return 0;
    // The text is complete before End sets the found state, which the main thread checks before
    // reading it.
    mResultText.Format("%s (%s)", ConsoleModelName(), text.get());
    End(kFound);
    return 0;
}

int CDalvoDevChecker::HandleSysEx(const LMidiPacketSysEx& packet)
{
    const uint8_t* p = packet.GetData();
    const size_t n = packet.GetLength();
    switch (mState.load()) {
    case kIdentitySent: {
        uint32_t revision = 0;
        const int result = CheckIdentityReply(p, n, &revision);
        // Any other negative result is ignored and the check goes on until a proper reply or the
        // time limit.
        if (result >= 0)
            PostMessage(kMsgIdentityOK);
        else if (result == kIdentityOfAnother)
            PostMessage(kMsgResult, kNotConsole);
        break;
    }
    case kNameSent:
        // Eighteen bytes are ten up to the end of the address, seven of name and one closing byte.
        // Bytes 6 to 9 must equal kConsoleNameAddress; testing the length first keeps the indexes
        // in range.
        if (n == 18 && p[0] == 0x41 && p[5] == 0x12 && p[6] == 0x70 && p[7] == 0x00 && p[8] == 0x00 && p[9] == 0x30) {
            auto* name = new char[kConsoleNameLength + 1];
            std::memcpy(name, p + 10, kConsoleNameLength);
            name[kConsoleNameLength] = 0;
            // A thread that no longer accepts leaves the name here.
            if (!PostMessage(kMsgName, 0, reinterpret_cast<intptr_t>(name))) delete[] name;
        }
        break;
    default: break;
    }
    return 1;
}

// ---- the manager -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDalvoDeviceManager, LCmdTarget)
    ON_MESSAGE(CDalvoDeviceManager::kMsgCheckDone, OnCheckDone)
END_MESSAGE_MAP()

CDalvoDeviceManager::~CDalvoDeviceManager() { DeleteAll(); }

LMsgResult CDalvoDeviceManager::OnCheckDone(uintptr_t, intptr_t)
{
    NotifyListeners();
    return 0;
}

void CDalvoDeviceManager::DeleteAll()
{
    while (CDalvoDevChecker* checker = mCheckers.GetTop()) {
        // Unlinked before deletion, so the list never holds a dying checker; each deletion waits
        // for that checker's thread to end.
        mCheckers.Remove(checker);
        delete checker;
    }
}

void CDalvoDeviceManager::Scan()
{
    // The old checkers must release their ports before new ones open the same devices.
    DeleteAll();
    NotifyListeners();
    if (!gMidiInDevices) return;
    for (size_t i = 0; i < gMidiInDevices->GetCount(); ++i) {
        LMidiDevice* source = gMidiInDevices->GetAt(i);
        if (!source || source->GetName().find(kFamilyName) == std::string::npos) continue;
        mCheckers.AddTail(new CDalvoDevChecker(source));
    }
}

void CDalvoDeviceManager::NotifyListeners()
{
    for (CDalvoDevChecker* c = mCheckers.GetTop(); c;) {
        // Fetched first, because the checker may be deleted below.
        CDalvoDevChecker* next = c->LObjLinker<CDalvoDevChecker>::GetNextObject();
        if (c->GetState() == CDalvoDevChecker::kFound) {
            c->Finish();
        } else if (c->GetState() == CDalvoDevChecker::kNotConsole) {
            // Later checkers move up: with the first of three removed, position 2 becomes 1, so
            // tags handed out earlier no longer fit until the list is rebuilt.
            mCheckers.Remove(c);
            delete c;
        }
        c = next;
    }
    for (CDalvoDevListener* l = mListeners.GetTop(); l;) {
        // Fetched before the call, so a listener may remove itself while being told.
        CDalvoDevListener* next = l->GetNextObject();
        l->OnDeviceListChanged();
        l = next;
    }
}

CDalvoDevChecker* CDalvoDeviceManager::FindChecker(uint32_t sourceId) const
{
    for (CDalvoDevChecker* c = mCheckers.GetTop(); c; c = c->LObjLinker<CDalvoDevChecker>::GetNextObject())
        if (c->GetSourceId() == sourceId) return c;
    return nullptr;
}

CDalvoDevChecker* CDalvoDeviceManager::GetChecker(int position) const
{
    // Checkers still running count too; a position past the end gives null, which ends the loop in
    // BuildConsoleList.
    int i = 0;
    for (CDalvoDevChecker* c = mCheckers.GetTop(); c; c = c->LObjLinker<CDalvoDevChecker>::GetNextObject(), ++i)
        if (i == position) return c;
    return nullptr;
}

int CDalvoDeviceManager::GetCheckerCount() const
{
    int n = 0;
    for (CDalvoDevChecker* c = mCheckers.GetTop(); c; c = c->LObjLinker<CDalvoDevChecker>::GetNextObject()) ++n;
    return n;
}

// ---- the console list --------------------------------------------------------------------------

SConsoleList BuildConsoleList(const char* remembered)
{
    std::string wanted = remembered ? remembered : "";
    const size_t suffix = wanted.find(kUsedSuffix);
    if (suffix != std::string::npos) wanted.erase(suffix);
    SConsoleList list;
    if (gDalvoDeviceManager) {
        // Held across the trial locks below, so that two instances filling their lists do not take
        // each other's trials for consoles in use.
        CMutexDalvoDevChk check;
        for (int i = 0; CDalvoDevChecker* c = gDalvoDeviceManager->GetChecker(i); ++i) {
            if (c->GetState() != CDalvoDevChecker::kFound) continue;
            std::string text = c->GetResultText().CStr();
            // Released at the end of each pass, so listing a console does not keep it.
            CMutexDalvoDev trial;
            if (!LockDevice(trial, *c)) text += kUsedSuffix;
            // The tag is the checker's position, not the item's: if checker 0 is still running and
            // checker 1 is found, item 0 gets tag 1.
            list.items.push_back({text, i});
        }
    }
    const auto find = [&](const std::string& text) {
        for (size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i].text == text) return static_cast<int>(i);
        return -1;
    };
    list.selected = find(wanted);
    // A console that was free when remembered may be in use by now.
    if (list.selected < 0) list.selected = find(wanted + kUsedSuffix);
    if (list.selected < 0 && !list.items.empty()) list.selected = 0;
    return list;
}

void FillConsoleList(LDialogItemComboBox& combo)
{
    LVariString remembered;
    const int selected = combo.GetSelected();
    // Read before the items are removed, or the choice would be lost.
    if (selected >= 0) combo.GetItemTitle(selected, remembered);
    while (combo.GetCount() > 0) combo.RemoveItem(combo.GetCount() - 1);
    const SConsoleList list = BuildConsoleList(remembered.CStr());
    for (const SConsoleListItem& item : list.items) combo.SetItemTag(combo.AddItem(item.text.c_str()), item.tag);
    if (list.selected >= 0) combo.Select(list.selected);
}
