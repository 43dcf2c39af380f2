// The user-button manager: one handler per button (0 to 7), built from the
// button's three user parameters through the function tree, rebuilt after
// every change of any user parameter.  Key presses of the user-button group
// reach it through the UI manager; SHIFT makes every button unhandled and,
// pressed while a button is held, releases it.  Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/runtime/DataTree.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/task/userbtn/UserBtnHandlers.h"

// One line of a level's list when a user button is assigned: the text the
// function tree shows and the value stored for it.
struct SUserBtnChoice {
    std::string text;
    int value;
};

// A user-parameter listener told of every change of any user parameter.
class CPrmListenerUserEvery : public CPrmListenerUser {
public:
    void AttachTo(CPrmNotifier* notifier) override { AttachToAnchor(notifier); }
    // Every flush of a change is a change.
    bool RefreshCache() override { return true; }
};

class CUIUserBtnManager : public CPrmListenerUserEvery, public CUIShiftKeyListener, public CUIUserButtonKeys {
public:
    CUIUserBtnManager() = default;
    ~CUIUserBtnManager() override;

    // Reads the tree, builds the handlers, then listens to the user parameters.
    void Start();
    // Deletes the handlers.
    void ReleaseAll();
    void Rebuild();

    bool OnKeyDown(int index);
    bool OnKeyUp(int index);
    bool OnUserButtonKey(int index, bool down) override { return down ? OnKeyDown(index) : OnKeyUp(index); }
    void OnShiftChanged() override;
    void OnChange() override { Rebuild(); }

    bool IsPressed(int button) const { return button >= 0 && button < 32 && ((mPressed >> button) & 1); }
    uint32_t GetPressedMask() const { return mPressed; }
    CUIUserBtnHandler* GetHandler(int button) const
    {
        return button >= 0 && button < kUserButtons ? mHandlers[button] : nullptr;
    }
    CDataTree& GetTree() { return mRoot; }

    // The function button b has now as the tree names it, its levels' texts
    // joined by spaces ("SCENE NEXT RECALL", "MUTE GROUP 2"); empty for NONE,
    // for a choice the tree does not have and before Start.
    std::string GetFunctionName(int button);

    // The list of level `level` (0 category, 1 function, 2 item) under the
    // values of the levels above it (levels[0] .. levels[level - 1]), in the
    // tree's display order; empty where that level has nothing to choose
    // (NONE, a function without items, a choice the tree does not have) and
    // before Start.
    std::vector<SUserBtnChoice> GetChoices(int level, const int (&levels)[3]);
    // Button b's three stored values (zeros for a button outside 0 to 7).
    static void GetAssignment(int button, int (&levels)[3]);
    // Writes them as the button's three user parameters through the
    // program's user store (sent to a console while online); the handlers
    // are rebuilt when the change is told.  False when a value was refused.
    static bool SetAssignment(int button, const int (&levels)[3]);

    // The handler for a stored choice: the tree's answer, else NONE.
    CUIUserBtnHandler* FindHandler(int level1, int level2, int level3);

private:
    CDataTree mRoot;
    CUIUserBtnHandler* mHandlers[kUserButtons] = {};
    uint32_t mPressed = 0;
    bool mTreeRead = false;
    // From Start on, the manager takes the user-button keys.
    std::optional<HookInstaller<CUIUserButtonKeys*>> mKeysHook;
};

// Null outside CreateUIUserBtnManager .. DestroyUIUserBtnManager.
extern CUIUserBtnManager* gUIUserBtnManager;
void CreateUIUserBtnManager();
void DestroyUIUserBtnManager();
