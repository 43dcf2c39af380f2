/*
 * Turns panel key codes into open screens. Each screen key handler links itself into one shared
 * list when constructed and unlinks itself when destroyed. The key manager offers a code to the
 * LCD window group first and walks that list only if the group does not take it. The manager and
 * the two home-screen handlers are created and destroyed together.
 */
#include "surface/UIKeyManager.h"

#include "hmi/window/LCDWindow.h"
#include "hmi/frame/LCDScreen.h"
#include "platform/pane/LKeyManager.h"

namespace {

CObjAnchor<CUIScrKeyHandler> gScrKeyHandlers;
CUIKeyManager* gUIKeyManager = nullptr;

const CHMIScript& ScreenScript(const char* title)
{
    // Scripts live for the run; one per title.
    CHMIScriptBuilder b;
    b.Add<CLCDScreen>(title, nullptr);
    return *new CHMIScript(b.Build());
}

const CHMIScript& ChannelDisplayScript()
{
    // The static makes the script once, so creating the handlers again after a destroy reuses it.
    static const CHMIScript& s = ScreenScript("CH VIEW");
    return s;
}

const CHMIScript& MeterScreenScript()
{
    static const CHMIScript& s = ScreenScript("METER");
    return s;
}

CUIScrKeyHandler* gHomeHandlers[2] = {};

}  // namespace

CUIScrKeyHandler::CUIScrKeyHandler(int code, const CHMIScript* script) : mCode(code), mScript(script)
{
    gScrKeyHandlers.AddTail(this);
}

CUIScrKeyHandler::~CUIScrKeyHandler() { gScrKeyHandlers.Remove(this); }

bool CUIScrKeyHandler::OnKeyDown(int code)
{
    if (code != mCode) return false;
    OpenLCDScreen(GetScreenScript());
    return true;
}

CUIKeyManager::CUIKeyManager() = default;

CUIKeyManager::~CUIKeyManager() = default;

void CUIKeyManager::OnKeyDown(int code)
{
    if (CLCDWindowGroup* group = GetLCDWindowGroup())
        if (group->RouteKey(code)) return;
    // The first handler to take the code ends the walk, so a later one with the same code is not
    // reached.
    for (CUIScrKeyHandler* h = gScrKeyHandlers.GetFirst(); h; h = gScrKeyHandlers.GetNext())
        if (h->OnKeyDown(code)) return;
}

bool CUIKeyManager::IsShiftDown()
{
    LKeyManager* keys = KeyManager();
    return keys && keys->IsShiftDown();
}

bool CUIKeyManager::IsControlDown()
{
    LKeyManager* keys = KeyManager();
    return keys && keys->IsControlDown();
}

void CUIKeyManager::UpdateModifiers()
{
    // Saved before the overwrite, since NotifyModifiers needs the previous flags. With both keys
    // held the new value is 0x3000.
    const int old = mModifiers;
    mModifiers = uint16_t((IsShiftDown() ? kHMIKeyShiftMask : 0) | (IsControlDown() ? kControlFlag : 0));
    NotifyModifiers(old);
}

CUIKeyManager* CreateUIKeyManager()
{
    if (!gUIKeyManager) {
        gUIKeyManager = new CUIKeyManager;
        gHomeHandlers[0] = new CUIScrKeyHandler(kKeyHomeChannel, &ChannelDisplayScript());
        gHomeHandlers[1] = new CUIScrKeyHandler(kKeyHomeMeter, &MeterScreenScript());
    }
    return gUIKeyManager;
}

void DestroyUIKeyManager()
{
    for (CUIScrKeyHandler*& h : gHomeHandlers) {
        delete h;
        h = nullptr;
    }
    // Done before the delete, so that the current key manager does not point at a destroyed
    // object.
    if (gHMIKeyManager == gUIKeyManager) SetCurrentKeyManager(nullptr);
    delete gUIKeyManager;
    gUIKeyManager = nullptr;
}
