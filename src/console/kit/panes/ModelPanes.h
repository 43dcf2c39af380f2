// The connected console model's name and picture, for the screens that show
// the console beside what it talks to (personal mixers, the patchbay).  Both
// redraw when the model information changes.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/params/system/ModelInfo.h"

// The model name centred in the pane (from the pen when the script's width
// is negative; at the top when its height is negative).  Fields: position,
// size, foreground colour, background colour (255: transparent).
// Both read their size themselves (as CHMIPaneRect does) to keep the script's
// own numbers: a negative size reaches to the parent's edge and leaves the
// pane's size no longer telling whether to centre.
class CLCDPaneModelName : public CHMIPane, public CModelInfoListener {
public:
    CLCDPaneModelName(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnModelInfoChanged() override { CHMIPane::Invalidate(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int fore, int back)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(fore)).U8(static_cast<uint8_t>(back));
    }

private:
    CHMIPoint mScriptSize;
    uint8_t mFore = 34;
    uint8_t mBack = 0;
};

// The console's own picture centred in the pane (not moved in a direction
// whose script size is negative).  Fields: position, size, one byte kept for
// the script's sake.
class CLCDPaneModelIcon : public CHMIPane, public CModelInfoListener {
public:
    // The console's place in the unit picture table.
    static constexpr int kConsolePicture = 13;

    CLCDPaneModelIcon(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnModelInfoChanged() override { CHMIPane::Invalidate(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int spare = 0)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(spare));
    }

private:
    CHMIPoint mScriptSize;
    uint8_t mSpare = 0;
};

// The name of the model the software runs as.
const char* CurrentModelName();
