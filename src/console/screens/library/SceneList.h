// The scene memory lists: the list cursor whose current row and the scene
// manager's selected scene follow each other, its rows (number, name, date,
// LOCK and FILT boxes; the current scene in its own colour), the form with
// the recall-filter marks and the personal-mixer memory column, the
// one-entry clipboard of SCENE LIST EDIT, and the function-key actions that
// work on the list of the key's window.
#pragma once

#include <cstdint>
#include <memory>

#include "console/data/library/TargetScene.h"
#include "console/kit/library/LibList.h"

class CLibRawData;

class CLCDCrsSceneListBase : public CLCDCrsLibListBase, public CTargetSceneListener {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kRowGap = 1;
    // The top row the last scene list had when it went (the next one starts there).
    static int16_t sSceneListTop;

    // The scroll list's fields, then the visible rows.
    CLCDCrsSceneListBase(CDataStream& stream, CHMIPane* parent);
    // Ends a preview, drops the clipboard and keeps the top row.
    ~CLCDCrsSceneListBase() override;

    void ReadRest(CDataStream& stream) override;
    // The row's frame and colours, then its texts.
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void DrawItemText(CHMIGraphPort& port, int n) override;
    // A press on a row selects its scene (the cursor stays unfocused); a
    // drag does nothing.
    bool OnPress(int button, CHMIPoint point) override;
    bool OnPressAgain(int /*button*/, CHMIPoint /*point*/) override { return false; }
    bool IsCurrentLocked() override;
    bool IsPreviewing() override;
    // The dial's steps move the row, then the row's scene is selected.
    void OnPeriodical() override;
    void OnSelectedNumberChanged() override;
    void OnSceneEntryChanged(int number) override;

    // The current row: a scene number, or -1 (nothing selected).
    int GetCurrentRow() const { return mList.GetCurrent(); }
    int GetVisibleRows() const { return mRows; }

    // The clipboard: entry n's raw bytes when it is used (the result shown);
    // a failed read leaves no clipboard.  True when the clipboard holds n.
    bool CopyToClipboard(int n);
    bool HasClipboard() const { return mClipboard != nullptr; }
    // The clipboard written over entry n, or inserted before it (the later
    // entries move up): 1 once the command started, -3 without a clipboard.
    int PasteFromClipboard(int n);
    int InsertFromClipboard(int n);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int rows)
    {
        CLCDPaneScrollListV::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(rows));
    }

protected:
    // The row's fill and lines; leaves the text colour set.
    virtual void DrawRowFrame(CHMIGraphPort& port, int n, const CHMIRect& rect);
    // The F-key bar is rebuilt when the list's window is the active one.
    void RequestFKeyUpdate();

    std::unique_ptr<CLibRawData> mClipboard;
    int mRows = 16;
};

// With the nine recall-filter group marks (dimmed while the scene's filter
// is off) and the personal-mixer memory column.
class CLCDCrsSceneList : public CLCDCrsSceneListBase {
public:
    using CLCDCrsSceneListBase::CLCDCrsSceneListBase;
    void DrawItemText(CHMIGraphPort& port, int n) override;

protected:
    void DrawRowFrame(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
};

// The scene list of a window (by its pane id), or null.
CLCDCrsSceneListBase* FindSceneList(CHMIPane* window);

// The key actions.  The editing keys work on the current row of the list of
// the key's window; RECALL and STORE pass the key's window on (closed after
// a recall or store) when the key's user value is not 0.
bool SceneNameEditKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneCopyKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneCutKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool ScenePasteKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneInsertKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneClearKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneLockKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneRecallKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneStoreKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneUndoRecallKeyAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneParamEditKeyAction(int32_t user, CHMIFKeyCmdr* key);
