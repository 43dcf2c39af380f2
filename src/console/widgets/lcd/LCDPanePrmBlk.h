// Parameter blocks: areas whose children and drawing exist only while a
// parameter section applies (the compressor block of a channel without
// compressor stays empty).  A block computes a state; while it is not 0 the
// block builds its child script and runs its draw script, and every change of
// the state destroys and rebuilds the children.  The channel-bound blocks
// follow a target channel: their state is 1 while the channel's sections
// share a bit with the block's section mask.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/target/TargetCh.h"

class CLCDFrameDraw;

class CLCDPanePrmBlk : public CHMIPaneRect {
public:
    // Pane fields, size, child-script and draw-script references.
    CLCDPanePrmBlk(CDataStream& stream, CHMIPane* parent);

    // Computes the state and builds the children, leaving the build of the
    // enclosing script where it was.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    // The child script while the state is not 0.
    const CHMIScript* GetChildScript() const override;

    // 0 here: the block stays empty unless a screen's class computes a state.
    virtual int GetBlockState() const { return 0; }
    // The draw script while the state is not 0.
    virtual const uint8_t* GetBlockDrawScript() const;
    // Takes a new state; rebuilds when it differs from the stored one.
    virtual void UpdateBlock();

    int GetState() const { return mState; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* children,
                            const uint8_t* draw)
    {
        w.Point(position).Point(size).Ref(children).Ref(draw);
    }

protected:
    void RebuildKeepingBuild();

    int32_t mState = 0;
    const CHMIScript* mChildScript = nullptr;
    const uint8_t* mDrawScript = nullptr;
};

class CLCDPanePrmBlkChPrm : public CLCDPanePrmBlk, public CTargetChListener {
public:
    // As the block, then the u32 section mask; listens to `server`.
    CLCDPanePrmBlkChPrm(CDataStream& stream, CHMIPane* parent, CTargetChServer* server);

    // 1 while the listened channel's sections meet the mask, else 0.
    int GetBlockState() const override;
    void OnTargetChChanged() override { UpdateBlock(); }

    uint32_t GetSectionMask() const { return mSectionMask; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* children,
                            const uint8_t* draw, uint32_t sectionMask)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, children, draw);
        w.Word(sectionMask);
    }

protected:
    uint32_t mSectionMask = 0;
};

// Bound to the selected channel.
class CLCDPanePrmBlkSelCh : public CLCDPanePrmBlkChPrm {
public:
    CLCDPanePrmBlkSelCh(CDataStream& stream, CHMIPane* parent);
};

// The same in a blue raised frame, drawn also while the block is empty.
class CLCDPanePrmBlkSelChF : public CLCDPanePrmBlkSelCh {
public:
    CLCDPanePrmBlkSelChF(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    void EraseForRebuild() override;

private:
    CLCDFrameDraw* mPainter;
};
