// The scene message popup: every scene question, caution and refusal opens
// in it under the scene message id (GetSceneMsgWinId), so at most one is
// open; it closes as soon as the selected scene changes.  The store and
// recall variants let the panel's scene keys and the user buttons answer
// the question.  Also the global handlers of the panel's four scene keys.
#pragma once

#include "console/data/library/TargetScene.h"
#include "console/widgets/message/LCDMsgWindow.h"

class CLCDWinPopupSceneMsg : public CLCDWindowPopupMsg, public CTargetSceneListener {
public:
    using CLCDWindowPopupMsg::CLCDWindowPopupMsg;
    void OnSelectedNumberChanged() override { RequestClose(); }
};

// The three scripts of the popup (no key callback, store keys, recall keys).
const CHMIScript& SceneMsgScript();
const CHMIScript& SceneStoreMsgScript();
const CHMIScript& SceneRecallMsgScript();

// Window key callbacks: true when the key was taken.  A key that answers the
// question presses the window's F-key 7 (its OK key).
bool SceneStoreMsgKeys(CHMIWindow* window, int key);
bool SceneRecallMsgKeys(CHMIWindow* window, int key);

// The action of the scene keys: previous, next, recall and store the
// selected scene; any other code answers false.
bool SceneKeyAction(int code);
// The four scene key handlers join the global key handlers for the run.
void CreateSceneKeyHandlers();
void DestroySceneKeyHandlers();
