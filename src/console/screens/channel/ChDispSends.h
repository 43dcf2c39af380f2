// The centre of the channel display for an input channel and the parts the
// output layouts share with it: the EQ block (switch, miniature response
// graph with its scale, overload lamp and the strip of four band columns),
// the AUX SENDS and MTX SENDS frames with a holder per bus pair (a send row
// per bus, or a pan row over one send row while the pair is linked), and
// the DIRECT OUT point.  Main thread only.
#pragma once

#include <cstdint>

#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/widgets/graphs/LCDPaneEQGraphCh.h"
#include "console/screens/channel/ChDispScreen.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/screens/channel/ChEditSends.h"

// The aux send-level controls have id 3000 + bus.
inline constexpr int kChDispAuxSendCtrlId = 3000;

// The send frames: the title band and a grid of 78 x 83 pair holders
// (2 x 2 for the aux buses, 2 side by side for the matrices), built by the
// frame itself.  Script: position, size, title.
class CChDispPaneAuxSendsFrm : public CChDispPaneSendsFrm {
public:
    using CChDispPaneSendsFrm::CChDispPaneSendsFrm;
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 64; }
};
class CChDispPaneMtxSendsFrm : public CChDispPaneSendsFrm {
public:
    using CChDispPaneSendsFrm::CChDispPaneSendsFrm;
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 64; }
};

// A pair holder of the frames: rows 41 high at y 0 and y 42, the line
// between them only while the pair is unlinked.
template <class Holder>
class CChDispPaneSendHolderOf : public Holder {
public:
    CChDispPaneSendHolderOf(CDataStream& stream, CHMIPane* parent) : Holder(stream, parent) {}
    int GetBackColor() const override { return 68; }
    void DrawSelf(CHMIGraphPort& port) override;
    CLCDCrsVBarSendH* BuildBusRow(int bus, bool second) override;
    void BuildLinkedRow(int bus) override;
};
using CChDispPaneAuxSendHolder = CChDispPaneSendHolderOf<CChEditPaneAuxSendHolder>;
using CChDispPaneMtxSendHolder = CChDispPaneSendHolderOf<CChEditPaneMtxSendHolder>;

// A row's background: bus number, colour mark and name; highlighted while
// its bus is the selected send bus.
template <class BG>
class CChDispPaneSendsBGOf : public BG {
public:
    CChDispPaneSendsBGOf(CDataStream& stream, CHMIPane* parent) : BG(stream, parent) { this->UpdateColors(); }
    bool UpdateColors() override;
    void DrawSelf(CHMIGraphPort& port) override;
};
using CChDispPaneAuxSendsBG = CChDispPaneSendsBGOf<CChEditPaneAuxSendsBG>;
using CChDispPaneMtxSendsBG = CChDispPaneSendsBGOf<CChEditPaneMtxSendsBG>;

// The miniature EQ response of the selected channel with its decade lines
// (20 Hz, 100 Hz, 1 kHz, 10 kHz, 20 kHz) and four level lines.
class CChDispPaneEqGraph4 : public CLCDPaneEQGraphSelCh {
public:
    CChDispPaneEqGraph4(CDataStream& stream, CHMIPane* parent);
    void DrawGrid(CHMIGraphPort& port) override;
    const CLCDGraphScaleDraw5& GetScale() const { return mScale; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }

private:
    CLCDGraphScaleDraw5 mScale;
};

// The EQ block: shown while the channel has an EQ; a rebuild clears its
// inside, leaving the frame.
class CChDispPanePrmBlkEq4g : public CLCDPanePrmBlkSelCh {
public:
    using CLCDPanePrmBlkSelCh::CLCDPanePrmBlkSelCh;
    void EraseForRebuild() override;
};

// Script pieces of the centre layouts.
namespace chdisp {
// The EQ block and the band strip below it.
void AddEqBlock(CHMIScriptBuilder& b);
// A send row (bus kind AUX or MTX; the pan row when `pan`) of the holders,
// also the FROM rows' layout.
const CHMIScript& SendRowScript(int kind, bool pan);
// The draw script of the common part of every centre layout, then the
// input layout's right column.
void DrawCentreCommon(CHMIGraphPort& port);
}  // namespace chdisp

// The input channel's centre layout and its background.
const CHMIScript& ChDispInputCentreScript();
const uint8_t* ChDispInputCentreDraw();
// The direct-out point texts, by value.
extern const char* const kChDispDirectOutPoints[];
