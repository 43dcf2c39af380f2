/*
 * Draws the rows of the scene library and carries out the scene keys on them. The selected number
 * lives in the scene manager while the list keeps its own cursor: a press goes to the manager, a
 * cursor move is passed on by OnPeriodical, and OnSelectedNumberChanged takes the manager's number
 * back. Copy, cut, paste and insert first ask a question that carries the scene number; its OK
 * handler closes the question, finds the list in the opening window and acts there. The clipboard
 * belongs to one list and goes with it, while the scroll position outlives it.
 */
#include "console/screens/library/SceneList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/data/library/LibCommands.h"
#include "console/data/library/LibData.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/SceneMsgWin.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/system/PackDate.h"
#include "console/screens/library/ScenePopups.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/message/SystemMessages.h"
#include "console/widgets/ui/UICtrlLock.h"

// Shared by all scene lists: the destructor leaves the top row here and the next ReadRest starts
// from it, after fitting it to the entry count of that moment.
int16_t CLCDCrsSceneListBase::sSceneListTop = 0;

namespace {

constexpr int kRowTextColor = 34;
constexpr int kLineColor = 32;  // the row lines and whatever is dimmed
constexpr int kCurrentSceneColor = 38;
// The first bit of each of the nine recall-filter groups in the status bit set.
constexpr int kGroupFirstBits[9] = {0, 9, 1, 2, 6, 10, 7, 13, 3};
constexpr int kGroupX = 470, kSceneListGroupPitch = 19;
constexpr int kMemoryX2 = 651, kMemoryX3 = 647;

CLibData* SceneData() { return gSceneManager ? gSceneManager->GetLibData() : nullptr; }

// Accepts any number, including the -1 that stands for no selection, and gives false for it;
// callers need no range check of their own.
bool IsUsed(int n)
{
    CLibData* data = SceneData();
    return data && n >= 0 && n < data->GetEntryCount() && data->IsUsed(n);
}

bool IsLocked(int n) { return IsUsed(n) && SceneData()->IsProtected(n); }

// The buffer must hold CLibData::kEntryInfoMax bytes, and its content may be used only after a
// true result.
bool ReadStatus(int n, uint8_t* status)
{
    CLibData* data = SceneData();
    return data && n >= 0 && n < data->GetEntryCount() && data->GetEntryInfo(n, status);
}

// The filter bits start at byte 4 of the status, lowest bit first: bit 13 is bit 5 of status[5].
bool FilterBit(const uint8_t* status, int bit) { return (status[4 + bit / 8] >> (bit % 8) & 1) != 0; }

void EndScenePreview()
{
    if (gSceneManager) gSceneManager->EndPreview(nullptr, true);
}

}  // namespace

// --- list ------------------------------------------------------------------------------------------

CLCDCrsSceneListBase::CLCDCrsSceneListBase(CDataStream& stream, CHMIPane* parent) : CLCDCrsLibListBase(stream, parent)
{
    SetItemPitch(kRowHeight);
    SetItemGap(kRowGap);
    SetFocusOnClick(false);
    mNormalFore = kRowTextColor;
    mNormalBack = 0;
}

// A running preview ends with the list, and the scroll position is saved while mList still exists.
CLCDCrsSceneListBase::~CLCDCrsSceneListBase()
{
    EndScenePreview();
    mClipboard.reset();
    sSceneListTop = static_cast<int16_t>(mList.GetTop());
}

void CLCDCrsSceneListBase::ReadRest(CDataStream& stream)
{
    // The row count comes before the base's fields in the stream, so it has to be read before the
    // base's ReadRest.
    mRows = HMIReadU8(stream);
    CLCDCrsLibListBase::ReadRest(stream);
    CLibData* data = SceneData();
    const int count = data ? data->GetEntryCount() : 0;
    mList.SetPageSize(mRows);
    mList.SetCount(count);
    EnableByCount();
    // Keeps the last page full: with 20 entries and 8 rows the top is at most 12, so a remembered
    // 15 becomes 12. With fewer entries than rows the inner max keeps the upper limit at 0, since
    // clamp needs a range that is not reversed.
    mList.SetTop(std::clamp<int>(sSceneListTop, 0, std::max(0, count - mRows)));
    const int selected = gSceneManager ? gSceneManager->GetSelectedNumber() : -1;
    if (selected >= 0 && selected < count)
        mList.SetCurrent(selected);
    else
        mList.ClearCurrent();
    // Comes after SetTop, so the selected scene wins over the remembered scroll position when the
    // two do not fit together.
    mList.EnsureCurrentVisible();
    mList.Update(true);
}

// The function keys are refreshed only while this list's window is the active one; a list in the
// background leaves them alone.
void CLCDCrsSceneListBase::RequestFKeyUpdate()
{
    CHMIWindow* window = GetRootWindow();
    if (window && window->IsActive()) HMIFKeyManager().RequestUpdate();
}

// The frame goes first: it fills the whole row and leaves the port with the colour the text is
// then drawn in.
void CLCDCrsSceneListBase::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    DrawRowFrame(port, n, rect);
    DrawItemText(port, n);
}

void CLCDCrsSceneListBase::DrawRowFrame(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetForeColor(current ? mSelFore : mNormalFore);
    port.SetBackColor(current ? mSelBack : mNormalBack);
    port.FillRect(rect);
    const int saved = port.GetForeColor();
    port.SetForeColor(kLineColor);
    const int left = rect.left;
    for (int x : {left, left + 40, left + 204, left + 342, rect.right - 1})
        port.DrawLine(x, rect.top, x, rect.bottom);
    port.DrawLine(rect.left, rect.bottom, rect.right - 1, rect.bottom);
    // Sets the colour for the text that follows. The scene that is current in the console stands
    // out only while the cursor is elsewhere; under the cursor the selection colour has priority.
    port.SetForeColor(!current && n == GetCurrentSceneNumber() ? kCurrentSceneColor : saved);
}

// The positions are fixed and do not look at the row's rectangle, so the port's origin must
// already be at the row. The number is drawn before the entry check, so a row without an entry
// still shows it, counted from 000.
void CLCDCrsSceneListBase::DrawItemText(CHMIGraphPort& port, int n)
{
    CLibData* data = SceneData();
    char text[40];
    port.SetFont(&gLCDTextFont12f);
    port.SetBackTransparent();
    std::snprintf(text, sizeof text, "%03d", n % 1000);
    port.MoveTo(8, kLibRowTextY);
    port.DrawString(text);
    if (!data || n < 0 || n >= data->GetEntryCount()) return;
    data->GetName(n, text, true);
    port.MoveTo(50, kLibRowTextY);
    port.DrawString(text);
    uint32_t date = 0;
    // An unused entry, or one whose date cannot be read, leaves the date column blank.
    if (data->IsUsed(n) && data->GetDate(n, &date)) {
        FormatDateTime(text, sizeof text, date, -1);
        port.MoveTo(212, kLibRowTextY);
        port.DrawString(text);
    }
    if (IsLocked(n)) {
        port.FrameRect(CHMIRect(355, 1, 396, 17));
        port.MoveTo(358, kLibRowTextY);
        port.DrawString("LOCK");
    }
    uint8_t status[CLibData::kEntryInfoMax];
    if (ReadStatus(n, status) && (status[0] & kSceneStatusFilterOn)) {
        port.FrameRect(CHMIRect(411, 1, 452, 17));
        port.MoveTo(417, kLibRowTextY);
        port.DrawString("FILT");
    }
}

// Changes the manager's selection and not the list's cursor, which follows in
// OnSelectedNumberChanged. Other buttons, and points outside the entries, are not handled.
bool CLCDCrsSceneListBase::OnPress(int button, CHMIPoint point)
{
    if (button != 0 || !gSceneManager) return false;
    const int row = PointToItem(point);
    if (row < 0 || row >= mList.GetCount()) return false;
    return gSceneManager->SelectNumber(row, false);
}

bool CLCDCrsSceneListBase::IsCurrentLocked() { return IsLocked(mList.GetCurrent()); }

bool CLCDCrsSceneListBase::IsPreviewing() { return gSceneManager && gSceneManager->HasPreview(); }

// Passes a cursor moved within the list on to the manager. Both directions compare the numbers
// first, so the exchange stops as soon as they agree; a list without a cursor leaves the manager's
// selection as it is.
void CLCDCrsSceneListBase::OnPeriodical()
{
    CLCDCrsLibListBase::OnPeriodical();
    const int row = mList.GetCurrent();
    if (!gSceneManager || row < 0 || row == gSceneManager->GetSelectedNumber()) return;
    // The preview belongs to the scene being left, so it ends before the new number is selected.
    EndScenePreview();
    gSceneManager->SelectNumber(row, false);
}

void CLCDCrsSceneListBase::OnSelectedNumberChanged()
{
    const int selected = gSceneManager ? gSceneManager->GetSelectedNumber() : -1;
    // When the list already stands on the number, the preview goes on and nothing is redrawn; the
    // keys are refreshed in both cases.
    if (selected != mList.GetCurrent()) {
        if (selected >= 0 && selected < mList.GetCount())
            mList.SetCurrent(selected);
        else
            mList.ClearCurrent();
        EndScenePreview();
        CHMIPane::Invalidate();
    }
    RequestFKeyUpdate();
}

void CLCDCrsSceneListBase::OnSceneEntryChanged(int number)
{
    CHMIPane::Invalidate();
    // A negative number names no single row, so the keys are refreshed without asking whether the
    // window is active. A change to a row other than the cursor's needs just the redraw.
    if (number < 0)
        HMIFKeyManager().RequestUpdate();
    else if (number == mList.GetCurrent())
        RequestFKeyUpdate();
}

// --- clipboard -------------------------------------------------------------------------------------

bool CLCDCrsSceneListBase::CopyToClipboard(int n)
{
    if (!gSceneManager || !IsUsed(n)) return false;
    // The old content goes before the read, so a copy that fails from here on leaves the clipboard
    // empty and not filled with an earlier scene.
    mClipboard.reset();
    const uint32_t size = gSceneManager->GetRawEntrySize(n);
    std::vector<uint8_t> bytes(size);
    // An entry of size 0 counts as not existing and is not read.
    const int result = size > 0 ? gSceneManager->ReadRawEntry(n, bytes.data()) : kLibErrNotExist;
    ShowLibResult(result, GetRootWindow());
    // Only a whole entry goes into the clipboard: an unfilled one would be
    // written into a scene by PASTE or INSERT.
    if (result != kLibDone) return false;
    mClipboard = std::make_unique<CLibRawData>(bytes.data(), static_cast<int>(size));
    return true;
}

// The clipboard is kept afterwards, so one copied scene can be pasted into several slots.
int CLCDCrsSceneListBase::PasteFromClipboard(int n)
{
    if (!mClipboard) return kLibErrNotExist;
    RunLibCommand(new CCmdLibSetRawData(gSceneManager, n, mClipboard->GetData(),
                                        static_cast<uint32_t>(mClipboard->GetLength())));
    return kLibDone;
}

int CLCDCrsSceneListBase::InsertFromClipboard(int n)
{
    if (!mClipboard) return kLibErrNotExist;
    RunLibCommand(new CCmdLibInsRawData(gSceneManager, n, mClipboard->GetData(),
                                        static_cast<uint32_t>(mClipboard->GetLength())));
    return kLibDone;
}

// --- the form with recall filter and memory column -------------------------------------------------

void CLCDCrsSceneList::DrawRowFrame(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    CLCDCrsSceneListBase::DrawRowFrame(port, n, rect);
    const int saved = port.GetForeColor();
    port.SetForeColor(kLineColor);
    // Ten lines enclose nine columns: they run from 465 to 465 + 19 * 9 = 636 from the row's left
    // edge, and each mark starts 5 pixels after its line.
    for (int k = 0; k < 10; ++k) {
        const int x = rect.left + 465 + kSceneListGroupPitch * k;
        port.DrawLine(x, rect.top, x, rect.bottom);
    }
    port.SetForeColor(saved);
}

void CLCDCrsSceneList::DrawItemText(CHMIGraphPort& port, int n)
{
    CLCDCrsSceneListBase::DrawItemText(port, n);
    const int saved = port.GetForeColor();
    uint8_t status[CLibData::kEntryInfoMax];
    // Returning here is harmless to the port because its colour has not been changed yet.
    if (!ReadStatus(n, status)) return;
    if (!(status[0] & kSceneStatusFilterOn)) port.SetForeColor(kLineColor);
    for (int k = 0; k < 9; ++k) {
        // A mark means that the group's bit is clear. One bit speaks for the whole group: column
        // 7, for example, looks at bit 13 alone.
        if (FilterBit(status, kGroupFirstBits[k])) continue;
        port.MoveTo(kGroupX + kSceneListGroupPitch * k, kLibRowTextY);
        DrawQuilloMark(port);
    }
    char text[8];
    if (!(status[0] & kSceneStatusMemoryLink)) {
        port.SetForeColor(kLineColor);
        port.MoveTo(kMemoryX3, kLibRowTextY);
        port.DrawString("---");
    } else {
        // The marks may have been drawn dimmed, so the row's own colour has to come back before
        // the memory number.
        port.SetForeColor(saved);
        if (status[1] == 0)
            std::snprintf(text, sizeof text, "---");
        else
            std::snprintf(text, sizeof text, status[1] <= 99 ? "%02d" : "%03d", status[1]);
        // The start depends on the width: 7 is drawn as "07" from 651, while 127 and the dashes
        // for 0 start 4 pixels further left.
        port.MoveTo(status[1] != 0 && status[1] <= 99 ? kMemoryX2 : kMemoryX3, kLibRowTextY);
        port.DrawString(text);
    }
    port.SetForeColor(saved);
}

// --- keys ------------------------------------------------------------------------------------------

CLCDCrsSceneListBase* FindSceneList(CHMIPane* window)
{
    return window ? dynamic_cast<CLCDCrsSceneListBase*>(window->FindPane(CLCDPaneScrollListV::kPaneId)) : nullptr;
}

namespace {

CLCDCrsSceneListBase* KeyList(CHMIFKeyCmdr* key) { return FindSceneList(FKeyCmdrWindow(key)); }

// The user lock of the scene edits: true (the refusal shown) when locked.
bool Refused() { return CUICtrlLock::CheckLocked(GetSceneStoreLock()) != 0; }

// "The data is locked." in the plain scene message.
void ShowLocked()
{
    // Any message already open under the same window id is closed first, so the new one takes its
    // place.
    CloseMessageWindow(GetSceneMsgWinId());
    CUIMsgWinReqError request(LibResultText(kLibErrLocked), nullptr);
    request.mScript = &SceneMsgScript();
    request.mWinId = GetSceneMsgWinId();
    request.Open(nullptr);
}

// "Are you sure you want to <verb> SCENE #nnn?" over the list's window;
// OK runs the action with the scene's number.
bool Confirm(CLCDCrsSceneListBase* list, const char* verb, int n, const char* label, UIMsgCallback* onOK)
{
    char text[48];
    std::snprintf(text, sizeof text, verb, "SCENE", n);
    CUIMsgConfirmCreator question(text, nullptr, false);
    CloseMessageWindow(GetSceneMsgWinId());
    CUIMsgWinReqConfirm request;
    request.mScript = &SceneMsgScript();
    request.mText = question.Create();
    request.mBtnLabel = label;
    request.mOnOK = onOK;
    // The number travels with the question, so OK acts on the scene that was named in the text
    // even if the list's cursor has moved since.
    request.mUserData = n;
    request.mWinId = GetSceneMsgWinId();
    return request.Open(list->GetRootWindow());
}

// The question closes; the list of the window it was asked over, or null.
CLCDCrsSceneListBase* SceneListCloseQuestion(CHMIFKeyCmdr* key)
{
    // The opener has to be fetched while the question is still open, because it is found through
    // the question's window.
    CHMIWindow* opener = HMIOpenerWindow(FKeyCmdrWindow(key));
    FKeyCloseWindow(0, key);
    return FindSceneList(opener);
}

int OnCopyConfirmed(intptr_t n, CHMIFKeyCmdr* key)
{
    if (CLCDCrsSceneListBase* list = SceneListCloseQuestion(key)) list->CopyToClipboard(static_cast<int>(n));
    return 1;
}

int OnCutConfirmed(intptr_t n, CHMIFKeyCmdr* key)
{
    CLCDCrsSceneListBase* list = SceneListCloseQuestion(key);
    // A stored scene goes only once its copy is safe in the clipboard; an
    // empty slot has nothing to copy and simply goes.
    const int number = static_cast<int>(n);
    // The order of the test matters: an unused number skips the copy and leaves the clipboard
    // alone, while a failed copy of a used one stops the delete.
    if (list && (!IsUsed(number) || list->CopyToClipboard(number)))
        RunLibCommand(new CCmdLibDelete(gSceneManager, number));
    return 1;
}

int OnPasteConfirmed(intptr_t n, CHMIFKeyCmdr* key)
{
    // The question is closed by then, so the result is shown over the list's own window.
    if (CLCDCrsSceneListBase* list = SceneListCloseQuestion(key))
        ShowLibResult(list->PasteFromClipboard(static_cast<int>(n)), list->GetRootWindow());
    return 1;
}

int OnInsertConfirmed(intptr_t n, CHMIFKeyCmdr* key)
{
    if (CLCDCrsSceneListBase* list = SceneListCloseQuestion(key))
        ShowLibResult(list->InsertFromClipboard(static_cast<int>(n)), list->GetRootWindow());
    return 1;
}

// The key's user value decides whether its window is passed on to the scene control: 0 gives null,
// any other value the window.
CHMIPane* UserWindow(int32_t user, CHMIFKeyCmdr* key) { return user != 0 ? FKeyCmdrWindow(key) : nullptr; }

}  // namespace

// Works on the manager's selected number and needs no list, unlike the clipboard keys, which take
// the row under the list's cursor.
bool SceneNameEditKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    if (!gSceneManager || Refused()) return false;
    const int n = gSceneManager->GetSelectedNumber();
    if (!IsUsed(n)) return false;
    if (gSceneCtrl.ShowSceneLocked(n)) return false;
    return OpenSceneNameEditPopup(FKeyCmdrWindow(key));
}

// A protected scene can be copied, since copying changes nothing in it; an empty slot ends here
// without a question.
bool SceneCopyKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsSceneListBase* list = KeyList(key);
    if (!list || Refused()) return false;
    const int n = list->GetCurrentRow();
    if (!IsUsed(n)) return false;
    return Confirm(list, "copy %s #%03d", n, "COPY", &OnCopyConfirmed);
}

// An empty slot is allowed through, and OnCutConfirmed then deletes it without touching the
// clipboard.
bool SceneCutKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsSceneListBase* list = KeyList(key);
    if (!list || Refused()) return false;
    const int n = list->GetCurrentRow();
    if (n < 0) return false;
    if (IsLocked(n)) {
        ShowLocked();
        return false;
    }
    return Confirm(list, "cut %s #%03d", n, "CUT", &OnCutConfirmed);
}

bool ScenePasteKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsSceneListBase* list = KeyList(key);
    // The user lock is tested before the clipboard, so its refusal is shown even when there is
    // nothing to paste.
    if (!list || Refused() || !list->HasClipboard()) return false;
    const int n = list->GetCurrentRow();
    if (n < 0) return false;
    if (IsLocked(n)) {
        ShowLocked();
        return false;
    }
    return Confirm(list, "paste to %s #%03d", n, "PASTE", &OnPasteConfirmed);
}

bool SceneInsertKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsSceneListBase* list = KeyList(key);
    if (!list || Refused() || !list->HasClipboard()) return false;
    const int n = list->GetCurrentRow();
    if (n < 0) return false;
    return Confirm(list, "insert in %s #%03d", n, "INSERT", &OnInsertConfirmed);
}

bool SceneClearKeyAction(int32_t, CHMIFKeyCmdr*) { return gSceneCtrl.ClearCurrentScene(); }

bool SceneLockKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsSceneListBase* list = KeyList(key);
    if (!list || Refused()) return false;
    return gSceneCtrl.ToggleProtect(list->GetCurrentRow());
}

bool SceneRecallKeyAction(int32_t user, CHMIFKeyCmdr* key)
{
    return gSceneCtrl.RecallCurrentScene(UserWindow(user, key));
}

bool SceneStoreKeyAction(int32_t user, CHMIFKeyCmdr* key)
{
    return gSceneCtrl.StoreCurrentScene(UserWindow(user, key));
}

bool SceneUndoRecallKeyAction(int32_t, CHMIFKeyCmdr*) { return gSceneCtrl.UndoRecall(false); }

bool SceneParamEditKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    if (!gSceneManager) return false;
    const int n = gSceneManager->GetSelectedNumber();
    // The slot is tested before the user lock, so an empty one returns without any message.
    if (!IsUsed(n) || Refused()) return false;
    if (IsLocked(n)) {
        ShowLocked();
        return false;
    }
    return OpenSceneRecallPrmEditPopup(FKeyCmdrWindow(key));
}
