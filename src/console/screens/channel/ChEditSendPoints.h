// The ALL CH SEND POINTS popup: a send point ("Keep", PRE EQ, PRE FD, POST
// FD) per aux and matrix bus, written by OK into every input channel the
// user may edit; one choice per linked pair.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/screens/channel/ChEditSends.h"

class CHMIFKeyCmdr;
class CPrmRW;
class CUICtrlLockTargetChSelf;

// The choices: -1 Keep, else the send point.
enum : int8_t { kSendPointKeep = -1 };
extern int8_t gAuxSendPointChoices[8];
extern int8_t gMtxSendPointChoices[4];

// A pair's choice rows on colour 63, names at the left (57 wide).
class CSendPointPaneAuxSendHolder : public CChEditPaneAuxSendHolder {
public:
    CSendPointPaneAuxSendHolder(CDataStream& stream, CHMIPane* parent);
    int GetBackColor() const override { return 63; }
    void Erase() override;
    void DrawSelf(CHMIGraphPort& port) override;
    void BuildChildren() override;
    CLCDCrsVBarSendH* BuildBusRow(int, bool) override { return nullptr; }
    void BuildLinkedRow(int) override {}
    virtual const CHMIScript& GetRowBackScript() const;
    virtual const CHMIScript& GetChoiceRowScript() const;

private:
    void BuildChoiceRow(CHMIPoint origin);
};
class CSendPointPaneMtxSendHolder : public CSendPointPaneAuxSendHolder {
public:
    CSendPointPaneMtxSendHolder(CDataStream& stream, CHMIPane* parent);
    const CHMIScript& GetRowBackScript() const override;
    const CHMIScript& GetChoiceRowScript() const override;
};

// A row's name: number and name on colour 66.  Script: position, size, the
// row offset added to the pair's first bus.
template <class BG>
class CSendPointPaneSendsBGOf : public BG {
public:
    CSendPointPaneSendsBGOf(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    bool UpdateColors() override { return false; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int rowOffset)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I8(static_cast<int8_t>(rowOffset));
    }
};
using CSendPointPaneAuxSendsBG = CSendPointPaneSendsBGOf<CChEditPaneAuxSendsBG>;
using CSendPointPaneMtxSendsBG = CSendPointPaneSendsBGOf<CChEditPaneMtxSendsBG>;

// One bus's choice: the script's choice array plus `gCurrentSendPairBus`,
// set to Keep at construction.
class CUICtrlSendPointsSel : public CHMICtrlChar {
public:
    CUICtrlSendPointsSel(CDataStream& stream, CHMICtrlHolder* holder);
};

// OK: the choices written (a linked pair's second bus takes the first's),
// then every choice back to Keep.  Answers 1.
bool ApplySendPoints(int32_t user, CHMIFKeyCmdr* command);
// Writes the send point `value` of `bus` (prm) into each input channel the
// lock allows; true when at least one was written.
bool SetSendPointForAllCh(CPrmRW* store, CUICtrlLockTargetChSelf& lock, int prm, int bus, int value);

const CHMIScript& SendPointsPopupScript();
