// User Defined Keys: the function of each of the eight user defined keys,
// chosen level by level from the console's function tree (category,
// function, item), each level a popup filled with the tree's own texts, empty
// and disabled where the level above has nothing to choose.  Each level's
// popups keep the room of its widest text anywhere in the tree, so the
// dialog has one size whatever the keys hold.  The dialog starts from the
// keys' stored assignments; OK writes the keys the user changed as their
// user parameters (so the keys, the Console menu and an online console
// follow), Cancel leaves everything as it was.
#pragma once

#include <cstdint>

#include "console/task/userbtn/UserBtnHandlers.h"
#include "host/ui/window/LFrameDialog.h"

class CDlgUserKeys : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 187;
    static constexpr int kLevels = 3;
    // Key k's (0-7) popup of level l (0-2) has tag kFirstPopupTag + 10 * k + l;
    // its name text kFirstNameTag + k.
    static constexpr int kFirstPopupTag = 1200, kFirstNameTag = 1300;
    static constexpr int PopupTag(int key, int level) { return kFirstPopupTag + 10 * key + level; }

    CDlgUserKeys();
    bool OnInitDialog() override;
    void OnOK() override;
    // A popup's choice (or its list opened): the levels below it follow.
    LMsgResult OnCmdMsg(LCmdMessage& message) override;

    LDialogItemComboBox& Popup(int key, int level) { return mPopups[key][level]; }
    // The values key k would get on OK.
    const int (&GetChoice(int key) const)[kLevels] { return mChoice[key]; }

private:
    // Gives every popup of a level the width of the level's widest text.
    void KeepLevelWidths();
    // Refills the popups of key k from `level` on after the values above it.
    // With reset the levels from `level` on take their first entries.
    void Fill(int key, int level, bool reset);
    void OnPopup(int key, int level);

    LDialogItemComboBox mPopups[kUserButtons][kLevels];
    int mChoice[kUserButtons][kLevels] = {};
    bool mChanged[kUserButtons] = {};
};
