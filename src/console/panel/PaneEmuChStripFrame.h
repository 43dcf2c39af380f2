// The panel's channel-strip area below the LCD: a frame whose strips, sunken
// frames and group titles come from one of six layouts chosen by its mode,
// and the titles above the strip groups.
#pragma once

#include "host/draw/LImageData.h"
#include "host/ui/pane/LPane.h"

// The frame starts in the current fader handler's mode while the panel's
// handlers run, else without a mode (empty); the handler's mode is set on it
// again once the panel layer shows its first layer.
class CPaneEmuChStripFrame : public LPaneSubPanesBuilder {
public:
    static constexpr int kPaneId = 1001;
    static constexpr int kLayoutCount = 6;
    static constexpr int kStartMode = -1;

    CPaneEmuChStripFrame(LDataStream& stream, LPane* parent);

    // The layout of the mode; none for a mode outside 0-5.
    const LPaneTable* GetPaneTable() override;
    // A mode other than the current one: stored, children rebuilt from its
    // layout, every strip's lamps and fader shown again.
    void SetFrameMode(int mode);
    int GetFrameMode() const { return mMode; }

    // The six layouts (the main frame's layout script installs them at start-up).
    static void SetLayouts(const LPaneTable* const (&layouts)[kLayoutCount]);

private:
    int mMode = kStartMode;
};

// A sunken frame around a group of strips (image 133 drawn as a frame).
class CPaneSinkFrameB : public LPane {
public:
    CPaneSinkFrameB(LDataStream& stream, LPane* parent);
    void OnDraw(LGraphPort* port) override;

private:
    LImageDataRef mImage;
};

// The title above strip group n: pane id 2000 + n; the current fader
// handler gives the text (two lines split by a carriage return go to the
// left and the right half).
class CPanePanelChGrpTitle : public LPane {
public:
    static constexpr int kPaneIdBase = 2000;
    // After the pane's rectangle: the group number (8 bits).
    CPanePanelChGrpTitle(LDataStream& stream, LPane* parent);
    void OnDraw(LGraphPort* port) override;
    int GetGroup() const { return mGroup; }

private:
    int mGroup;
};

// The title above the main strip: "MAIN".
class CPanePanelChTitleMain : public LPane {
public:
    CPanePanelChTitleMain(LDataStream& stream, LPane* parent);
    void OnDraw(LGraphPort* port) override;
};
