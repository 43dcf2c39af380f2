// The shared parts of every screen that shows the selected channel's sends
// to a pair of buses (AUX 1/2 ... AUX 7/8, MTX 1/2, MTX 3/4): the pair
// holder that builds one row per bus while the pair is unlinked and one
// common row while it is linked, the coloured name background of a row, the
// sub-display drawers that name channel and bus, and the selected-channel
// controls that take their bus from the row being built.  Main thread only.
#pragma once

#include <cstdint>

#include "console/graph/HMIDrawScript.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneValueBar.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/CenterBus.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

enum : int { kSendPointPreEq = 1, kSendPointPreFader = 2, kSendPointPostFader = 3 };

// The link switch of the bus pair that holds `bus` (parameter 3 of the
// pair's first bus).
PrmId SendPairLinkPrmId(int kind, int bus);

// The bus of the row being built and the other bus of its pair (or the bus
// itself): set by a pair holder while it builds, read by the panes and
// controls made meanwhile.
extern uint8_t gCurrentSendBus;
extern uint8_t gCurrentSendPairBus;

// A pair of buses on the selected channel.  Script: the block's fields
// (position, size, child script, draw script, section mask), then the
// pair's first bus (one byte, even).  State 1: pair unlinked, 2: linked.
class CChEditPaneBusSendHolder : public CLCDPanePrmBlkSelCh {
public:
    CChEditPaneBusSendHolder(CDataStream& stream, CHMIPane* parent, int busKind);

    // The block's state and rows, then the send bars' indicators.
    void ReadRest(CDataStream& stream) override;
    void BuildChildren() override;
    int GetBlockState() const override;
    void UpdateBlock() override;

    // A row of bus `bus` (the lower one when `second`); answers its send bar.
    virtual CLCDCrsVBarSendH* BuildBusRow(int bus, bool second) = 0;
    // The common part of a linked pair's row.
    virtual void BuildLinkedRow(int bus) = 0;
    // The send bars' indicators onto the ON switch and the send point of
    // their bus on the selected channel.
    virtual void BindSendPrms();

    int GetBus() const { return mBus; }
    int GetBusKind() const { return mBusKind; }
    CLCDCrsVBarSendH* GetFirstRow() const { return mFirstRow; }
    CLCDCrsVBarSendH* GetSecondRow() const { return mSecondRow; }
    bool IsPairLinked() const { return mLink.GetValue() != 0; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int bus)
    {
        CLCDPanePrmBlkChPrm::WriteScript(w, position, size, nullptr, nullptr, 0);
        w.U8(static_cast<uint8_t>(bus));
    }

protected:
    // Builds the script's panes as children placed relative to `origin`;
    // answers the first pane built.
    CHMIPane* BuildRowAt(const CHMIScript& script, CHMIPoint origin);
    // Watches the pair's link switch.
    void WatchLink(PrmId id) { mLink.SetPrm(id); }

    uint8_t mBus = 0;
    int mBusKind;
    CLCDCrsVBarSendH* mFirstRow = nullptr;
    CLCDCrsVBarSendH* mSecondRow = nullptr;

private:
    class CLinkWatch : public CPrmListener {
    public:
        explicit CLinkWatch(CChEditPaneBusSendHolder* owner) : mOwner(owner) {}
        void OnChange() override { mOwner->UpdateBlock(); }

    private:
        CChEditPaneBusSendHolder* mOwner;
    };
    mutable CLinkWatch mLink{this};
};

// Aux pairs: also rebuilt when the centre-bus setting changes.
class CChEditPaneAuxSendHolder : public CChEditPaneBusSendHolder, public CUICenterBusListener {
public:
    CChEditPaneAuxSendHolder(CDataStream& stream, CHMIPane* parent);
    void OnCenterBusChanged() override { UpdateBlock(); }
};

class CChEditPaneMtxSendHolder : public CChEditPaneBusSendHolder {
public:
    CChEditPaneMtxSendHolder(CDataStream& stream, CHMIPane* parent);
};

// The coloured name background of a send row: bus `gCurrentSendPairBus`
// at construction.  Script: position, size.
class CChEditPaneBusSendsBG : public CHMIPaneRect, public CUISelAuxListener {
public:
    CChEditPaneBusSendsBG(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return mBackColor; }
    // The plain colours; true when the back colour changed.
    virtual bool UpdateColors();
    void OnSelAuxChanged() override;
    // The selected send bus's index when it is of the background's kind, else -1.
    virtual int GetSelectedBus() const = 0;

    int GetBus() const { return mBus; }
    int GetForeColor() const { return mForeColor; }
    const CPrmListenerChName& GetNameListener() const { return mName; }

protected:
    // The row offset byte of a derived script, added to the bus; the name
    // listener follows (kind, bus).
    void TakeRowOffset(CDataStream& stream, int kind);
    // The bus number centred on `numberAt`, then the name with its colour
    // mark centred in `nameRect`.
    void DrawNumberAndName(CHMIGraphPort& port, const CHMITextFont* font, CHMIPoint numberAt, const CHMIRect& nameRect);

    uint8_t mForeColor = 34;
    uint8_t mBackColor = 68;
    uint8_t mNormalBackColor = 68;
    int mBus;
    CPrmListenerChName mName;
};

class CChEditPaneAuxSendsBG : public CChEditPaneBusSendsBG {
public:
    static constexpr int kBusKind = kTargetChAux;
    CChEditPaneAuxSendsBG(CDataStream& stream, CHMIPane* parent);
    int GetSelectedBus() const override;
};

class CChEditPaneMtxSendsBG : public CChEditPaneBusSendsBG {
public:
    static constexpr int kBusKind = kTargetChMtx;
    CChEditPaneMtxSendsBG(CDataStream& stream, CHMIPane* parent);
    int GetSelectedBus() const override;
};

// The sub-display title of a send row: the channel's label, the bus word,
// then the script's name with the bus number right after it ("CH1 AUX
// SEND3").  Script fields: name, formatter.
class CChEditSubDispDrawBus : public CLCDSubDispDrawSelCh {
public:
    CChEditSubDispDrawBus(const char* busWord, int bus) : mBusWord(busWord), mBus(static_cast<int8_t>(bus))
    {
        mName = busWord;
    }
    void ReadStream(CDataStream& stream) override;
    void DrawTitle(CHMIGraphPort& port) override;

    const char* mBusWord;
    int8_t mBus;  // 0-based; negative: no number
};
class CChEditSubDispDrawAux : public CChEditSubDispDrawBus {
public:
    CChEditSubDispDrawAux() : CChEditSubDispDrawBus("AUX", gCurrentSendBus) {}
};
class CChEditSubDispDrawMtx : public CChEditSubDispDrawBus {
public:
    CChEditSubDispDrawMtx() : CChEditSubDispDrawBus("MTX", gCurrentSendBus) {}
};
// A matrix send's source: "FROM" and the source AUX's number, or a named
// source without a number.
class CChEditSubDispDrawMtxFrom : public CChEditSubDispDrawBus {
public:
    CChEditSubDispDrawMtxFrom() : CChEditSubDispDrawBus("FROM", gCurrentSendPairBus) {}
    void SetSourceTitle(const char* text);
};
// The drawers' script factories (CursorFramePrmDraw).
CLCDSubDispPrmDraw* NewSubDispDrawAux();
CLCDSubDispPrmDraw* NewSubDispDrawMtx();
CLCDSubDispPrmDraw* NewSubDispDrawMtxFrom();

// A parameter of the selected channel whose element is the row's bus.
class CUICtrlPrmSelChAux : public CUICtrlPrmSelCh {
public:
    CUICtrlPrmSelChAux(CDataStream& stream, CHMICtrlHolder* holder)
        : CUICtrlPrmSelCh(stream, holder), mBus(gCurrentSendBus)
    {
    }
    int GetDefaultSelector() const override { return mBus; }
    int GetBus() const { return mBus; }

protected:
    uint8_t mBus;
};

// A send's pan: on an input channel whose send pan follows the channel pan
// (the pan-link switch on) the channel's own pan, else the send's pan.
class CUICtrlPrmSelChSendPan : public CUICtrlPrmSelChAux {
public:
    CUICtrlPrmSelChSendPan(CDataStream& stream, CHMICtrlHolder* holder, int linkPrm);
    void BindParam(PrmId prm, int selector) override;
    // The pan-link switch of the row's bus on the selected channel.
    bool FollowsChannelPan();

private:
    class CPanLinkWatch : public CPrmListener {
    public:
        explicit CPanLinkWatch(CUICtrlPrmSelChSendPan* owner) : mOwner(owner) {}
        void OnChange() override;
        void OnOffsetChanged() override;

    private:
        CUICtrlPrmSelChSendPan* mOwner;
    };
    void Rebind();

    int mLinkPrm;
    PrmId mSendPanPrm = 0;
    CPanLinkWatch mPanLink{this};
};
class CUICtrlPrmSelChAuxPan : public CUICtrlPrmSelChSendPan {
public:
    CUICtrlPrmSelChAuxPan(CDataStream& stream, CHMICtrlHolder* holder)
        : CUICtrlPrmSelChSendPan(stream, holder, kChPrmAuxSendPanLink)
    {
    }
};
class CUICtrlPrmSelChMtxPan : public CUICtrlPrmSelChSendPan {
public:
    CUICtrlPrmSelChMtxPan(CDataStream& stream, CHMICtrlHolder* holder)
        : CUICtrlPrmSelChSendPan(stream, holder, kChPrmMtxSendPanLink)
    {
    }
};
