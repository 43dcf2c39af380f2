// The body of the METER screen: the meter layer pane chooses the strips'
// layout by the console model (B for the 24-strip model with the 48
// channels, C and D for the 16-strip models), paints the coloured blocks
// behind them, shows the metering points and frames the block of strips on
// the panel's current fader layer in that layer's colour.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDTextField.h"

class CHMIScript;

// The model indexes with a layout (CModelConfig::GetMeterLayerKind).
enum : int { kMeterLayoutB = 2, kMeterLayoutC = 3, kMeterLayoutD = 4 };

// One frame drawn around a block: its rectangle and the colour behind it.
struct SMeterHighlight {
    CHMIRect rect;
    uint8_t eraseColor = 0;
};

class CLCDPaneMeterLayer : public CHMIPaneRect, public CUIPanelLayerListener, public CPrmListenerUser {
public:
    // Script: position and size (the whole client area); the pane reaches 2
    // pixels further on every side, its children stay where the script puts them.
    CLCDPaneMeterLayer(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    CHMIPoint GetClientOffset() const override { return CHMIPoint(kMargin, kMargin); }
    const CHMIScript* GetChildScript() const override;
    void OnLayerChanged() override;

    // Draws the current frames again (a strip's focus frame, erased when the
    // focus leaves it, paints over the frame beside it).
    void RedrawHighlight();

    int GetModelIndex() const { return mModelIndex; }
    const SMeterHighlight& GetHighlight(int n) const { return mHighlight[n & 1]; }

    using CHMIPane::Draw;

    static constexpr int kMargin = 2;

private:
    // Erases the frames drawn, then frames the current layer's block (in
    // the client's coordinates).
    void DrawHighlight(CHMIGraphPort& port);
    void DrawFrames(CHMIGraphPort& port);
    // The port on the pane, its origin at the client's corner.
    CHMIGraphPort& PrepareClientPort();

    int mModelIndex = 0;
    SMeterHighlight mHighlight[2];
};

// A zero-size pane whose draw script runs over its origin; its children
// (strips) draw on its colour.  Script: position, draw script, colour byte.
class CMeterPaneScriptWithBG : public CHMIPaneScript {
public:
    CMeterPaneScriptWithBG(CDataStream& stream, CHMIPane* parent);
    int GetBackColor() const override { return mBackColor; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const uint8_t* draw, int color)
    {
        CHMIPaneScript::WriteScript(w, position, draw);
        w.U8(static_cast<uint8_t>(color));
    }

private:
    uint8_t mBackColor = 0;
};

// The frame of layout B's MAIN and monitor strips: a colour box with a draw script.
class CLCDPaneMeterFrame : public CLCDPaneColorBoxScript {
public:
    using CLCDPaneColorBoxScript::CLCDPaneColorBoxScript;
};

// A metering point in two short lines on its colour (30 x 24).  Script:
// position, colour byte.
class CMeterPaneMPInfo : public CHMIPane, public CPrmListenerSys {
public:
    CMeterPaneMPInfo(CDataStream& stream, CHMIPane* parent, int prm);
    void DrawSelf(CHMIGraphPort& port) override;
    // The two lines of a value; false (both empty) for a value without them.
    virtual bool GetLines(int value, const char** first, const char** second) const = 0;

    using CHMIPane::Draw;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int color)
    {
        w.Point(position).U8(static_cast<uint8_t>(color));
    }

private:
    uint8_t mColor = 0;
    CLCDTextField mField;  // the second line reaches below the pane
};

// The channels' metering point: "PRE AMP", "PRE FD", "PST FD".
class CMeterPaneMPInfoCh : public CMeterPaneMPInfo {
public:
    CMeterPaneMPInfoCh(CDataStream& stream, CHMIPane* parent);
    bool GetLines(int value, const char** first, const char** second) const override;
};

// The buses' metering point: "PRE EQ", "PRE FD", "PST LIM".
class CMeterPaneMPInfoAux : public CMeterPaneMPInfo {
public:
    CMeterPaneMPInfoAux(CDataStream& stream, CHMIPane* parent);
    bool GetLines(int value, const char** first, const char** second) const override;
};

// The layouts of the model indexes 2, 3 and 4 (null for the others).
const CHMIScript* MeterLayoutScript(int modelIndex);
