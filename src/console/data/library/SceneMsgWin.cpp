/*
 * Lets the panel's scene keys and the scene user buttons answer an open scene question, and routes
 * those keys to gSceneCtrl otherwise. Each script builds the same popup, with a key callback for
 * store or recall questions and none for plain messages. A callback presses the box's OK key when
 * the key means the same action as the question, and swallows certain other scene keys so that
 * they start nothing new behind it. The scene a question is about travels in the popup's
 * mUserData.
 */
#include "console/data/library/SceneMsgWin.h"

#include <memory>

#include "console/data/library/SceneManager.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/UserPrm.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

// The user parameters of user button u: its function, scene sub-function
// and scene number.
constexpr int kUserBtnFunction = 0x10, kUserBtnSceneSub = 0x11, kUserBtnSceneNumber = 0x12;
constexpr int kUserBtnFunctionScene = 1;
constexpr int kUserBtnShiftOffset = 8;  // SHIFT + button u reads button u + 8
// Scene sub-functions a message window answers.
enum : int {
    // Values come from the user parameters, so they must not be renumbered; any value not listed
    // falls to the default branches.
    kSceneSubSelectPrev = 0,
    kSceneSubSelectNext = 1,
    kSceneSubRecallNumber = 2,
    kSceneSubStoreCurrent = 3,  // the store question takes it without acting
    kSceneSubRecallCurrent = 6,
    kSceneSubStore = 7,
};
constexpr int kMsgOkFKey = 7;

// Without a key procedure no callback is added, so this popup code does not answer scene keys for
// that script.
const CHMIScript BuildScript(HMIWindowKeyProc* keys)
{
    CHMIScriptBuilder b;
    b.Add<CLCDWinPopupSceneMsg>(HMIPt(-1, -1), HMISz(-1, 184), nullptr, nullptr);
    if (keys) b.Add<WindowKeyCallback>(keys);
    return b.Build();
}

int UserButtonValue(int group, int button)
{
    // The fallback 0 differs from kUserBtnFunctionScene, so without a user store no button counts
    // as a scene button.
    return gPrmUsrPrmRW ? gPrmUsrPrmRW->Get(UserPrmId(group, button)) : 0;
}

// The user button of a key of the user-button group with function "scene",
// or -1.
int SceneUserButton(int key)
{
    // The modifier bits are stripped for the group lookup, while SHIFT is read from the untouched
    // key: SHIFT with button 2 reads button 10.
    const int code = key & ~kUIKeyModifierFlags;
    if (CUIKeyManager::GetKeyGroup(code) != kUIKeyGroupUserButton) return -1;
    const int button = CUIKeyManager::GetKeyIndex(code) + ((key & kUIKeyShiftFlag) ? kUserBtnShiftOffset : 0);
    return UserButtonValue(kUserBtnFunction, button) == kUserBtnFunctionScene ? button : -1;
}

// Presses the message's OK key; the key is taken either way.
bool Confirm()
{
    if (gHMIFKeyManager) gHMIFKeyManager->PressKey(kMsgOkFKey);
    return true;
}

int MessageScene(CHMIWindow* window)
{
    // The cast gives null for a null window or another window type, and -1 then stands for no
    // scene.
    const auto* box = dynamic_cast<const CLCDWindowPopupMsg*>(window);
    return box ? static_cast<int>(box->mUserData) : -1;
}

std::unique_ptr<CUIActionKeyHandler> sSceneKeys[4];

}  // namespace

const CHMIScript& SceneMsgScript()
{
    // Built on first use and kept, because message requests hold the script by pointer.
    static const CHMIScript script = BuildScript(nullptr);
    return script;
}

const CHMIScript& SceneStoreMsgScript()
{
    static const CHMIScript script = BuildScript(&SceneStoreMsgKeys);
    return script;
}

const CHMIScript& SceneRecallMsgScript()
{
    static const CHMIScript script = BuildScript(&SceneRecallMsgKeys);
    return script;
}

// A user button confirms only if it would lead to the scene in question; otherwise it falls
// through to the plain key test.
bool SceneRecallMsgKeys(CHMIWindow* window, int key)
{
    if (const int button = SceneUserButton(key); button >= 0) {
        const int n = MessageScene(window);
        const int s = GetSelectedSceneNumber();
        bool matched = false;
        switch (UserButtonValue(kUserBtnSceneSub, button)) {
        // For a question about scene 12, "previous" matches while 13 is selected, and "next" below
        // matches while 11 is selected.
        case kSceneSubSelectPrev: matched = s == n + 1; break;
        case kSceneSubSelectNext: matched = n == s + 1; break;
        case kSceneSubRecallNumber: matched = n == UserButtonValue(kUserBtnSceneNumber, button); break;
        case kSceneSubRecallCurrent: matched = n == s; break;
        // Taken without acting, so a store cannot begin while a recall is being asked about.
        case kSceneSubStore: return true;
        default: break;
        }
        if (matched) return Confirm();
    }
    switch (key & ~kUIKeyModifierFlags) {
    case kUIKeySceneRecall: return Confirm();
    case kUIKeySceneStore: return true;
    default: return false;
    }
}

// The scene is not compared here: a store button confirms whatever scene is asked about, and the
// select and recall buttons are swallowed.
bool SceneStoreMsgKeys(CHMIWindow* /*window*/, int key)
{
    if (const int button = SceneUserButton(key); button >= 0) {
        switch (UserButtonValue(kUserBtnSceneSub, button)) {
        case kSceneSubSelectPrev:
        case kSceneSubSelectNext:
        case kSceneSubRecallNumber:
        case kSceneSubStoreCurrent:
        case kSceneSubRecallCurrent: return true;
        case kSceneSubStore: return Confirm();
        default: break;
        }
    }
    switch (key & ~kUIKeyModifierFlags) {
    case kUIKeySceneRecall: return true;
    case kUIKeySceneStore: return Confirm();
    default: return false;
    }
}

// Recall and store pass no window, so a successful recall from the panel closes no screen.
bool SceneKeyAction(int code)
{
    switch (code) {
    case kUIKeyScenePrev: return gSceneCtrl.SelectPrevScene();
    case kUIKeySceneNext: return gSceneCtrl.SelectNextScene();
    case kUIKeySceneRecall: return gSceneCtrl.RecallCurrentScene(nullptr);
    case kUIKeySceneStore: return gSceneCtrl.StoreCurrentScene(nullptr);
    default: return false;
    }
}

void CreateSceneKeyHandlers()
{
    const int codes[] = {kUIKeyScenePrev, kUIKeySceneNext, kUIKeySceneRecall, kUIKeySceneStore};
    // A slot already filled is kept, so calling this twice does not register a key twice.
    for (int i = 0; i < 4; ++i)
        if (!sSceneKeys[i]) sSceneKeys[i] = std::make_unique<CUIActionKeyHandler>(codes[i], &SceneKeyAction);
}

void DestroySceneKeyHandlers()
{
    // Empties the slots as well, which lets CreateSceneKeyHandlers build them again later.
    for (auto& handler : sSceneKeys) handler.reset();
}
