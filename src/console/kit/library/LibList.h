// The library list every library popup shows: preset entries first, then
// the user entries, each row with its letter and number, name and status;
// the recall, preview, store, clear and lock flows with their permission
// checks and questions (store, clear and lock run as library commands with
// their progress popup); the function key that shows the current row's
// state and the key actions that drive the list.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/Periodical.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/LibRecallFilter.h"
#include "console/widgets/ui/UICtrlLock.h"

// Hears the entry and preview changes of a library (n: the entry, -1 all).
class CLibStateReceiver {
public:
    virtual ~CLibStateReceiver() = default;
    virtual void OnEntryChanged(int /*n*/) {}
    virtual void OnPreviewChanged(int /*n*/) {}
};

// Passes one manager's changes on to a receiver while it lives.
class CLibStateNotifier : public CLibManagerListener {
public:
    CLibStateNotifier(CLibManagerServer* manager, CLibStateReceiver* receiver)
        : CLibManagerListener(manager), mReceiver(receiver)
    {
    }
    void OnEntryChanged(int n) override { mReceiver->OnEntryChanged(n); }
    void OnPreviewChanged(int n) override { mReceiver->OnPreviewChanged(n); }

private:
    CLibStateReceiver* mReceiver;
};

// The user locks of the library screens: recall (and preview) on user
// parameter 0x1800090C, store, name edit, clear and lock on 0x1800080C.
CUICtrlLockUser& GetLibRecallLock();
CUICtrlLockUser& GetLibStoreLock();
// The confirmation preferences: ask before a recall, before a store.
bool IsLibRecallConfirmOn();
bool IsLibStoreConfirmOn();

// The top of a library row's texts, from the row's top.
inline constexpr int kLibRowTextY = 4;

// The list cursor of the library screens: rows 20 apart; the value dial's
// steps are gathered and applied every 100 ms; cursor up and down with Shift
// move half a page.
class CLCDCrsLibListBase : public CLCDCrsScrollListV, public CHMIPeriodical {
public:
    CLCDCrsLibListBase(CDataStream& stream, CHMIPane* parent);

    bool OnKeyEvent(int code) override;
    bool OnValueStep(int step, int flag) override;
    virtual bool IsCurrentLocked() { return false; }
    virtual bool IsPreviewing() { return false; }
    void OnPeriodical() override;

    int GetPendingSteps() const { return mPendingSteps; }

protected:
    int32_t mPendingSteps = 0;
};

class CLCDCrsLibList : public CLCDCrsLibListBase, public CLibStateReceiver {
public:
    // The text colour of empty rows (and rows that cannot be recalled).
    static constexpr int kEmptyRowColor = 5;

    // The scroll list's fields, then the visible rows, the recall filter,
    // the library manager and the position store.
    CLCDCrsLibList(CDataStream& stream, CHMIPane* parent);
    // A preview started here ends, restoring the target.
    ~CLCDCrsLibList() override;

    void ReadRest(CDataStream& stream) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void DrawItemText(CHMIGraphPort& port, int n) override;
    void OnScrollChanged() override;
    bool IsCurrentLocked() override { return IsRowLocked(mList.GetCurrent()); }
    // The row previewed last is still being previewed.
    bool IsPreviewing() override;
    void OnEntryChanged(int n) override;
    void OnPreviewChanged(int n) override;

    // The flows the keys start; each answers whether something happened.
    virtual bool RequestRecall(const uint32_t* mask);
    virtual bool RequestStore(const CHMIScript* popup);
    virtual bool RequestClear();
    // PREVIEW: starting one is refused under the recall lock; ending one
    // always works.
    virtual bool RequestPreview(const uint32_t* mask);
    virtual bool ToggleLock();
    virtual bool IsCurrentUsed() { return IsRowUsed(mList.GetCurrent()); }
    // The operations themselves: library result codes (store and clear
    // start their command and answer 0; the command shows its refusal).
    virtual int ExecRecall(const uint32_t* mask);
    virtual int ExecStore(const char* name);
    virtual int ExecClear();
    // Ends the preview of the current row's library, or starts the current
    // row's (its refusal is not shown).
    virtual void TogglePreview(const uint32_t* mask);
    // The two target words handed to the manager's store and recall.
    virtual int GetTargetKind() { return 0; }
    virtual int GetTargetIndex() { return 0; }
    virtual CLibManager* GetLibManager() { return mManager; }

    // The manager and entry number of a row (presets first).
    CLibManager* ResolveRow(int row, int* entry);
    // The entry number of a row within its own library.
    int GetEntryNumber(int row) { return row < mPresetCount ? row : row - mPresetCount; }
    bool IsPresetRow(int row);
    bool IsRowUsed(int row);
    bool IsRowLocked(int row);
    // The name trimmed ("NO DATA" for an empty entry); length: the name length.
    bool GetRowName(int row, char* buffer, int* length = nullptr);
    // The entry's name when used, else the library's name for a new entry.
    bool GetRowStoreName(int row, char* buffer);
    int GetNameLength(int row);
    // "<prefix> U005?": the current row's letter and entry number.
    virtual void FormatRowQuestion(const char* prefix, char* out, int size);
    // The store and name-edit guard: a preset row silently, the store lock
    // and a locked entry with their messages.
    bool CanModifyCurrent();
    int GetPresetCount() const { return mPresetCount; }
    CLibRecallFilter* GetRecallFilter() const { return mRecallFilter; }
    // The window asks its F-key bar again when it is the active one.
    void RequestFKeyUpdate();
    // Ends the preview of the row previewed last (restoring the target).
    void EndListPreview();
    int GetPreviewRow() const { return mPreviewRow; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int rows, CLibRecallFilter* filter,
                            CLibManager* manager, SHMIScrollPosition* store)
    {
        CLCDPaneScrollListV::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(rows)).Ref(filter).Ref(manager).Ref(store);
    }

protected:
    // Sets the filter from the mask word (an enabled filter only).
    void ApplyRecallMask(const uint32_t* mask);
    // The row's background, and its text colour: preset rows and empty rows
    // have their own unless current.
    void DrawRowBackground(CHMIGraphPort& port, int n, const CHMIRect& rect);
    // The status column: "PRESET" or "LOCK" in a box.
    void DrawRowStatus(CHMIGraphPort& port, int n, const CHMIRect& rect);
    // Asks the question over the list's window; OK runs `onOK` with `user`.
    bool Ask(const char* question, const char* button, int (*onOK)(intptr_t, CHMIFKeyCmdr*), intptr_t user);
    // A recall at once: the result shown, the window closed on success.
    bool RecallNow(const uint32_t* mask);
    // A caution with an OK key over the list's window.
    void Caution(const char* text);
    void ErrorBox(const char* text);

    CLibRecallFilter* mRecallFilter = nullptr;
    std::unique_ptr<CLibStateNotifier> mNotifier;
    std::unique_ptr<CLibStateNotifier> mPresetNotifier;
    int mNameX = 9;
    int mPresetCount = 0;
    int mPreviewRow = -1;
    // The manager of mPreviewRow (kept: a derived list's choice of manager
    // is gone by the time the list's own destructor ends the preview).
    CLibManager* mPreviewManager = nullptr;
    CLibManager* mManager = nullptr;
    int mRows = 8;
};

// The list of a window (by its pane id), or null.
CLCDCrsLibList* FindLibList(CHMIPane* window);
// The same for every list on the library list cursor (the scene lists too).
CLCDCrsLibListBase* FindLibListBase(CHMIPane* window);

// A key of a library popup.  Entry: the plain key's, then a mode byte: 2 the
// key shows whether the current entry is locked, 3 whether it is previewed;
// any other mode is a plain key.
class CLCDFKeyLibList : public CLCDFKeyCmdr {
public:
    explicit CLCDFKeyLibList(CDataStream& stream);
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    // 0 plain, 1 on, 2 off.
    virtual int GetState();
    int GetMode() const { return mMode; }

    static void WriteScript(CHMIScriptWriter& w, int key, const char* label, HMIFKeyAction* action, int32_t user,
                            int mode)
    {
        CLCDFKeyCmdr::WriteScript(w, key, label, action, user);
        w.U8(static_cast<uint8_t>(mode));
    }

private:
    uint8_t mMode = 0;
};

// The OK of the recall and clear questions: the question closes, then the
// list of the window it was asked over recalls (argument: the mask) or
// clears; a recall that worked closes that window.
int LibRecallConfirmed(intptr_t mask, CHMIFKeyCmdr* key);
int LibClearConfirmed(intptr_t user, CHMIFKeyCmdr* key);

// The key actions on the list of the key's window (nothing without one);
// a mask is the registered address of a 32-bit mask word, 0 for none.
bool LibRecallKeyAction(int32_t mask, CHMIFKeyCmdr* key);
bool LibPreviewKeyAction(int32_t mask, CHMIFKeyCmdr* key);
// STORE through the list's store flow (user value: the store popup's script).
bool LibRequestStoreKeyAction(int32_t popup, CHMIFKeyCmdr* key);
bool LibClearKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool LibLockKeyAction(int32_t user, CHMIFKeyCmdr* key);
// User value: the store popup's script (HMIScriptUserValue), or 0.
bool LibStorePopupKeyAction(int32_t popup, CHMIFKeyCmdr* key);
// User value: the name-edit popup's script.
bool LibNameEditKeyAction(int32_t popup, CHMIFKeyCmdr* key);
