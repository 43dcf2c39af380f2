/*
 * Builds the scripts for the pan, balance and switch blocks and lets two block panes choose among
 * them. GetBlockState works out a state number from the channel server's section mask and, for the
 * switches, from the LCR parameter. GetChildScript then picks the script from mState. Each script
 * is a function-local static, made on the first request and shared afterwards.
 */
#include "console/screens/channel/ChDispPanMain.h"

#include "console/hmi/input/HMICursor.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

namespace {

constexpr int kCrsMute = 2002, kCrsMain = 2003;
constexpr int kPanMainPrmMainLcrOn = 10;

SHMICtrlFields PanMainSelCh(int prm) { return HMICtrl<CUICtrlPrmSelCh>(static_cast<PrmId>(prm)); }

CLCDSubDispPrmDraw* NewSelChDrawer() { return new CLCDSubDispDrawSelCh; }

// The value box and the dial are both bound to kChPrmPan, so the two show the same value. Settings
// such as the converter, cursor frame and lock follow the dial they apply to, so their order
// matters.
CHMIScript PanScript(const char* title, int lockIn, int lockOut)
{
    ChDispTools& t = GetChDispTools();
    CHMIScriptBuilder b;
    b.Add<CLCDPaneValueBoxDSV>(HMIPt(33, 55), PanMainSelCh(kChPrmPan), title, &t.panFormat);
    b.Add<CLCDCrsDialSN>(HMIPt(47, 25), PanMainSelCh(kChPrmPan));
    b.Add<DialConverter>(&t.pan);
    b.Add<CursorFrameMarginPreset>(0);
    b.Add<CursorFramePrmDraw>(&NewSelChDrawer, title, &t.panFormat);
    AddChDispLock(b, lockIn, lockOut);
    b.Add<CursorNeighbour>(kCrsDirRight, CHMICursor::kNoNeighbour);
    return b.Build();
}

// SOLO and MUTE; then, with a main parameter, the MAIN switch.
CHMIScript SwitchScript(int mainPrm)
{
    CHMIScriptBuilder b;
    b.Add<CLCDCrsColorBtnSS>(HMIPt(0, 0), PanMainSelCh(kChPrmSolo), ChDispSoloImage(), 2);
    // The fader receives the id kChDispCrsFader in ChDispScreenScript; this cursor link depends on
    // that id.
    b.Add<CursorNeighbour>(kCrsDirLeft, kChDispCrsFader);
    // Without a main parameter nothing lies below SOLO and MUTE, so the way down is closed for
    // both. With MAIN at y 15 it stays open here.
    if (mainPrm < 0) b.Add<CursorNeighbour>(kCrsDirDown, CHMICursor::kNoNeighbour);
    b.Add<CLCDCrsColorBtnSS>(HMIPt(22, 0), PanMainSelCh(kChPrmMute), ChDispMuteImage(), 3);
    // MUTE uses its own lock class, so the lambda writes its two numbers instead of AddChDispLock.
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelChMute>, [](CHMIScriptWriter& w) { w.U8(12).U8(7); });
    b.Add<CtrlId>(kCrsMute);
    if (mainPrm < 0) {
        b.Add<CursorNeighbour>(kCrsDirDown, CHMICursor::kNoNeighbour);
        return b.Build();
    }
    b.Add<CLCDCrsColorBtnSwBF>(HMIPt(0, 15), PanMainSelCh(mainPrm), "MAIN", 2);
    AddChDispLock(b, 13, 9);
    b.Add<CtrlId>(kCrsMain);
    b.Add<CursorNeighbour>(kCrsDirDown, CHMICursor::kNoNeighbour);
    return b.Build();
}

}  // namespace

const CHMIBitmap* ChDispSoloImage()
{
    static const uint16_t rows[7] = {0x7000, 0x8800, 0x8000, 0x7000, 0x0800, 0x8800, 0x7000};
    static const ChDispRowImage<5, 7> image(rows);
    return image.get();
}

const CHMIBitmap* ChDispMuteImage()
{
    static const uint16_t rows[6] = {0x8800, 0xD800, 0xA800, 0xA800, 0x8800, 0x8800};
    static const ChDispRowImage<5, 6> image(rows);
    return image.get();
}

const CHMIScript& ChDispPanScript()
{
    static const CHMIScript script = PanScript("PAN", 8, 255);
    return script;
}

const CHMIScript& ChDispBalanceScript()
{
    static const CHMIScript script = PanScript("BALANCE", 255, 3);
    return script;
}

const CHMIScript& ChDispSwitchScript(int state)
{
    static const CHMIScript lcrOn = SwitchScript(kPanMainPrmMainLcrOn), lcrOff = SwitchScript(kChPrmMainSendA),
                            plain = SwitchScript(-1);
    // Any state other than 1 or 2 gives the layout without MAIN, so state 0 needs no special case.
    return state == 1 ? lcrOn : (state == 2 ? lcrOff : plain);
}

// ---- pan and balance

int CChDispDPanePrmBlkPanBal::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    const uint32_t sections = server ? static_cast<uint32_t>(server->GetSectionMask()) : 0;
    // Pan is tested first and wins if both bits are set: 0x1800 gives 1, 0x1000 gives 2. With no
    // server the mask is 0 and the block is empty.
    if (sections & kChSectionPan) return 1;
    return (sections & kChSectionBalance) ? 2 : 0;
}

const CHMIScript* CChDispDPanePrmBlkPanBal::GetChildScript() const
{
    return mState == 1 ? &ChDispPanScript() : (mState == 2 ? &ChDispBalanceScript() : nullptr);
}

const uint8_t* CChDispDPanePrmBlkPanBal::GetBlockDrawScript() const { return mState == 1 ? mDrawScript : nullptr; }

// ---- switches

CChDispPanePrmBlkMainLCR::CChDispPanePrmBlkMainLCR(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlkSelCh(stream, parent), CUICenterBusListener(true), mLcr(this)
{
    if (CTargetChServer* server = GetServer()) {
        const SPrmRef ref = server->GetPrmRef(kChPrmLcrSw);
        mLcr.InitPrm(ref.mId, ref.mOffset);
    }
}

int CChDispPanePrmBlkMainLCR::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    const uint32_t sections = server ? static_cast<uint32_t>(server->GetSectionMask()) : 0;
    // A zero mSectionMask switches this test off. Otherwise a missing server counts as no sections
    // and gives state 0.
    if (mSectionMask != 0 && !(sections & mSectionMask)) return 0;
    return const_cast<LcrListener&>(mLcr).GetValue() == 0 ? 2 : 1;
}

const CHMIScript* CChDispPanePrmBlkMainLCR::GetChildScript() const { return &ChDispSwitchScript(mState); }
