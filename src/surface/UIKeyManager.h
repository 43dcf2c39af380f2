// The console's key manager and its screen key handlers, as the HMI task
// needs them.
#pragma once

#include "hmi/core/ObjList.h"
#include "hmi/input/HMIKey.h"
#include "hmi/script/HMIScript.h"
#include "hmi/window/LCDWindow.h"

// A panel key that opens a screen.
class CUIScrKeyHandler : public CObjLinker<CUIScrKeyHandler> {
public:
    CUIScrKeyHandler(int code, const CHMIScript* script);
    virtual ~CUIScrKeyHandler();
    CUIScrKeyHandler(const CUIScrKeyHandler&) = delete;
    CUIScrKeyHandler& operator=(const CUIScrKeyHandler&) = delete;

    virtual const CHMIScript* GetScreenScript() const { return mScript; }
    // Opens the screen when the code is this handler's.
    virtual bool OnKeyDown(int code);

    int GetCode() const { return mCode; }

private:
    int mCode;
    const CHMIScript* mScript;
};

// A panel key that opens the tab of its screen family shown last.
class CUITabScrKeyHandler : public CUIScrKeyHandler, public CLCDTabScreenMemorizer {
public:
    CUITabScrKeyHandler(int code, const CHMIScript* const (&tabs)[8])
        : CUIScrKeyHandler(code, nullptr), CLCDTabScreenMemorizer(tabs)
    {
    }
    // The current tab; an index set out of range by SetTabIndexItem opens nothing.
    const CHMIScript* GetScreenScript() const override { return GetTabScript(-1); }
};

// stand-in: the panel's key tables, the modifier keys' own handling, the
// modifier flags in the dispatched codes and the handlers of every panel key
// are not built.  A key goes to the LCD window group first, then
// to the screen key handlers; the channel display (0x101) and the meter
// screen (0x100) are plain screens with their titles until their screens
// are built.
class CUIKeyManager : public CHMIKeyManager {
public:
    // The modifier flag of the Control key (Shift's is kHMIKeyShiftMask).
    static constexpr int kControlFlag = 0x2000;

    CUIKeyManager();
    ~CUIKeyManager() override;
    int MakeKeyCode(int group, int index) const override { return (group << 7) | index; }
    void OnKeyDown(int code) override;
    // The host keyboard's Shift and Control keys.
    bool IsShiftDown() override;
    virtual bool IsControlDown();
    // The modifier flags follow the computer keyboard: 0x1000 while Shift is
    // held, 0x2000 while Control is (run before every key event).
    void UpdateModifiers();
};

// Start-up: the key manager with the two home-screen handlers; null outside.
CUIKeyManager* CreateUIKeyManager();
void DestroyUIKeyManager();
