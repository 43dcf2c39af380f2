/*
 * Builds the pages and popups for the memories of a unit and carries out their keys: recall,
 * store, clear and rename. A key first copies the page's unit and the cursor row's memory into
 * gQuilloMemoryTarget, and the message or name popup that follows works from that copy, not from
 * the list. The single-unit list fetches its names step by step: a redraw asks for the first
 * visible name still missing, and an answer asks for the one after it and redraws. The two tab
 * pages refer to each other, so MemoryBuildPages fills both before either is opened.
 */
#include "console/screens/pmm/QuilloMemoryScreens.h"

#include <cstdio>
#include <cstring>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/screens/pmm/QuilloUnitList.h"
#include "console/kit/panes/ModelPanes.h"
#include "console/kit/panes/ScrollFrame.h"

// TakeTarget sets it at the key press and the callbacks read it when the operator confirms, so a
// cursor move in between does not change which memory is acted on.
SQuilloMemoryTarget gQuilloMemoryTarget;

namespace {

constexpr PrmId kMemorySafe = static_cast<PrmId>(0x50000004);
constexpr int kHighlight = 93;  // the unit's current memory
constexpr const char* kMemoryTitle = "Pimbo MEMORY";
// The frame's title bar is low: the list starts 20 pixels down.

SHMIScrollPosition gSelectedPosition;
// The positions live outside the lists that bind them, so a page reopened later finds its cursor
// and scroll again.
SHMIScrollPosition gAllPosition;
SHMIScrollPosition gListWindowPosition;

}  // namespace

// The format must hold exactly two %s, the word and then the number. memory counts from 0: "Store
// to %s %s?" with memory 4 gives "Store to MEMORY 05?", and memory 99 prints as 100. Text longer
// than size is cut.
void FormatQuilloMemoryText(const char* format, int memory, char* out, int size)
{
    char number[8];
    std::snprintf(number, sizeof number, memory + 1 >= 100 ? "%03d" : "%02d", memory + 1);
    std::snprintf(out, static_cast<size_t>(size), format, "MEMORY", number);
}

// --- lists --------------------------------------------------------------------------------------

CLCDCrsQuilloMemoryListBase::CLCDCrsQuilloMemoryListBase(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsScrollListV(stream, parent)
{
}

void CLCDCrsQuilloMemoryListBase::ReadRest(CDataStream& stream)
{
    mRows = HMIReadU8(stream);
    SHMIScrollPosition* store = HMIReadRef<SHMIScrollPosition>(stream);
    CLCDCrsScrollListV::ReadRest(stream);
    mList.SetPageSize(mRows);
    mList.SetCount(kQuilloMemoryCount);
    if (store) mList.BindPosition(store);
    // A negative cursor, whether from a fresh or a stored position, becomes the first memory, so
    // the list opens with a row for the keys to act on.
    if (mList.GetCurrent() < 0) mList.SetCurrent(0);
    EnableByCount();
}

void CLCDCrsQuilloMemoryListBase::DrawItemText(CHMIGraphPort& port, int n)
{
    char number[8];
    std::snprintf(number, sizeof number, n + 1 >= 100 ? "%03d" : "%02d", n + 1);
    port.SetFont(&gLCDTextFont12f);
    port.DrawString(number);
    port.Move(16, 0);
    DrawName(port, n);
}

CLCDCrsQuilloMemoryList::CLCDCrsQuilloMemoryList(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsQuilloMemoryListBase(stream, parent), mCurrentMemory(this)
{
    SetPeriod(kRefreshMs);
    TakeUnit();
}

CLCDCrsQuilloMemoryList::~CLCDCrsQuilloMemoryList() { GetQuilloMemoryManager().RequestMemoryName(-1, -1, 0); }

void CLCDCrsQuilloMemoryList::ReadRest(CDataStream& stream)
{
    CLCDCrsQuilloMemoryListBase::ReadRest(stream);
    // Started last, because OnPeriodical reads the cursor that the base has just set up.
    Start();
}

// Without a target server the former unit stays. The request state is cleared in either case,
// since answers noted so far may belong to another unit and would keep the new unit's names from
// being asked for.
void CLCDCrsQuilloMemoryList::TakeUnit()
{
    if (gTargetQuilloServer) mUnit = CTargetQuillo(gTargetQuilloServer->GetPort(), gTargetQuilloServer->GetUnit());
    if (mUnit.GetUnit() >= 0)
        mCurrentMemory.InitPrm(mUnit.GetUnitPrmId(1));  // the list draws once it has its unit
    else
        mCurrentMemory.ClearPrm();
    mAsked = 0;
    mPending = -1;
}

void CLCDCrsQuilloMemoryList::Request(int memory)
{
    if (mUnit.GetUnit() < 0 || memory < 0 || memory >= kQuilloMemoryCount) return;
    // Set before the call: should the answer arrive during it, OnMemoryNameChanged clears
    // mPending, and setting it afterwards would leave RequestNext waiting for an answer already
    // given.
    mPending = memory;
    GetQuilloMemoryManager().RequestMemoryName(mUnit.GetPort(), mUnit.GetUnit(), memory);
}

// A bit in mAsked means the name has come in, not that it was asked for; the one still under way
// is in mPending. With the top at 3 and bits 3 and 4 set this asks for 5, or does nothing while 5
// is pending. It stops at the first gap, so one call sends one request at most.
void CLCDCrsQuilloMemoryList::RequestNext()
{
    const int top = mList.GetTop();
    for (int n = top; n < top + mRows && n < kQuilloMemoryCount; ++n)
        if (!(mAsked >> n & 1)) {
            if (n != mPending) Request(n);
            return;
        }
}

void CLCDCrsQuilloMemoryList::DrawSelf(CHMIGraphPort& port)
{
    CLCDCrsQuilloMemoryListBase::DrawSelf(port);
    // Scrolling redraws the list, and so newly visible rows get their names requested from here.
    RequestNext();
}

void CLCDCrsQuilloMemoryList::DrawName(CHMIGraphPort& port, int n)
{
    // The unit's current memory stands out unless the cursor is on it.
    if (n == mCurrentMemory.GetCachedValue() && n != mList.GetCurrent()) port.SetForeColor(kHighlight);
    char name[kQuilloMemoryNameSize + 1];
    // Until the manager has the name the row shows its number alone; the redraw after
    // OnMemoryNameChanged fills it in.
    if (GetQuilloMemoryManager().GetMemoryName(mUnit.GetPort(), mUnit.GetUnit(), n, name, true)) port.DrawString(name);
}

void CLCDCrsQuilloMemoryList::OnMemoryNameChanged(int memory)
{
    const CQuilloMemoryList* names = GetQuilloMemoryManager().GetList();
    // The manager may be holding names of another unit; those must not set bits for this one.
    if (!names || !names->Caches(mUnit.GetPort(), mUnit.GetUnit())) return;
    if (memory < 0 || memory >= kQuilloMemoryCount) return;
    mAsked = static_cast<uint16_t>(mAsked | 1u << memory);
    if (mPending == memory) mPending = -1;
    // With the top at 0 and 10 rows, the answer for 3 asks for 4, and the answer for 9 asks for
    // nothing, as 10 is out of view. Gaps further up are left to the redraw, which goes through
    // RequestNext.
    const int next = memory + 1;
    const int top = mList.GetTop();
    if (next >= top && next < top + mRows && next < kQuilloMemoryCount && !(mAsked >> next & 1)) Request(next);
    CHMIPane::Invalidate();
}

void CLCDCrsQuilloMemoryList::OnPeriodical()
{
    // Forgets what has come in so that the visible names are read again, beginning with the
    // cursor's. The rows keep their text meanwhile, because DrawName takes it from the manager and
    // does not look at mAsked.
    mAsked = 0;
    mPending = -1;
    Request(mList.GetCurrent());
}

void CLCDCrsQuilloMemoryList::OnUnitChanged()
{
    TakeUnit();
    RequestNext();
    CHMIPane::Invalidate();
}

void CLCDCrsQuilloMemoryNameEdit::LoadName(char* buffer, int length)
{
    const SQuilloMemoryTarget& t = gQuilloMemoryTarget;
    char name[kQuilloMemoryNameSize + 1];
    if (!GetQuilloMemoryManager().GetMemoryName(t.port, t.unit, t.memory, name, false))
        GetQuilloDefaultMemoryName(t.memory, name);
    // Fills the whole buffer: zero characters and places past the name size become blanks, and no
    // terminator is written.
    for (int i = 0; i < length; ++i) buffer[i] = i < kQuilloMemoryNameSize && name[i] ? name[i] : ' ';
}

// --- keys -----------------------------------------------------------------------------------------

namespace {

CLCDCrsQuilloMemoryListBase* ListOf(CHMIWindow* window)
{
    return window ? dynamic_cast<CLCDCrsQuilloMemoryListBase*>(window->FindDescendant(CLCDPaneScrollListV::kPaneId))
                  : nullptr;
}

// The page's unit and the cursor row's memory into the target; false when the
// window has no memory list.
bool TakeTarget(CHMIFKeyCmdr* key)
{
    CLCDCrsQuilloMemoryListBase* list = ListOf(FKeyCmdrWindow(key));
    if (!list || list->GetMemory() < 0) return false;
    gQuilloMemoryTarget = {list->GetPagePort(), list->GetPageUnit(), list->GetMemory()};
    return true;
}

void ShowMessage(const char* text, CHMIPane* parent)
{
    CUIMsgWinRequest request;
    request.mTitle = kMemoryTitle;
    request.mText = text;
    request.mBtnLabel = "CLOSE";
    request.mSubScript = &MsgSubScriptMessage();
    request.Open(parent);
}

// "MEMORY SAFE is ON." for a single unit whose MEMORY SAFE is on.
bool RefusedBySafe(CHMIFKeyCmdr* key)
{
    const SQuilloMemoryTarget& t = gQuilloMemoryTarget;
    // A negative unit stands for no single unit, so there is no MEMORY SAFE to ask and the key
    // goes on.
    if (t.unit < 0 || !IsQuilloMemorySafe(t.port, t.unit)) return false;
    ShowMessage("MEMORY SAFE is ON.", FKeyCmdrWindow(key));
    return true;
}

void Confirm(const char* text, const char* button, UIMsgCallback* onOK, CHMIWindow* popup)
{
    CUIMsgWinRequest request;
    request.mTitle = kMemoryTitle;
    request.mText = text;
    request.mBtnLabel = button;
    request.mOnOK = onOK;
    // ClosePopup and StoreConfirmed cast this value back to CHMIWindow*, so it has to go in as
    // that very type.
    request.mUserData = reinterpret_cast<intptr_t>(popup);
    request.mSubScript = &MsgSubScriptConfirm();
    request.Open(popup);
}

void ClosePopup(intptr_t popup)
{
    if (auto* window = reinterpret_cast<CHMIWindow*>(popup)) window->RequestClose();
}

int RecallConfirmed(intptr_t popup, CHMIFKeyCmdr* key)
{
    const SQuilloMemoryTarget& t = gQuilloMemoryTarget;
    SendQuilloMemoryCommand(t.port, t.unit, t.memory);
    // The message goes first, then the memory popup beneath it. ClearConfirmed closes the message
    // only, so the list stays open after a clear.
    MsgBoxCloseWindow(popup, key);
    ClosePopup(popup);
    return 1;
}

int ClearConfirmed(intptr_t popup, CHMIFKeyCmdr* key)
{
    const SQuilloMemoryTarget& t = gQuilloMemoryTarget;
    GetQuilloMemoryManager().ClearMemory(t.port, t.unit, t.memory);
    return MsgBoxCloseWindow(popup, key);
}

// Carries the name from StoreNameKey to StoreConfirmed, across the time the message is waiting for
// its answer.
char gStoreName[kQuilloMemoryNameSize + 1];

int StoreConfirmed(intptr_t popup, CHMIFKeyCmdr* key)
{
    const SQuilloMemoryTarget& t = gQuilloMemoryTarget;
    GetQuilloMemoryManager().StoreMemoryName(t.port, t.unit, t.memory, gStoreName);
    MsgBoxCloseWindow(popup, key);
    // The store popup and the memory popup it was opened from.
    if (auto* store = reinterpret_cast<CHMIWindow*>(popup)) {
        // Read before the close request, after which the store popup should no longer be relied
        // on. StoreKey opened it with the memory popup as owner, so the owner's root window is
        // that popup.
        CHMIPane* owner = store->GetOwner();
        store->RequestClose();
        if (CHMIWindow* memory = owner ? owner->GetRootWindow() : nullptr) memory->RequestClose();
    }
    return 1;
}

bool NameEditKey(int32_t, CHMIFKeyCmdr* key)
{
    // TakeTarget has to come first, as RefusedBySafe reads the target it sets. Both ways out
    // return true: the key counts as handled though no popup opens.
    if (!TakeTarget(key) || RefusedBySafe(key)) return true;
    return OpenWindowScriptWithArg(&QuilloMemoryNameEditPopup(), FKeyCmdrWindow(key)) != nullptr;
}

bool RecallKey(int32_t, CHMIFKeyCmdr* key)
{
    if (!TakeTarget(key) || RefusedBySafe(key)) return true;
    char text[64];
    FormatQuilloMemoryText("Recall from %s %s?", gQuilloMemoryTarget.memory, text, sizeof text);
    Confirm(text, "RECALL", &RecallConfirmed, FKeyCmdrWindow(key));
    return true;
}

bool StoreKey(int32_t, CHMIFKeyCmdr* key)
{
    if (!TakeTarget(key) || RefusedBySafe(key)) return true;
    return OpenWindowScriptWithArg(&QuilloMemoryStorePopup(), FKeyCmdrWindow(key)) != nullptr;
}

bool ClearKey(int32_t, CHMIFKeyCmdr* key)
{
    if (!TakeTarget(key) || RefusedBySafe(key)) return true;
    // The longest text here, with a three-digit number, is 28 + 6 + 1 + 3 + 1 = 39 characters,
    // well within the 64.
    char text[64];
    FormatQuilloMemoryText("This clears the contents of %s %s.", gQuilloMemoryTarget.memory, text, sizeof text);
    Confirm(text, "CLEAR", &ClearConfirmed, FKeyCmdrWindow(key));
    return true;
}

bool RenameKey(int32_t, CHMIFKeyCmdr* key)
{
    // Declared first and so destroyed last: it still stands while the name is read and the
    // window's owner is looked up, and it covers the early return too.
    CHMIFKeyWinCloser closer(key);
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    if (!edit) return false;
    char name[kQuilloMemoryNameSize + 1] = {};
    edit->GetName(name, kQuilloMemoryNameSize);
    const SQuilloMemoryTarget& t = gQuilloMemoryTarget;
    CHMIWindow* window = FKeyCmdrWindow(key);
    // The owner is passed on instead of this popup, which is about to go.
    return GetQuilloMemoryManager().RenameMemory(t.port, t.unit, t.memory, name, window ? window->GetOwner() : nullptr);
}

bool StoreNameKey(int32_t, CHMIFKeyCmdr* key)
{
    // This popup has no memory list, so the target is still the one StoreKey took. The popup stays
    // open under the message, and StoreConfirmed closes it.
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    if (!edit) return false;
    // Wipes the name of an earlier store. GetName is given one less than the array's size, which
    // leaves the last zero in place as terminator.
    std::memset(gStoreName, 0, sizeof gStoreName);
    edit->GetName(gStoreName, kQuilloMemoryNameSize);
    char text[64];
    FormatQuilloMemoryText("Store to %s %s?", gQuilloMemoryTarget.memory, text, sizeof text);
    Confirm(text, "STORE", &StoreConfirmed, FKeyCmdrWindow(key));
    return true;
}

// --- scripts --------------------------------------------------------------------------------------

// The column headings over the list, and left of it what the keys do: the
// console (its picture at the bottom) commands the unit (its number and name,
// or "ALL UNITS", at the top), which recalls from and stores to its memories
// in the list.  The list window shows the headings only.
constexpr int kUnitCentre = 93;  // the unit's number and name, and the console picture below

// The direction is one step along an axis. For the tip (132, 76) and direction (-1, 0) the strokes
// end at (136, 80) and (136, 72), so the head points left; for (0, -1) they end 4 below the tip on
// either side, and it points up.
void DrawArrowHead(CHMIGraphPort& port, int x, int y, int dx, int dy)
{
    // Two strokes back from the tip (x, y) against the direction (dx, dy).
    port.DrawLine(x, y, x - 4 * dx - 4 * dy, y - 4 * dy - 4 * dx);
    port.DrawLine(x, y, x - 4 * dx + 4 * dy, y - 4 * dy + 4 * dx);
}

void DrawHeadings(CHMIGraphPort& port, bool all)
{
    SetLCDTextStyle(port);
    port.MoveTo(190, 3);
    port.DrawString("NO.");
    if (!all) {
        port.MoveTo(235, 3);
        port.DrawString("NAME");
    }
}

void DrawFrameTitles(CHMIGraphPort& port, bool all)
{
    DrawHeadings(port, all);
    if (all) {
        port.MoveTo(kUnitCentre, 77);
        port.DrawStringCentered("ALL UNITS");
    }
    port.MoveTo(155, 56);
    port.DrawStringCentered("RECALL");
    port.MoveTo(155, 97);
    port.DrawStringCentered("STORE");
    port.MoveTo(kUnitCentre + 8, 126);
    port.DrawString("Command");
    port.SetForeColor(15);
    // The upper arrow runs from the list to the unit, the lower one back, and the third up from
    // the console picture, which begins at y 169.
    port.DrawLine(132, 76, 178, 76);
    DrawArrowHead(port, 132, 76, -1, 0);
    port.DrawLine(132, 92, 178, 92);
    DrawArrowHead(port, 178, 92, 1, 0);
    port.DrawLine(kUnitCentre, 104, kUnitCentre, 163);
    DrawArrowHead(port, kUnitCentre, 104, 0, -1);
}
void DrawSelectedTitles(CHMIGraphPort& port, CDataStream&) { DrawFrameTitles(port, false); }
void DrawAllTitles(CHMIGraphPort& port, CDataStream&) { DrawFrameTitles(port, true); }
void DrawListTitles(CHMIGraphPort& port, CDataStream&) { DrawHeadings(port, false); }

void DrawMemoryCaption(CHMIPane*, CHMIGraphPort& port, int32_t width)
{
    char text[32];
    const int n = gQuilloMemoryTarget.memory + 1;
    std::snprintf(text, sizeof text, n >= 100 ? "%s %03d %s" : "%s %02d %s", "MEMORY", n, "NAME");
    SetLCDTextStyle(port);
    port.MoveTo(width / 2, 0);
    port.DrawStringCentered(text);
}

// The list's frame, holder, scroll bar and list; the frame is 412 x 223.
// Left of the list: the unit's number and name at `unitY` (none below 0) and
// the console's picture when `console`.
template <class List>
void AddMemoryList(CHMIScriptBuilder& b, const uint8_t* titles, SHMIScrollPosition* position, int unitY,
                   bool console)
{
    b.Add<CHMIPane>(HMIPt(135, 7)).Children([&](CHMIScriptBuilder& h) {
        h.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(412, 223), titles, CLCDPaneScrollFrameTSH::kTitleBarHeight, 1);
        h.Add<CLCDPaneScrollBarVwF>(HMIPt(413, 18), HMISz(19, 205));
        // Ten rows share the 200 pixels, 20 each. The list ends at x 183 + 226 = 409 and y 20 +
        // 200 = 220, inside the 412 x 223 frame; the scroll bar ends level with the frame, at 18 +
        // 205 = 223.
        h.Add<List>(HMIPt(183, 20), HMISz(226, 200), 10, position);
        if (unitY >= 0) h.Add<CLCDPaneSelQuilloNumberNameC>(HMIPt(kUnitCentre, unitY));
        // The picture (64 wide) centred under the unit.
        if (console) h.Add<CLCDPaneModelIcon>(HMIPt(kUnitCentre - 25, 169), HMISz(50, 32));
    });
}

// Empty until MemoryBuildPages assigns it, but its address is fixed from the first call. That lets
// the pages and QuilloMemoryTabs refer to a page before it is built.
CHMIScript& SelectedPage()
{
    static CHMIScript script;
    return script;
}
CHMIScript& AllPage()
{
    static CHMIScript script;
    return script;
}

void AddPageKeys(CHMIScriptBuilder& b, bool all)
{
    // The tab of the page shown gets no action, the other one switches to its page. Name editing
    // and MEMORY SAFE concern one unit, so the all-units page leaves keys 2 and 6 free.
    if (all) {
        b.Add<CLCDFKeyTabOthersG>(0, "SELECTED\rUNIT", &FKeySwitchWindow, HMIScriptUserValue(SelectedPage()));
        b.Add<CLCDFKeyTabCurrentG>(1, "ALL\rUNITS");
    } else {
        b.Add<CLCDFKeyTabCurrentG>(0, "SELECTED\rUNIT");
        b.Add<CLCDFKeyTabOthersG>(1, "ALL\rUNITS", &FKeySwitchWindow, HMIScriptUserValue(AllPage()));
        b.Add<CLCDFKeyCmdr>(2, "NAME\rEDIT", &NameEditKey, 0);
        b.Add<CLCDFKeyCmdrCtrl>(6, HMICtrl<CUICtrlPrmSelQuillo>(kMemorySafe), "MEMORY\rSAFE");
    }
    b.Add<CLCDFKeyCmdr>(3, "RECALL", &RecallKey, 0);
    b.Add<CLCDFKeyCmdr>(4, "STORE", &StoreKey, 0);
    b.Add<CLCDFKeyCmdr>(5, "CLEAR", &ClearKey, 0);
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
}

void MemoryBuildPages()
{
    // The pages are assigned once; a later call must not replace a script that an open window came
    // from.
    static bool built = false;
    if (built) return;
    built = true;
    SelectedPage() = CHMIScriptBuilder()
                         .Add<CLCDWinPopupSelQuillo>(HMIPt(-1, -1), HMISz(-1, 291), kMemoryTitle, nullptr)
                         .Children([](CHMIScriptBuilder& b) {
                             b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
                             AddMemoryList<CLCDCrsQuilloMemoryList>(
                                 b, HMINativeDrawScript<&DrawSelectedTitles>(), &gSelectedPosition, 71, true);
                             b.Add<TabMemo>(&QuilloMemoryTabs(), &SelectedPage());
                             b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
                             AddPageKeys(b, false);
                         })
                         .Build();
    AllPage() = CHMIScriptBuilder()
                    .Add<CLCDWinPopupSelQuillo>(HMIPt(-1, -1), HMISz(-1, 291), kMemoryTitle, nullptr)
                    .Children([](CHMIScriptBuilder& b) {
                        b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
                        // The -1 leaves out the pane with the unit's number and name;
                        // DrawAllTitles writes "ALL UNITS" there instead.
                        AddMemoryList<CLCDCrsQuilloMemoryListAll>(b, HMINativeDrawScript<&DrawAllTitles>(),
                                                                  &gAllPosition, -1, true);
                        b.Add<TabMemo>(&QuilloMemoryTabs(), &AllPage());
                        b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
                        AddPageKeys(b, true);
                    })
                    .Build();
}

template <HMIFKeyAction* Ok>
CHMIScript MemoryNamePopup(const char* okLabel)
{
    // The title hangs on the first letter of the label: "OK" gives "NAME EDIT", "STORE" gives the
    // memory title. A new label beginning with O would get the edit title too.
    return CHMIScriptBuilder()
        .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 170), okLabel[0] == 'O' ? "NAME EDIT" : kMemoryTitle, nullptr)
        .Children([okLabel](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
            b.Add<CHMIPaneGen>(HMIPt(265, 41), &DrawMemoryCaption, 169);
            b.Add<CLCDPaneNameEditFrame>(HMIPt(265, 61), HMISz(169, 28)).Children([](CHMIScriptBuilder& f) {
                f.Add<CLCDCrsQuilloMemoryNameEdit>(HMIPt(13, 8));
            });
            b.Include(NameEditFKeyBar());
            b.Add<CLCDFKeyCmdr>(7, okLabel, Ok, 0).Add<FKeyActive>();
        })
        .Build();
}

}  // namespace

CUITabWindowMemorizer& QuilloMemoryTabs()
{
    // The order matches the F-keys and mCurrent: 0 is the selected unit's page, 1 the page for all
    // units. The other six places are empty.
    static CUITabWindowMemorizer tabs({&SelectedPage(), &AllPage(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return tabs;
}

void ResetQuilloMemoryScreens()
{
    QuilloMemoryTabs().mCurrent = 0;
    for (SHMIScrollPosition* position : {&gSelectedPosition, &gAllPosition, &gListWindowPosition})
        *position = SHMIScrollPosition{};
}

const CHMIScript& QuilloMemorySelectedPage()
{
    // Without this a caller that comes before OpenQuilloMemoryScreens would get an empty script.
    MemoryBuildPages();
    return SelectedPage();
}

const CHMIScript& QuilloMemoryAllPage()
{
    MemoryBuildPages();
    return AllPage();
}

const CHMIScript& QuilloMemoryListWindow()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupSelQuillo>(HMIPt(-1, -1), HMISz(-1, 291), "Pimbo MEMORY LIST", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
                AddMemoryList<CLCDCrsQuilloMemoryList>(b, HMINativeDrawScript<&DrawListTitles>(),
                                                       &gListWindowPosition, 131, false);
                // The window stays open while the unit changes; the list takes the new one in
                // OnUnitChanged.
                b.Add<CLCDFKeyCmdrArrow>(0, "PREV\rUNIT", &SelectPrevQuilloUnit, 1);
                b.Add<CLCDFKeyCmdrArrow>(1, "NEXT\rUNIT", &SelectNextQuilloUnit, 2);
                b.Add<CLCDFKeyCmdrCtrl>(6, HMICtrl<CUICtrlPrmSelQuillo>(kMemorySafe), "MEMORY\rSAFE");
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

const CHMIScript& QuilloMemoryNameEditPopup()
{
    static const CHMIScript script = MemoryNamePopup<&RenameKey>("OK");
    return script;
}

const CHMIScript& QuilloMemoryStorePopup()
{
    static const CHMIScript script = MemoryNamePopup<&StoreNameKey>("STORE");
    return script;
}

bool OpenQuilloMemoryScreens(CHMIPane* owner)
{
    // The tabs hold only the addresses of the pages, so the scripts must be filled before one is
    // opened.
    MemoryBuildPages();
    return QuilloMemoryTabs().OpenTab(-1, owner);
}

bool OpenQuilloMemoryListWindow(CHMIPane* owner)
{
    // The order matters: the server is tested for null before its port is read. A port without
    // units is refused, as the window would have no memories to list.
    if (!IsQuilloLinkUp() || !gTargetQuilloServer || CTargetQuilloList(gTargetQuilloServer->GetPort()).GetCount() < 1)
        return false;
    return OpenWindowScriptWithArg(&QuilloMemoryListWindow(), owner) != nullptr;
}
