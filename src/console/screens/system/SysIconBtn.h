// Two small panes of the SYSTEM screen: a clickable icon that runs an action
// (the emblem, and the row of icons that stand for the eight F-keys), and an
// invisible key handler that gives one key a meaning while one control has
// the focus.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDPaneVImg.h"

class CHMICursor;
struct CHMIBitmap;

// The system icons: 0 the emblem, 2..9 the F-keys' icons (F1 .. F8).
inline constexpr int kSystemIconCount = 11;
inline constexpr int kSystemIconSize = 64;  // each icon is 64 x 64
// The strip of the eleven icons, one above the other.
const CHMIBitmap* GetSystemIconStrip();

// An action of an icon or key handler: what it answers is whether it acted.
using SysPaneAction = bool();

// Shows icon `icon` of the strip whatever its control holds; a click runs
// the action.  Fields: position, the control (one nothing else reads), the
// icon number (one byte), the action (0: none).
class CLCDPaneSystemIconBtn : public CLCDPaneVImgBtn {
public:
    CLCDPaneSystemIconBtn(CDataStream& stream, CHMIPane* parent);
    int GetImageIndex() override { return mIcon; }
    // The action's answer; false without an action.
    bool Push() override { return mAction ? mAction() : false; }

    int GetIcon() const { return mIcon; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int icon,
                            SysPaneAction* action)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.U8(static_cast<uint8_t>(icon));
        if (action)
            w.Function(action);
        else
            w.Word(0);
    }

private:
    uint8_t mIcon = 0;
    SysPaneAction* mAction = nullptr;
};

// Joins its window's key handlers; takes its key only while the cursor
// built just before it is its group's current cursor, and answers with the
// action.  Fields: position, then the key code (int16) and the action.
class CLCDPaneKeyHandler : public CHMIPane, public CHMIKeyHandler {
public:
    CLCDPaneKeyHandler(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    bool OnKeyDown(int code) override;

    CHMICursor* GetWatchedCursor() const { return mCursor; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int key, SysPaneAction* action)
    {
        w.Point(position).I16(static_cast<int16_t>(key));
        w.Function(action);
    }

private:
    CHMICursor* mCursor = nullptr;
    int16_t mKey = 0;
    SysPaneAction* mAction = nullptr;
};

// A press of F-key i (key code i) on the key manager; true.
bool PostSystemKey0();
bool PostSystemKey1();
bool PostSystemKey2();
bool PostSystemKey3();
bool PostSystemKey4();
bool PostSystemKey5();
bool PostSystemKey6();
bool PostSystemKey7();
// PostSystemKey0 .. PostSystemKey7 by key number.
SysPaneAction* PostSystemKeyAction(int key);
