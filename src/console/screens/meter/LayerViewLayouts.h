// The body of LAYER VIEW: the layout the console model asks for, with its
// background, name row, strips and metering-point lines.  The 24-strip
// layouts A, C and D, the 12-strip layout B and the 16-strip layout E (this
// program's model); the model of index 2 shows layout D while its current
// layer is the AUX layer (frame mode 2) and C otherwise, and changes between
// them when the fader split changes.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/ui/UIPanelHandlers.h"

// The layout type of a model index (and, for index 2, the current layer's
// frame mode); -1 for an index outside 0-4.
int MeterLVLayoutType(int modelIndex, int frameMode);
// The layout script and background draw script of a type; null outside 0-4.
const class CHMIScript* MeterLVLayoutScript(int type);
const uint8_t* MeterLVLayoutBackground(int type);

class CMeterLVPaneSwitcher : public CHMIPaneRect, public CUIYuboFaderSplitListener {
public:
    using CHMIPaneRect::CHMIPaneRect;

    // The pane's step, then the type (which builds the layout).
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    const CHMIScript* GetChildScript() const override;
    // Takes the type of the current model and layer; rebuilds only when it changed.
    virtual void UpdateType();
    void OnFaderSplitChanged() override { UpdateType(); }

    int GetType() const { return mType; }

private:
    int mType = -1;
    mutable const uint8_t* mDrawScript = nullptr;
};
