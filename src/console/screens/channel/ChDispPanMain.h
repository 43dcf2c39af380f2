// The channel display's pan or balance block and the switch block under the
// fader: PAN for input channels, BALANCE for stereo-linked outputs (MAIN
// always); SOLO and MUTE for every channel, and for input channels the MAIN
// switch, whose parameter follows the channel's LCR switch.
#pragma once

#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/CenterBus.h"

// Section bits of the right column.
enum : uint32_t {
    kChSectionPan = 0x800,
    kChSectionBalance = 0x1000,
    kChSectionMainLcr = 0x10000,
};

// State 1 pan, 2 balance, 0 empty.  Script: the framed block's fields (the
// child script is not used; the draw script is the pan state's).
class CChDispDPanePrmBlkPanBal : public CLCDPanePrmBlkSelChF {
public:
    using CLCDPanePrmBlkSelChF::CLCDPanePrmBlkSelChF;
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override;
    void OnTargetLinkChanged() override { UpdateBlock(); }
};

// State 1 (CH, LCR on): SOLO, MUTE, MAIN on prm 10; 2 (CH, LCR off): MAIN on
// prm 95; every other channel SOLO and MUTE only.
class CChDispPanePrmBlkMainLCR : public CLCDPanePrmBlkSelCh, public CUICenterBusListener {
public:
    CChDispPanePrmBlkMainLCR(CDataStream& stream, CHMIPane* parent);

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    void OnCenterBusChanged() override { UpdateBlock(); }

private:
    class LcrListener : public CPrmListener {
    public:
        explicit LcrListener(CChDispPanePrmBlkMainLCR* owner) : mOwner(owner) {}
        void OnChange() override { mOwner->UpdateBlock(); }
        CChDispPanePrmBlkMainLCR* mOwner;
    };
    LcrListener mLcr;
};

const CHMIScript& ChDispPanScript();
const CHMIScript& ChDispBalanceScript();
// The three layouts of the switch block: LCR on, LCR off, SOLO and MUTE only.
const CHMIScript& ChDispSwitchScript(int state);
// The 5 x 7 letter S and the 5 x 6 letter M of the SOLO and MUTE faces.
const CHMIBitmap* ChDispSoloImage();
const CHMIBitmap* ChDispMuteImage();
