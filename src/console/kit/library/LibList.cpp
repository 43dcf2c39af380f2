/*
 * Runs the library list from script to command. ReadRest joins preset and user entries into one
 * run of rows, and ResolveRow turns a row back into a manager and an entry number. A key action
 * finds the list in the key's window and calls a Request or Toggle method, which checks the row
 * and the locks and may open a question; the OK handler closes that, finds the list again and
 * calls the Exec method. Notifiers on both managers bring changes back as redraws and F-key
 * updates, and scrolling ends a preview started here.
 */
#include "console/kit/library/LibList.h"

#include <cstdio>
#include <cstring>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/data/library/LibCommands.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibRecallFilter.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/UserPrm.h"

namespace {

constexpr int kPresetColor = 38;
// DrawItemText leaves the pen at this x, and DrawRowStatus takes its box position from there.
constexpr int kLibListStatusX = 225;

}  // namespace

CUICtrlLockUser& GetLibRecallLock()
{
    static CUICtrlLockUser lock(static_cast<PrmId>(0x1800090C));
    return lock;
}

CUICtrlLockUser& GetLibStoreLock()
{
    static CUICtrlLockUser lock(static_cast<PrmId>(0x1800080C));
    return lock;
}

bool IsLibRecallConfirmOn()
{
    // Without a parameter store the answer is false, so RequestRecall then recalls without asking.
    return gPrmUsrPrmRW && gPrmUsrPrmRW->Get(UserPrmId(kUserPrmConfirm, kUserConfirmRecall)) != 0;
}
bool IsLibStoreConfirmOn()
{
    return gPrmUsrPrmRW && gPrmUsrPrmRW->Get(UserPrmId(kUserPrmConfirm, kUserConfirmStore)) != 0;
}

// --- cursor ----------------------------------------------------------------------------------------

CLCDCrsLibListBase::CLCDCrsLibListBase(CDataStream& stream, CHMIPane* parent) : CLCDCrsScrollListV(stream, parent)
{
    SetPeriod(100);
}

bool CLCDCrsLibListBase::OnKeyEvent(int code)
{
    CHMIKeyManager& keys = HMIKeyManager();
    // The bits of 0x3000 are masked off so that the cursor keys match with or without them. Other
    // keys go on with their full code.
    const int plain = code & ~0x3000;
    if (plain != kHMIKeyCursorUp && plain != kHMIKeyCursorDown) return CHMICursor::OnKeyEvent(code);
    const int direction = plain == kHMIKeyCursorUp ? -1 : 1;
    bool moved;
    // With 8 rows to a page, Shift moves the cursor 4 rows; Shift is read from the key manager,
    // not from the code.
    if (keys.IsShiftDown())
        moved = mList.SetCurrent(mList.GetCurrent() + direction * (mList.GetPageSize() / 2));
    else
        moved = mList.MoveCurrent(direction);
    // When the cursor could not move, as at the end of the list, a held key stops repeating.
    if (!moved) keys.CancelRepeat();
    return true;
}

bool CLCDCrsLibListBase::OnValueStep(int step, int)
{
    // Steps only add up here, so a fast turn of the dial becomes one cursor move in OnPeriodical,
    // and +2 followed by -2 within a period moves nothing.
    mPendingSteps += step;
    return true;
}

void CLCDCrsLibListBase::OnPeriodical()
{
    if (mPendingSteps == 0) return;
    // A positive step goes towards the top of the list: from row 10, three gathered steps lead to
    // row 7.
    mList.SetCurrent(mList.GetCurrent() - mPendingSteps);
    mPendingSteps = 0;
}

// --- list ------------------------------------------------------------------------------------------

CLCDCrsLibList::CLCDCrsLibList(CDataStream& stream, CHMIPane* parent) : CLCDCrsLibListBase(stream, parent)
{
    SetItemPitch(kRowPitch);
}

CLCDCrsLibList::~CLCDCrsLibList()
{
    // The window is going: nothing of it hears the preview end.
    mNotifier.reset();
    mPresetNotifier.reset();
    EndListPreview();
}

// The four fields are read in the order WriteScript puts them: rows, filter, manager, position
// store. Changing one side alone would shift every later read.
void CLCDCrsLibList::ReadRest(CDataStream& stream)
{
    mRows = HMIReadU8(stream);
    mRecallFilter = HMIReadRef<CLibRecallFilter>(stream);
    mManager = HMIReadRef<CLibManager>(stream);
    SHMIScrollPosition* store = HMIReadRef<SHMIScrollPosition>(stream);
    // The manager is asked for through the virtual GetLibManager, so a derived list can supply
    // another one than the script's mManager.
    CLibManager* manager = GetLibManager();
    auto* server = dynamic_cast<CLibManagerServer*>(manager);
    CLibManager* presets = server ? server->GetPresetManager() : nullptr;
    // Only a CLibManagerServer can have presets; for another manager, or none, the count is 0 and
    // all rows are user entries.
    mPresetCount = presets && presets->GetLibData() ? presets->GetLibData()->GetEntryCount() : 0;
    CLCDCrsScrollListV::ReadRest(stream);
    const int entries = manager && manager->GetLibData() ? manager->GetLibData()->GetEntryCount() : 0;
    mList.SetPageSize(mRows);
    // Presets take the first rows: 10 presets and 100 user entries give rows 0 to 109, with the
    // user entries from row 10.
    mList.SetCount(entries + mPresetCount);
    if (store) mList.BindPosition(store);
    if (mList.GetCurrent() < 0 && mList.GetCount() > 0) mList.SetCurrent(0);
    EnableByCount();
    // Rows come from two libraries, so each manager gets its own notifier. A manager that is no
    // server gets none, and the list then hears no changes.
    if (auto* own = dynamic_cast<CLibManagerServer*>(GetLibManager())) {
        mNotifier = std::make_unique<CLibStateNotifier>(own, this);
        if (auto* p = dynamic_cast<CLibManagerServer*>(own->GetPresetManager()))
            mPresetNotifier = std::make_unique<CLibStateNotifier>(p, this);
    }
}

// Maps a row to its library. With 10 presets, row 3 is entry 3 of the preset manager and row 12 is
// entry 2 of the list's own. The entry is not range-checked: row -1 gives -11 here, so callers
// that read library data test it against the entry count. A null entry pointer is allowed.
CLibManager* CLCDCrsLibList::ResolveRow(int row, int* entry)
{
    CLibManager* manager = GetLibManager();
    if (row >= 0 && row < mPresetCount) {
        if (entry) *entry = row;
        auto* server = dynamic_cast<CLibManagerServer*>(manager);
        return server ? server->GetPresetManager() : nullptr;
    }
    if (entry) *entry = row - mPresetCount;
    return manager;
}

bool CLCDCrsLibList::IsPresetRow(int row)
{
    CLibManager* manager = GetLibManager();
    if (manager && manager->GetLibData() && manager->GetLibData()->IsPreset()) return true;
    // A negative row also counts as preset here when the preset count is 0 or more, so
    // CanModifyCurrent and RequestClear refuse when there is no current row.
    return row < mPresetCount;
}

bool CLCDCrsLibList::IsRowUsed(int row)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(row, &entry);
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    return data && entry >= 0 && entry < data->GetEntryCount() && data->IsUsed(entry);
}

bool CLCDCrsLibList::IsRowLocked(int row)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(row, &entry);
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    // The protect flag counts only on a used entry, so an empty row never shows as locked.
    return data && entry >= 0 && entry < data->GetEntryCount() && data->IsUsed(entry) && data->IsProtected(entry);
}

int CLCDCrsLibList::GetNameLength(int row)
{
    CLibManager* manager = ResolveRow(row, nullptr);
    return manager && manager->GetLibData() ? manager->GetLibData()->GetNameLength() : 12;
}

bool CLCDCrsLibList::GetRowName(int row, char* buffer, int* length)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(row, &entry);
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    // The length is the library's name length, not that of the text copied, and it is set even
    // when the row turns out to be out of range.
    if (length) *length = data ? data->GetNameLength() : 0;
    if (!data || entry < 0 || entry >= data->GetEntryCount()) {
        buffer[0] = '\0';
        return false;
    }
    return data->GetName(entry, buffer, true);
}

bool CLCDCrsLibList::GetRowStoreName(int row, char* buffer)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(row, &entry);
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    // On this path the buffer is left untouched, unlike in GetRowName, so a caller has to test the
    // answer before using the text.
    if (!data || entry < 0 || entry >= data->GetEntryCount()) return false;
    return data->GetNameOrDefault(entry, buffer);
}

void CLCDCrsLibList::ApplyRecallMask(const uint32_t* mask)
{
    // Without a mask, the filter keeps the bits it had.
    if (!mask || !mRecallFilter || !mRecallFilter->IsEnabled()) return;
    mRecallFilter->ClearAll();
    // Bit i of the mask sets bit i of the filter: mask 0x5 sets bits 0 and 2. The limit of 32
    // keeps the shift within the width of the mask word.
    for (int i = 0; i < mRecallFilter->GetBitCount() && i < 32; ++i)
        if (*mask >> i & 1u) mRecallFilter->Set(i);
}

void CLCDCrsLibList::RequestFKeyUpdate()
{
    CHMIWindow* window = GetRootWindow();
    // The key bar belongs to the active window, so a list in a covered window asks for no update.
    if (window && window->IsActive()) HMIFKeyManager().RequestUpdate();
}

// --- drawing ---------------------------------------------------------------------------------------

void CLCDCrsLibList::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    DrawRowBackground(port, n, rect);
    DrawItemText(port, n);
}

void CLCDCrsLibList::DrawRowBackground(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetForeColor(current ? mSelFore : mNormalFore);
    port.SetBackColor(current ? mSelBack : mNormalBack);
    port.FillRect(rect);
    // The colour set last stays in the port for DrawItemText, which sets none of its own. Preset
    // is tested first, so an empty preset row keeps the preset colour.
    if (!current) {
        if (IsPresetRow(n))
            port.SetForeColor(kPresetColor);
        else if (!IsRowUsed(n))
            port.SetForeColor(kEmptyRowColor);
    }
}

void CLCDCrsLibList::DrawItemText(CHMIGraphPort& port, int n)
{
    // The row's own coordinates: the list draws each row at its origin.
    char text[40];
    // The remainder keeps the number at three digits: user entry 7 reads U007, and entry 1000
    // would read U000.
    std::snprintf(text, sizeof text, "%c%03d", IsPresetRow(n) ? 'P' : 'U', GetEntryNumber(n) % 1000);
    port.SetFont(&gLCDTextFont12f);
    port.SetBackTransparent();
    port.MoveTo(9, kLibRowTextY);
    port.DrawString(text);
    GetRowName(n, text);
    port.MoveTo(mNameX + 52, kLibRowTextY);
    port.DrawString(text);
    port.MoveTo(kLibListStatusX, kLibRowTextY);
    DrawRowStatus(port, n, CHMIRect(0, 0, GetSize().x, kRowPitch));
}

void CLCDCrsLibList::DrawRowStatus(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const int x = port.GetPen().x;
    const bool preset = IsPresetRow(n);
    if (!preset && !IsRowLocked(n)) return;
    // With the pen at 225, PRESET gets a box from 225 to 279 and LOCK one from 233 to 274, so both
    // have nearly the same centre. Rows 20 high leave 2 above and below the box of 16.
    const int left = preset ? x : x + 8;
    const int width = preset ? 54 : 41;
    const int top = rect.top + (kRowPitch - 16) / 2;
    port.FrameRect(CHMIRect(left, top, left + width, top + 16));
    port.MoveTo(left + width / 2, top + 8 - 5);
    port.DrawStringCentered(preset ? "PRESET" : "LOCK");
}

void CLCDCrsLibList::OnScrollChanged()
{
    CLCDCrsLibListBase::OnScrollChanged();
    // The preview belongs to the row the cursor has left, so it ends before the keys are asked for
    // their state again.
    EndListPreview();
    RequestFKeyUpdate();
}

bool CLCDCrsLibList::IsPreviewing()
{
    // mPreviewRow is not reset when a preview ends or is refused, so the manager's HasPreview has
    // the final word.
    return mPreviewRow >= 0 && mPreviewManager && mPreviewManager->HasPreview();
}

void CLCDCrsLibList::EndListPreview()
{
    if (mPreviewRow >= 0 && mPreviewManager) mPreviewManager->EndPreview(nullptr, true);
}

void CLCDCrsLibList::OnEntryChanged(int n)
{
    CHMIPane::Invalidate();
    // Both managers report here with their own entry numbers. With 10 presets and the cursor on
    // row 13, a change of preset 3 matches as well as one of user entry 3; that costs just one
    // more key update.
    if (n < 0 || n == GetEntryNumber(mList.GetCurrent())) RequestFKeyUpdate();
}

void CLCDCrsLibList::OnPreviewChanged(int n)
{
    // No redraw is needed, since the rows show nothing of a preview; only the PREVIEW key does.
    if (n < 0 || n == GetEntryNumber(mList.GetCurrent())) RequestFKeyUpdate();
}

// --- flows -----------------------------------------------------------------------------------------

void CLCDCrsLibList::Caution(const char* text)
{
    CUIMsgWinReqCautionOK box(text, nullptr);
    box.Open(GetRootWindow());
}

void CLCDCrsLibList::ErrorBox(const char* text)
{
    CUIMsgWinReqError box(text, nullptr);
    box.Open(GetRootWindow());
}

bool CLCDCrsLibList::Ask(const char* question, const char* button, int (*onOK)(intptr_t, CHMIFKeyCmdr*),
                         intptr_t user)
{
    CUIMsgWinReqConfirm box;
    box.mText = question;
    box.mBtnLabel = button;
    box.mOnOK = onOK;
    box.mUserData = user;
    return box.Open(GetRootWindow());
}

bool CLCDCrsLibList::CanModifyCurrent()
{
    if (IsPresetRow(mList.GetCurrent())) return false;
    if (GetLibStoreLock().IsLocked()) {
        Caution("This operation is not allowed.");
        return false;
    }
    if (IsCurrentLocked()) {
        ErrorBox("The data is locked.");
        return false;
    }
    return true;
}

namespace {

// The list of the window a question was opened over; the question closes.
CLCDCrsLibList* CloseQuestion(CHMIFKeyCmdr* key)
{
    // The opener has to be looked up before the close, while the question's window can still name
    // it.
    CHMIWindow* opener = HMIOpenerWindow(FKeyCmdrWindow(key));
    FKeyCloseWindow(0, key);
    return FindLibList(opener);
}

}  // namespace

int LibRecallConfirmed(intptr_t mask, CHMIFKeyCmdr* key)
{
    CLCDCrsLibList* list = CloseQuestion(key);
    if (!list) return 1;
    CHMIWindow* window = list->GetRootWindow();
    // The popup closes only if ShowLibResult answers true; otherwise it stays open with the cursor
    // where it was.
    if (ShowLibResult(list->ExecRecall(reinterpret_cast<const uint32_t*>(mask)), window)) window->RequestClose();
    return 1;
}

int LibClearConfirmed(intptr_t, CHMIFKeyCmdr* key)
{
    if (CLCDCrsLibList* list = CloseQuestion(key)) ShowLibResult(list->ExecClear(), list->GetRootWindow());
    return 1;
}

void CLCDCrsLibList::FormatRowQuestion(const char* prefix, char* out, int size)
{
    const int row = mList.GetCurrent();
    const int number = GetEntryNumber(row) % 1000;
    // A negative preset count drops the letter and also shifts the number: with -1, row 4 reads
    // 005. ReadRest itself sets 0 or the number of presets.
    if (mPresetCount < 0)
        std::snprintf(out, static_cast<size_t>(size), "%s %03d?", prefix, number);
    else
        std::snprintf(out, static_cast<size_t>(size), "%s %c%03d?", prefix, IsPresetRow(row) ? 'P' : 'U', number);
}

bool CLCDCrsLibList::RecallNow(const uint32_t* mask)
{
    CHMIWindow* window = GetRootWindow();
    if (ShowLibResult(ExecRecall(mask), window) && window) window->RequestClose();
    // True even when the recall failed, because ShowLibResult has already dealt with the result.
    return true;
}

bool CLCDCrsLibList::RequestRecall(const uint32_t* mask)
{
    // An empty row is turned down before the lock is looked at, so it brings up no message.
    if (!IsCurrentUsed()) return false;
    if (GetLibRecallLock().IsLocked()) {
        Caution("This operation is not allowed.");
        return false;
    }
    if (IsLibRecallConfirmOn()) {
        char question[48];
        FormatRowQuestion("Recall from Library", question, sizeof question);
        // The mask travels through the question as an address, not as a copy, so the mask word
        // must still exist when OK is pressed. The answer returned is that of opening the
        // question, not of the recall.
        return Ask(question, "RECALL", &LibRecallConfirmed, reinterpret_cast<intptr_t>(mask));
    }
    return RecallNow(mask);
}

int CLCDCrsLibList::ExecRecall(const uint32_t* mask)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(mList.GetCurrent(), &entry);
    if (!manager) return kLibRefused;
    // The mask has to go into the filter first, because Recall is handed that same filter object.
    ApplyRecallMask(mask);
    return manager->Recall(entry, GetTargetKind(), GetTargetIndex(), mRecallFilter, kLibFlagsLocal);
}

bool CLCDCrsLibList::RequestStore(const CHMIScript* popup)
{
    if (!popup || !CanModifyCurrent()) return false;
    return OpenWindowScriptWithArg(popup, GetRootWindow()) != nullptr;
}

// Preset rows and locks are not tested here; CanModifyCurrent does that before the store popup
// opens.
int CLCDCrsLibList::ExecStore(const char* name)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(mList.GetCurrent(), &entry);
    RunLibCommand(new CCmdLibStore(manager, entry, GetTargetKind(), GetTargetIndex(), name));
    return kLibWorking;
}

bool CLCDCrsLibList::RequestClear()
{
    const int row = mList.GetCurrent();
    if (IsPresetRow(row) || !IsRowUsed(row)) return false;
    if (CUICtrlLock::CheckLocked(GetLibStoreLock())) return false;
    if (IsCurrentLocked()) {
        ErrorBox("The data is locked.");
        return false;
    }
    char question[48];
    FormatRowQuestion("Clear Library", question, sizeof question);
    // Clearing asks each time, whereas a recall asks only if the preference is on.
    return Ask(question, "CLEAR", &LibClearConfirmed, 0);
}

int CLCDCrsLibList::ExecClear()
{
    const int entry = mList.GetCurrent() - mPresetCount;
    // A preset row gives a negative entry, such as 4 - 10 = -6, and nothing is started.
    if (entry < 0) return kLibWorking;
    RunLibCommand(new CCmdLibClear(GetLibManager(), entry));
    return kLibWorking;
}

bool CLCDCrsLibList::ToggleLock()
{
    const int entry = mList.GetCurrent() - mPresetCount;
    CLibManager* manager = GetLibManager();
    if (entry < 0 || !manager || !IsRowUsed(mList.GetCurrent())) return false;
    if (CUICtrlLock::CheckLocked(GetLibStoreLock())) return false;
    // The last argument is the lock state wanted, the opposite of the present one. A locked entry
    // is not refused here as it is for store and clear, since this is how it gets unlocked.
    RunLibCommand(new CCmdLibSetLock(manager, entry), IsRowLocked(mList.GetCurrent()) ? 0 : 1);
    return true;
}

bool CLCDCrsLibList::RequestPreview(const uint32_t* mask)
{
    // The lock is tested only when a preview would start, so one that is running can still be
    // ended after the lock has been set.
    if (!IsPreviewing() && IsCurrentUsed() && GetLibRecallLock().IsLocked()) {
        Caution("This operation is not allowed.");
        return false;
    }
    TogglePreview(mask);
    return true;
}

void CLCDCrsLibList::TogglePreview(const uint32_t* mask)
{
    int entry = -1;
    CLibManager* manager = ResolveRow(mList.GetCurrent(), &entry);
    if (!manager) return;
    // The question is whether this row's library has any preview, not whether this row is the one
    // previewed.
    if (manager->HasPreview()) {
        manager->EndPreview(nullptr, true);
        return;
    }
    ApplyRecallMask(mask);
    manager->StartPreview(entry, GetTargetKind(), GetTargetIndex(), mRecallFilter);
    // Row and manager are kept because the cursor may move on into the other library: after a
    // preview of the last preset, the next row resolves to a different manager, and EndListPreview
    // still has to reach the first.
    mPreviewRow = mList.GetCurrent();
    mPreviewManager = manager;
    RequestFKeyUpdate();
}

// --- keys ------------------------------------------------------------------------------------------

CLCDCrsLibList* FindLibList(CHMIPane* window)
{
    // Other lists can carry the same pane id, so the cast decides: a list of another class gives
    // null.
    return window ? dynamic_cast<CLCDCrsLibList*>(window->FindPane(CLCDPaneScrollListV::kPaneId)) : nullptr;
}

CLCDCrsLibListBase* FindLibListBase(CHMIPane* window)
{
    return window ? dynamic_cast<CLCDCrsLibListBase*>(window->FindPane(CLCDPaneScrollListV::kPaneId)) : nullptr;
}

// The base class reads the plain key's fields first and leaves the stream at the mode byte, just
// as WriteScript lays them out.
CLCDFKeyLibList::CLCDFKeyLibList(CDataStream& stream) : CLCDFKeyCmdr(stream), mMode(HMIReadU8(stream))
{
    MarkBuilt();
}

int CLCDFKeyLibList::GetState()
{
    CLCDCrsLibListBase* list = FindLibListBase(FKeyCmdrWindow(this));
    // The base finder is used so that the key also works over lists that derive only from
    // CLCDCrsLibListBase.
    if (!list) return 0;
    if (mMode == 2) return list->IsCurrentLocked() ? 1 : 2;
    if (mMode == 3) return list->IsPreviewing() ? 1 : 2;
    return 0;
}

void CLCDFKeyLibList::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    switch (GetState()) {
    case 1: DrawFaceAndCaption(port, rect, kFKeyFaceOn, kCaptionOnColor); break;
    case 2: DrawFaceAndCaption(port, rect, kFKeyFaceOff, kCaptionColor); break;
    default: CLCDFKeyCmdr::Draw(port, rect); break;
    }
}

bool LibRecallKeyAction(int32_t mask, CHMIFKeyCmdr* key)
{
    CLCDCrsLibList* list = FindLibList(FKeyCmdrWindow(key));
    return list && list->RequestRecall(RefRegistry::Resolve<uint32_t>(static_cast<RefIndex>(mask)));
}

bool LibPreviewKeyAction(int32_t mask, CHMIFKeyCmdr* key)
{
    CLCDCrsLibList* list = FindLibList(FKeyCmdrWindow(key));
    if (list) list->RequestPreview(RefRegistry::Resolve<uint32_t>(static_cast<RefIndex>(mask)));
    // True means that a list was found, even if the preview was refused; LibLockKeyAction answers
    // the same way, while recall and clear pass on the result of their request.
    return list != nullptr;
}

bool LibRequestStoreKeyAction(int32_t popup, CHMIFKeyCmdr* key)
{
    CLCDCrsLibList* list = FindLibList(FKeyCmdrWindow(key));
    return list && list->RequestStore(RefRegistry::Resolve<CHMIScript>(static_cast<RefIndex>(popup)));
}

bool LibClearKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsLibList* list = FindLibList(FKeyCmdrWindow(key));
    return list && list->RequestClear();
}

bool LibLockKeyAction(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsLibList* list = FindLibList(FKeyCmdrWindow(key));
    if (list) list->ToggleLock();
    return list != nullptr;
}

bool LibStorePopupKeyAction(int32_t popup, CHMIFKeyCmdr* key)
{
    CHMIWindow* window = FKeyCmdrWindow(key);
    CLCDCrsLibList* list = FindLibList(window);
    const CHMIScript* script = RefRegistry::Resolve<CHMIScript>(static_cast<RefIndex>(popup));
    if (!list) return false;
    // Without a script the key goes through the list's virtual RequestStore. The version here
    // answers false for a null popup, so only a derived list can do something with it.
    if (!script) return LibRequestStoreKeyAction(0, key);
    return list->CanModifyCurrent() && OpenWindowScriptWithArg(script, window) != nullptr;
}

bool LibNameEditKeyAction(int32_t popup, CHMIFKeyCmdr* key)
{
    CHMIWindow* window = FKeyCmdrWindow(key);
    CLCDCrsLibList* list = FindLibList(window);
    const CHMIScript* script = RefRegistry::Resolve<CHMIScript>(static_cast<RefIndex>(popup));
    // An empty row has no name to edit and is refused without a message, while STORE accepts it.
    // CanModifyCurrent comes last because it may open a message box.
    if (!list || !script || !list->IsCurrentUsed() || !list->CanModifyCurrent()) return false;
    return OpenWindowScriptWithArg(script, window) != nullptr;
}
