// The scene popups that edit a scene's 16-character name: NAME EDIT renames
// the selected stored scene (opened from the scene list's NAME EDIT key),
// SCENE STORE names the scene about to be stored and chooses whether the
// personal mixers' current settings are stored with it into one of their
// memories (opened by the scene functions' store).  Also the popup that
// closes when its scene goes, the title pane, the memory-number formatter
// and the 16-bit variable control with its range that the memory boxes use.
#pragma once

#include <cstdint>

#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/hmi/control/UICtrlVar.h"
#include "console/hmi/control/UIValueFormatter.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/panes/NameEdit.h"

// A popup about the scene selected when it opened: it closes when the
// selection moves to an empty scene, or when its scene becomes empty (or
// every scene changed at once).
class CLCDWinPopupTargetScene : public CLCDWindowPopupX, public CTargetSceneListener {
public:
    CLCDWinPopupTargetScene(CDataStream& stream, CHMIPane* parent);
    void OnSelectedNumberChanged() override;
    void OnSceneEntryChanged(int number) override;

    int GetNumber() const { return mNumber; }

private:
    int mNumber;
};

// "SCENE 005 NAME" for the selected scene, centred at the pane's position.
class CLCDPaneSceneNameEditInfo : public CHMIPane, public CTargetSceneListener {
public:
    using CHMIPane::CHMIPane;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnSelectedNumberChanged() override { CHMIPane::Invalidate(); }
};

// NAME EDIT's edit: the name of the scene selected at opening, renamed
// through the scene list of the window that opened the popup (without that
// list the edit stays blank and OK renames nothing).  A change of that
// scene's entry elsewhere loads the name again.
class CLCDCrsSceneNameEdit : public CLCDCrsNameEditGen, public CTargetSceneListener {
public:
    CLCDCrsSceneNameEdit(CDataStream& stream, CHMIPane* parent);
    void LoadName(char* buffer, int length) override;
    void OnSceneEntryChanged(int number) override;

    CHMIPane* GetList() const { return mList; }
    int GetNumber() const { return mNumber; }

protected:
    CHMIPane* mList;
    int mNumber;
};

// SCENE STORE's edit: proposes the current scene's name (or "SCENE") and
// follows the selection, so that the store goes to the scene selected when
// STORE is pressed.
class CLCDCrsSceneStoreNameEdit : public CLCDCrsSceneNameEdit {
public:
    using CLCDCrsSceneNameEdit::CLCDCrsSceneNameEdit;
    void LoadName(char* buffer, int length) override;
    void OnSelectedNumberChanged() override { mNumber = GetSelectedSceneNumber(); }
    void OnSceneEntryChanged(int /*number*/) override {}
};

// A personal-mixer memory number: 0 and below "---", 1..99 "%02d", then "%03d".
class CUIValueFormatter000M : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "000"); }
};
CUIValueFormatter000M& MemoryNumberFormatter();

// A control on a 16-bit variable with the range from the script (signed
// 16-bit minimum and maximum after the variable), set without notification.
class CUICtrlVarShortRange : public CUICtrlVarShort {
public:
    CUICtrlVarShortRange(CDataStream& stream, CHMICtrlHolder* holder);
    static void WriteScript(CHMIScriptWriter& w, int16_t* variable, int min, int max)
    {
        CUICtrlVarShort::WriteScript(w, variable);
        w.I16(static_cast<int16_t>(min)).I16(static_cast<int16_t>(max));
    }
};

// The store options SCENE STORE binds and passes to the store.
SSceneLinkOptions& SceneStoreOptions();
// Item of SCENE STORE run while it is built: the options start as the
// current scene was stored (its memory link and number; none without a
// current scene or for a number above 16).
CHMIPane* PrepareStoreOptions(CDataStream& stream, CHMIPane* parent);
struct StoreOptionsItem {
    static constexpr HMIItemProc* kItem = &PrepareStoreOptions;
    static void WriteScript(CHMIScriptWriter& w, const SSceneLinkOptions* options) { w.Ref(options); }
};

// The keys: NAME EDIT's OK renames when the name differs, then closes;
// SCENE STORE's STORE stores under the edited name with the options (user
// value: the options), its MEMORY LIST opens the personal-mixer memory list.
bool SceneNameOkAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneStorePopupStoreAction(int32_t user, CHMIFKeyCmdr* key);
bool SceneStoreMemoryListAction(int32_t user, CHMIFKeyCmdr* key);

const CHMIScript& SceneNameEditPopup();
const CHMIScript& SceneStorePopup();
// SCENE STORE, open at most once, for the selected scene over `window`.
CHMIUniWindow& SceneStoreWindow();
bool OpenSceneStorePopup(CHMIPane* window);
