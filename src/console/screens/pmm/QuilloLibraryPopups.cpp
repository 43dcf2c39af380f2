/*
 * Runs the library popup: a list of stored entries, buttons for the sections to recall, and keys
 * to recall, store, clear, lock and rename. A key handler finds the list through its window,
 * checks that a unit is selected, and passes the work to the list or the library functions.
 * Storing takes several steps: the STORE key opens a name popup, its own STORE key writes at once
 * or asks first, and the question's answer does the writing. The popup scripts are built on first
 * use and then reused.
 */
#include "console/screens/pmm/QuilloLibraryPopups.h"

#include <cstdio>
#include <cstring>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/data/library/LibData.h"
#include "console/data/library/QuilloLibManager.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/screens/pmm/QuilloCopyPopup.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/kit/library/LibSelBtnRev.h"
#include "console/kit/panes/ModelPanes.h"
#include "console/kit/panes/ScrollFrame.h"

// Shared by the section buttons, which edit the bits, and the RECALL key, which receives a
// registered reference to this variable. It must therefore keep a fixed address.
uint32_t QuilloLibRecallBits = 0;

namespace {

constexpr const char* kLibPopupTitle = "Pimbo LIBRARY";
constexpr int kBack = 0;

// Kept outside the list pane so that the scroll position outlives the window.
SHMIScrollPosition gListPosition;

// Gate for recall and store: there must be a target server, and its selected unit must have a
// place in the list.
bool SelectedListed() { return gTargetQuilloServer && gTargetQuilloServer->GetListIndex() >= 0; }

}  // namespace

void FormatQuilloLibQuestion(const char* prefix, int number, char* out, int size)
{
    // Pads to two digits up to 99: 7 gives "07?" and 100 gives "100?". Text longer than the buffer
    // is cut off but still terminated, provided size is above 0.
    std::snprintf(out, static_cast<size_t>(size), number > 99 ? "%s %03d?" : "%s %02d?", prefix, number);
}

// --- list ------------------------------------------------------------------------------------------

CLCDCrsQuilloLibList::CLCDCrsQuilloLibList(CDataStream& stream, CHMIPane* parent) : CLCDCrsLibList(stream, parent)
{
    mNormalFore = kQuilloTextColor;
    mNormalBack = kBack;
}

CLibManager* CLCDCrsQuilloLibList::GetLibManager()
{
    // A manager already set on the list takes precedence; otherwise the one for this library kind
    // is looked up on each call.
    return mManager ? mManager : CLibManagerServer::GetManager(kLibKindQuillo);
}

void CLCDCrsQuilloLibList::DrawRowFrame(CHMIGraphPort& port, int row, const CHMIRect& rect)
{
    // The base class paints the row first, so that the grid lines drawn next lie over its
    // background.
    CLCDCrsLibList::DrawItem(port, row, rect);
    const int fore = port.GetForeColor();
    port.SetForeColor(kQuilloLineColor);
    const int left = rect.left;
    // The offsets match the heading lines in DrawFrame: with the list at x 155 and 271 wide, they
    // fall at 155, 199, 363 and 425. Changing a column means changing both places.
    for (int x : {left, left + 44, left + 208, rect.right - 1})
        port.DrawLine(x, rect.top, x, rect.bottom - 1);
    port.DrawLine(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1);
    // Puts back the row's own text colour, which was replaced for the lines.
    port.SetForeColor(fore);
}

void CLCDCrsQuilloLibList::DrawRowText(CHMIGraphPort& port, int row)
{
    const int n = GetEntryNumber(row);
    char text[24];
    std::snprintf(text, sizeof text, n >= 100 ? "%03d" : "%02d", n);
    port.SetFont(&gLCDTextFont12f);
    port.SetBackTransparent();
    // A three-digit number starts 4 pixels further left, which keeps it roughly centred under
    // "NO.".
    port.MoveTo(n >= 100 ? 10 : 14, 4);
    port.DrawString(text);
    // The buffer that held the number is reused for the name. GetRowName is given no size, so an
    // entry name with its terminator must fit in 24 bytes.
    GetRowName(row, text);
    port.MoveTo(54, 4);
    port.DrawString(text);
    if (IsRowLocked(row)) {
        port.MoveTo(221, 4);
        port.DrawString("LOCK");
        port.FrameRect(219, 1, 260, 17);
    }
}

void CLCDCrsQuilloLibList::FormatRowQuestion(const char* prefix, char* out, int size)
{
    FormatQuilloLibQuestion(prefix, GetEntryNumber(mList.GetCurrent()), out, size);
}

bool CLCDCrsQuilloLibList::Recall(const uint32_t* bits)
{
    return CLCDCrsLibList::RequestRecall(bits);
}

bool CLCDCrsQuilloLibList::Clear()
{
    // An empty entry, or a library whose store lock is held, makes the key do nothing. The lock on
    // a single entry is tested separately below, because that case is explained to the user.
    if (!IsCurrentUsed() || GetLibStoreLock().IsLocked()) return false;
    if (IsCurrentLocked()) {
        CUIMsgWinReqMessage box;
        box.mText = "The data is locked.";
        return box.Open(GetRootWindow());
    }
    char question[40];
    FormatRowQuestion("Clear Library", question, sizeof question);
    // Nothing is cleared yet: LibClearConfirmed runs as the answer to the question.
    return Ask(question, "CLEAR", &LibClearConfirmed, 0);
}

void CLCDCrsQuilloLibStoreNameEdit::LoadName(char* buffer, int length)
{
    // Starts from a name of spaces, which is what remains when there is no server, no store or no
    // unit. The terminator goes to buffer[length], so the caller must provide length + 1 bytes.
    std::memset(buffer, ' ', static_cast<size_t>(length));
    buffer[length] = '\0';
    if (!gTargetQuilloServer || !gQuilloCurStore) return;
    const int port = gTargetQuilloServer->GetPort(), unit = gTargetQuilloServer->GetUnit();
    if (unit < 0) return;
    // The unit stores its name as one parameter per character. The loop stops at the shorter of
    // the name size and the field, leaving the rest as spaces.
    for (int i = 0; i < kQuilloNameSize && i < length; ++i) {
        const int c = gQuilloCurStore->Get(QuilloUnitNamePrm(port, unit, i));
        // Codes outside 32 to 126 become spaces, so the edit field receives printable ASCII.
        buffer[i] = c >= 32 && c < 127 ? static_cast<char>(c) : ' ';
    }
}

// --- keys ------------------------------------------------------------------------------------------

namespace {

CLCDCrsQuilloLibList* QuilloListOf(CHMIPane* window)
{
    // A window without a library list and one with a list of another type both give null, so
    // callers need a single test.
    return dynamic_cast<CLCDCrsQuilloLibList*>(FindLibList(window));
}

}  // namespace

bool RecallQuilloLibEntry(int32_t bits, CHMIFKeyCmdr* key)
{
    CLCDCrsQuilloLibList* list = QuilloListOf(FKeyCmdrWindow(key));
    if (!list || !SelectedListed()) return false;
    // The key's number is not the bit mask but a registry index leading to it. The mask is thus
    // looked up when the key is pressed, with the sections chosen at that moment.
    return list->Recall(RefRegistry::Resolve<uint32_t>(static_cast<RefIndex>(bits)));
}

bool OpenQuilloLibStore(int32_t popup, CHMIFKeyCmdr* key)
{
    const CHMIScript* script = RefRegistry::Resolve<CHMIScript>(static_cast<RefIndex>(popup));
    // Without a popup script the shared store action takes over, before any of the unit checks
    // below.
    if (!script) return LibStorePopupKeyAction(0, key);
    CHMIWindow* window = FKeyCmdrWindow(key);
    CLCDCrsQuilloLibList* list = QuilloListOf(window);
    if (!list || !SelectedListed() || !list->CanModifyCurrent()) return false;
    // The list's window goes along as the argument, and the result tells whether the popup opened.
    return OpenWindowScriptWithArg(script, window) != nullptr;
}

bool StoreQuilloLibEntry(int32_t, CHMIFKeyCmdr* key)
{
    auto* edit = dynamic_cast<CLCDCrsLibNameEdit*>(CLCDCrsNameEdit::FindForFKeyCmdr(key));
    CLCDCrsLibList* list = edit ? edit->GetLibList() : nullptr;
    // A popup that cannot be traced back to a list has nowhere to store to, so the key just closes
    // it.
    if (!list) return FKeyCloseWindow(0, key);
    // Tested again although OpenQuilloLibStore did so, because the selection or the entry may have
    // changed while the name was being typed.
    if (!SelectedListed() || !list->CanModifyCurrent()) return false;
    // With confirmation switched off the entry is written straight away; otherwise
    // ConfirmQuilloLibStore does it once the question is answered.
    if (!IsLibStoreConfirmOn()) return StoreLibEntryNow(*edit, FKeyCmdrWindow(key));
    char question[40];
    FormatQuilloLibQuestion("Store to Library", list->GetList().GetCurrent(), question, sizeof question);
    CUIMsgWinReqConfirm box;
    box.mText = question;
    box.mBtnLabel = "STORE";
    box.mOnOK = &ConfirmQuilloLibStore;
    return box.Open(FKeyCmdrWindow(key));
}

int ConfirmQuilloLibStore(intptr_t, CHMIFKeyCmdr* key)
{
    CHMIWindow* store = nullptr;
    // The question closes first and yields the name edit beneath it, along with the store window
    // that StoreLibEntryNow needs.
    CLCDCrsLibNameEdit* edit = CloseStoreQuestion(key, &store);
    // The selected unit is checked once more, since it may have gone while the question was open.
    // The answer is 1 whether or not anything was stored.
    if (edit && SelectedListed()) StoreLibEntryNow(*edit, store);
    return 1;
}

void DrawQuilloLibNameTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t)
{
    CLCDCrsLibList* list = CLCDCrsLibNameEdit::FindOpenerList(pane);
    // Without an opener list there is no entry number to show, so the title stays blank.
    if (!list) return;
    const int index = list->GetList().GetCurrent();
    char text[24];
    std::snprintf(text, sizeof text, index > 99 ? "%03d %s" : "%02d %s", index, "NAME");
    SetLCDTextStyle(port);
    port.SetForeColor(kQuilloTextColor);
    port.SetBackTransparent();
    port.MoveTo(0, 0);
    port.DrawStringCentered(text);
}

// --- scripts ---------------------------------------------------------------------------------------

namespace {

void Text(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawString(text);
}

// The list frame: the column lines and headings over the list, the left
// column's lines and "LIBRARY" under the console picture.
void DrawFrame(CHMIGraphPort& port, CDataStream&)
{
    port.SetForeColor(kQuilloLineColor);
    for (int x : {155, 199, 363}) port.DrawLine(x, 3, x, 18);
    SetLCDTextStyle(port);
    port.SetForeColor(kQuilloTextColor);
    Text(port, 168, 6, "NO.");
    Text(port, 264, 6, "NAME");
    Text(port, 369, 6, "STATUS");
    port.SetForeColor(kQuilloLineColor);
    port.DrawLine(3, 19, 3, 218);
    // Single pixels at y 19 that join the heading lines, which end at 18, to the list, which
    // starts at 20.
    for (int x : {155, 199, 363, 425}) port.DrawLine(x, 19, x, 19);
    // Lies level with the list's last pixel row, 20 + 200 - 1 = 219, and stops at x 154, next to
    // the list's left edge.
    port.DrawLine(3, 219, 154, 219);
    port.SetForeColor(kQuilloTextColor);
    Text(port, 54, 157, "LIBRARY");
}

// The arrows between the unit and the console: RECALL up into the unit,
// STORE down from it.
void DrawArrows(CHMIGraphPort& port, CDataStream&)
{
    constexpr int kArrow = 49;
    port.SetForeColor(kArrow);
    port.SetBackColor(kArrow);
    port.FillRect(60, 4, 63, 37);
    // The head of the upward arrow grows from one pixel at y 0 to seven at y 3, centred on x 61
    // like the shaft below it.
    for (int y = 0; y < 4; ++y) port.DrawLine(61 - y, y, 61 + y, y);
    port.FillRect(70, 0, 73, 33);
    // The same head turned over: seven pixels wide at y 32, from x 68 to 74, down to a single
    // pixel at y 35.
    for (int y = 0; y < 4; ++y) port.DrawLine(71 - (3 - y), 32 + y, 71 + (3 - y), 32 + y);
    SetLCDTextStyle(port);
    port.SetForeColor(kQuilloTextColor);
    Text(port, 0, 11, "RECALL");
    Text(port, 81, 11, "STORE");
}

void DrawCurrent(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.SetForeColor(kQuilloTextColor);
    Text(port, 0, 0, "Current Parameters");
}

int32_t Ref(const CHMIScript& script) { return HMIScriptUserValue(script); }

}  // namespace

const CHMIScript& QuilloLibNameEditPopup()
{
    static const CHMIScript script = LibNamePopupScript<CLCDWindowPopupX, CLCDCrsLibNameEdit>(
        "NAME EDIT", &DrawQuilloLibNameTitle, "OK", &LibNameOkAction);
    return script;
}

const CHMIScript& QuilloLibStorePopup()
{
    // Differs from the name edit popup in its field class, whose LoadName offers the selected
    // unit's current name, and in its key, which stores instead of renaming.
    static const CHMIScript script = LibNamePopupScript<CLCDWindowPopupX, CLCDCrsQuilloLibStoreNameEdit>(
        "LIBRARY STORE", &DrawQuilloLibNameTitle, "STORE", &StoreQuilloLibEntry);
    return script;
}

const CHMIScript& QuilloLibraryPopup()
{
    // The three functions fill the list area, the section buttons and the key bar in turn; their
    // coordinates belong to their own area, not to the window.
    static const CHMIScript script = QuilloSectionPopup(
        kLibPopupTitle, "RECALL PARAMETERS",
        [](CHMIScriptBuilder& a) {
            a.Add<CLCDPaneScrollBarVwF>(HMIPt(430, 18), HMISz(19, 205));
            a.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(429, 223), HMINativeDrawScript<&DrawFrame>(),
                                          CLCDPaneScrollFrameTSH::kTitleBarHeight, 0);
            // Position and size are tied to the drawn frame: the left edge at 155, the top just
            // under the title bar and the width of 271 meet the lines of DrawFrame.
            a.Add<CLCDCrsQuilloLibList>(HMIPt(155, 20), HMISz(271, 200), 10, &CQuilloLibManager::GetFilter(), nullptr,
                                        &gListPosition);
            a.Add<CLCDPaneSelQuilloIcon>(HMIPt(46, 35));
            a.Add<CLCDPaneSelQuilloNumberNameC>(HMIPt(80, 83));
            a.Add<CLCDPaneSelQuilloScript>(HMIPt(15, 114), HMISz(123, 36), HMINativeDrawScript<&DrawArrows>());
            a.Add<CLCDPaneSelQuilloScript>(HMIPt(12, 22), HMISz(133, 12), HMINativeDrawScript<&DrawCurrent>());
            a.Add<CLCDPaneModelIcon>(HMIPt(55, 170), HMISz(50, 32));
        },
        [](CHMIScriptBuilder& s) {
            AddQuilloSectionButtons<CLCDCrsSelBtnBlueRev, CHMICtrlBitLong>(s, &QuilloLibRecallBits);
            s.Add<CLCDCrsSelBtnAllRev>(HMIPt(98, 26), 0, "ALL");
            s.Add<CLCDCrsSelBtnAllRev>(HMIPt(148, 26), 1, "CLR");
        },
        [](CHMIScriptBuilder& b) {
            b.Add<CLCDFKeyCmdr>(2, "NAME\rEDIT", &LibNameEditKeyAction, Ref(QuilloLibNameEditPopup()));
            // Registers the address of the recall bits and passes the index as the key's number,
            // the form RecallQuilloLibEntry resolves. Passing the bits themselves would freeze
            // them at the time the script is built.
            b.Add<CLCDFKeyLibList>(3, "RECALL", &RecallQuilloLibEntry,
                                   static_cast<int32_t>(RefRegistry::Register(&QuilloLibRecallBits)), 0)
                .Add<FKeyActive>();
            // The number is a reference to the store popup's script, so OpenQuilloLibStore takes
            // its own path and not the shared fallback.
            b.Add<CLCDFKeyLibList>(4, "STORE", &OpenQuilloLibStore, Ref(QuilloLibStorePopup()), 1);
            b.Add<CLCDFKeyLibList>(5, "CLEAR", &LibClearKeyAction, 0, 4);
            b.Add<CLCDFKeyLibList>(6, "LOCK", &LibLockKeyAction, 0, 2);
            b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        });
    return script;
}
