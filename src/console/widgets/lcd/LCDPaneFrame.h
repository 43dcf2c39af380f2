// Frame panes: rectangles drawn by one of the LCD's frame painters, filled
// with their colour when their fill flag is set, holding children and a draw
// script; and the DSH box, a black-outlined box whose colour follows the
// context value of the panes around it.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"

class CLCDFrameDraw;

class CLCDPaneFrameScript : public CHMIPaneFrameScript {
public:
    // Pane fields, size, draw script; no painter and fill colour 0.
    CLCDPaneFrameScript(CDataStream& stream, CHMIPane* parent);

    // The painter over the local bounds (nothing without painter).
    void DrawFrame(CHMIGraphPort& port) override;
    // The fill colour.
    int GetBackColor() const override { return mFillColor; }

    CLCDFrameDraw* GetPainter() const { return mPainter; }
    int GetFillColor() const { return mFillColor; }

protected:
    CLCDPaneFrameScript(CDataStream& stream, CHMIPane* parent, CLCDFrameDraw* painter, int fillColor);

    CLCDFrameDraw* mPainter = nullptr;
    uint8_t mFillColor = 0;
};

// Blue sunken frames with one, two and four inner lines, and the blue Q-S frame: colour 0.
class CLCDPaneFrameBlueS : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameBlueS(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneFrameBlueSi2 : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameBlueSi2(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneFrameBlueSi4 : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameBlueSi4(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneFrameBlueQS : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameBlueQS(CDataStream& stream, CHMIPane* parent);
};
// Blue raised frame: colour 67.
class CLCDPaneFrameBlueB : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameBlueB(CDataStream& stream, CHMIPane* parent);
};
// Dark-blue raised and sunken frames: colour 66.
class CLCDPaneFrameDBlueB : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameDBlueB(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneFrameDBlueS : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameDBlueS(CDataStream& stream, CHMIPane* parent);
};
// The dark-blue sunken frame on a black ground: the frame fills its bounds
// with colour 0 before the painter draws, and its children stand on 0.
class CLCDPaneFrameDBlueSwBBG : public CLCDPaneFrameDBlueS {
public:
    using CLCDPaneFrameDBlueS::CLCDPaneFrameDBlueS;
    void DrawFrame(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 0; }
};
// Gray raised frame: colour 96.
class CLCDPaneFrameGrayB : public CLCDPaneFrameScript {
public:
    CLCDPaneFrameGrayB(CDataStream& stream, CHMIPane* parent);
};

// A box with a black outline, painted 5 inside a pane whose context value is
// 1 and 67 elsewhere; its children lie inside the outline.
class CLCDPaneFrameVBoxDSH : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;

    int GetBackColor() const override;
    CHMIRect GetLocalRect() const override;
    void DrawSelf(CHMIGraphPort& port) override;

    // The byte of the state item; nothing in the box reads it.
    int GetState() const { return mState; }
    void SetState(int state) { mState = static_cast<uint8_t>(state); }

    // Pane-script item: one byte, stored in the box built last when it is a DSH box.
    static CHMIPane* ScriptSetState(CDataStream& stream, CHMIPane* parent);

private:
    uint8_t mState = 0;
};

struct FrameVBoxDSHState {
    static constexpr HMIItemProc* kItem = &CLCDPaneFrameVBoxDSH::ScriptSetState;
    static void WriteScript(CHMIScriptWriter& w, int state) { w.U8(static_cast<uint8_t>(state)); }
};
