/*
 * Assembles the window that edits the dynamics of the selected output channel, and handles its
 * encoders and F-keys. The window script is built once and reused; where limiter and compressor
 * differ, a block holds both child scripts and StateOfType picks one. The window listens to the
 * selected channel and to that channel's type parameter, and both paths end in OnTypeChanged,
 * which renames the encoder handlers. Encoder turns go through the selected band to one of six
 * handlers. The type blocks refer to their child scripts by address, so those scripts live in
 * function statics.
 */
#include "console/kit/channel/ChEditLmtPopup.h"

#include <map>
#include <memory>

#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/EqPopup.h"
#include "console/kit/library/DynLibPopups.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

// Reads the type from the current scene at every call, so a caller needs no listener of its own.
// Without a selected channel or a scene the answer is false, which callers treat as the limiter.
bool IsCompTypeOfSelCh()
{
    return gSelTargetCh && gCurSceneRW && gSelTargetCh->GetPrmRef(kLmtPrmType).Get(gCurSceneRW) == kLmtTypeComp;
}

// A dial's sub-display: "COMP" for the compressor type, else the row's own
// word ("LIMITER" or "LMT"), as the encoders show it.
class CLmtSubDispDraw : public CLCDSubDispDrawSelCh2S {
public:
    using CLCDSubDispDrawSelCh2S::CLCDSubDispDrawSelCh2S;
    // The base class draws whatever mName holds, so the name is swapped only for the length of
    // that call.
    void DrawTitle(CHMIGraphPort& port) override
    {
        const char* own = mName;
        if (IsCompTypeOfSelCh()) mName = "COMP";
        CLCDSubDispDrawSelCh2S::DrawTitle(port);
        // Without this the row would keep saying COMP after the type goes back to the limiter,
        // because its own word would be lost.
        mName = own;
    }
};
// Each call makes a new drawer on the selected channel. It is handed out as a function pointer so
// that the kinds below can be constants.
CLCDSubDispPrmDraw* NewLmtDrawer()
{
    return new CLmtSubDispDraw(gSelTargetCh);
}

// Output channels need access right 5; input channels never show the popup.
const SDynPopupKind kLmtKind{255, 5, "LIMITER", &NewLmtDrawer};
// Used by the attack and release rows; threshold and knee take the longer word.
const SDynPopupKind kLmtShortKind{255, 5, "LMT", &NewLmtDrawer};
// Has no drawer factory: its rows stand only in compressor scripts, so the word never has to
// follow the type.
const SDynPopupKind kLmtCompKind{255, 5, "COMP"};

// The scripts of a block: one for the limiter type, one for the compressor.
struct TypeScripts {
    // Type blocks store the addresses of these two members, so an instance must stay in place for
    // as long as any script built from it is in use.
    CHMIScript limiter;
    CHMIScript comp;
};

// The limiter script goes first and the compressor script second, which is the order that states 1
// and 2 of CLCDPanePrmBlkLmtPrm::StateOfType rely on.
void AddTypeBlock(CHMIScriptBuilder& b, CHMIPoint at, CHMIPoint size, const TypeScripts& s)
{
    b.Add<CLCDPanePrmBlkLmtPrm>(at, size, &s.limiter, &s.comp);
}

// The cache is keyed by limiterFirst alone, so a given limiterFirst must always come with the same
// compFirst; a second call with another compFirst would get the scripts of the first. The two
// calls here use 19 with 11 and 23 with 15.
const TypeScripts& MeterScripts(int limiterFirst, int compFirst)
{
    // The unique_ptr keeps each pair at a fixed address, which the blocks depend on.
    static std::map<int, std::unique_ptr<TypeScripts>> scripts;
    std::unique_ptr<TypeScripts>& s = scripts[limiterFirst];
    if (!s) {
        CHMIScriptBuilder limiter, comp;
        AddDynMeters(limiter, HMIPt(0, 0), limiterFirst);
        AddDynMeters(comp, HMIPt(0, 0), compFirst);
        s.reset(new TypeScripts{limiter.Build(), comp.Build()});
    }
    return *s;
}

const TypeScripts& GrScripts()
{
    static const TypeScripts s{CHMIScriptBuilder().Add<CLCDPaneLvMeterGrVMF>(HMIPt(0, 0), 21).Build(),
                               CHMIScriptBuilder().Add<CLCDPaneLvMeterGrVMF>(HMIPt(0, 0), 13).Build()};
    return s;
}

// A PARAM 2 row of the compressor type; an empty frame for the limiter.
const TypeScripts& CompRowScripts(bool gain)
{
    // Slot 0 holds the ratio row and slot 1 the gain row, each built when it is first asked for.
    static std::unique_ptr<TypeScripts> rows[2];
    std::unique_ptr<TypeScripts>& s = rows[gain ? 1 : 0];
    if (!s) {
        CompTools& t = GetCompTools();
        CHMIScriptBuilder limiter, comp;
        limiter.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(120, 42));
        if (gain)
            AddDynRow<CLCDCrsDialSR, CChDetailPaneVBoxLmtGain>(comp, kLmtCompKind, 0, kCompPrmGain, "GAIN", &t.level,
                                                               &t.gain, nullptr, &t.pan);
        else
            AddDynRow<CLCDCrsDialSB>(comp, kLmtCompKind, 0, kCompPrmRatio, "RATIO", &gUIValueFrmtChEditRatio,
                                     &t.encoder);
        s.reset(new TypeScripts{limiter.Build(), comp.Build()});
    }
    return *s;
}

// Adds the panes from the background up. Only what differs by type goes through AddTypeBlock; the
// remaining panes are shared by both types.
void LmtAddBody(CHMIScriptBuilder& b)
{
    CompTools& t = GetCompTools();
    b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawDynBackground>());
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 219), HMINativeDrawScript<&DrawDynMeterLabelsNoKeyIn>());
    AddTypeBlock(b, HMIPt(69, 52), HMISz(36, 135), MeterScripts(19, 11));
    AddTypeBlock(b, HMIPt(124, 60), HMISz(12, 135), GrScripts());
    // The graph sits 2 pixels inside its frame on each side: 163 - 2 * 2 = 159.
    b.Add<CChEditPaneLmtGraphFrm>(HMIPt(189, 22), HMISz(163, 163), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CChEditPaneGraphLmt>(HMIPt(2, 2), HMISz(159, 159));
    });
    AddTypeBlock(b, HMIPt(369, 52), HMISz(36, 135), MeterScripts(23, 15));
    // The rows run top to bottom in the order of encoders 1 to 3 for band 0 in OnEncoder:
    // threshold, attack, release. Change both together.
    b.Add<CChEditPaneDynParamHeader>(HMIPt(454, 40), HMISz(120, 20), "PARAM 1", nullptr, 0)
        .Children([&](CHMIScriptBuilder& c) {
            AddDynRow<CLCDCrsDialSB, CDynPaneValueBox>(c, kLmtKind, 19, kLmtRefThreshold, "THRESH", &t.level, &t.gain);
            AddDynRow<CLCDCrsDialSG, CDynPaneValueBox>(c, kLmtShortKind, 60, kLmtRefAttack, "ATTACK", &t.ms01, &t.time);
            AddDynRow<CLCDCrsDialSR, CDynPaneValueBox>(c, kLmtShortKind, 101, kLmtRefRelease, "RELEASE", &t.msec,
                                                       &t.time);
        });
    // Encoders 1 to 3 of band 1 follow these rows: ratio, knee, gain. The knee exists for both
    // types and so stands outside the type blocks.
    b.Add<CChEditPaneDynParamHeader>(HMIPt(573, 40), HMISz(120, 20), "PARAM 2", nullptr, 1)
        .Children([&](CHMIScriptBuilder& c) {
            // Rows start 41 pixels apart (19, 60, 101) but are 42 high, so neighbouring frames
            // share one line.
            AddTypeBlock(c, HMIPt(0, 19), HMISz(120, 42), CompRowScripts(false));
            AddDynRow<CLCDCrsDialSG, CDynPaneValueBox>(c, kLmtKind, 60, kLmtRefKnee, "KNEE", &gUIValueFrmtChEditKnee,
                                                       &t.encoder);
            AddTypeBlock(c, HMIPt(0, 101), HMISz(120, 42), CompRowScripts(true));
        });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 220), HMISz(155, -1), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CLCDPaneSelBtnBox>(HMIPt(18, 22), HMISz(119, 65), "TYPE").Children([](CHMIScriptBuilder& r) {
            // Both radios hold the same type parameter, each with its own value, so choosing one
            // releases the other and also notifies the window through its type listener.
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 24), DynPrm(kLmtKind, kLmtPrmType), "COMPRESSOR", kLmtTypeComp);
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 44), DynPrm(kLmtKind, kLmtPrmType), "LIMITER", kLmtTypeLimiter);
        });
    });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(156, 220), HMISz(168, -1), nullptr);
    b.Add<CLCDPaneFrameBlueB>(HMIPt(325, 220), HMISz(-1, -1), nullptr);
}

}  // namespace

const CHMIScript& LmtPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupLMT>(HMIPt(-1, -1), HMISz(-1, 381), "COMPRESSOR / LIMITER", nullptr, kChSectionOutDyn,
                                  kLedChEditComp)
            .Children([](CHMIScriptBuilder& b) {
                LmtAddBody(b);
                // The captions must come in this order, since CLmtFKeyCmdrSw reads the compressor
                // caption after the fields of its base. Each of the two parameter keys is followed
                // by its lock entry.
                b.Add<CLmtFKeyCmdrSw>(0, HMICtrl<CUICtrlPrmSelCh>(PrmId{kLmtPrmSw}), "LIMITER\rON", "COMP\rON");
                AddDynLock(b, kLmtKind);
                b.Add<CLmtFKeyCmdrComp>(2, HMICtrl<CUICtrlPrmSelCh>(PrmId{kCompPrmAutoGain}), "AUTO\rGAIN");
                AddDynLock(b, kLmtKind);
                b.Add<CLCDFKeyCmdr>(3, "LIBRARY", &OpenLmtLibraryAction, 0);
                b.Add<CLCDFKeyCmdr>(4, "PEAK\rCLEAR", &PeakClearAction, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

// ---- the popup

CLCDWinPopupLMT::CLCDWinPopupLMT(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupChEdit(stream, parent)
{
    // The order must match enum Handler, because OnEncoder and OnTypeChanged index mHandlers with
    // those names.
    static constexpr int kPrms[kHandlers] = {kLmtRefThreshold, kLmtRefAttack, kLmtRefRelease,
                                             kLmtRefKnee,      kCompPrmRatio, kCompPrmGain};
    MakeCompEncoders(mHandlers, kPrms);
    // Binding comes before OnTypeChanged, which reads the cached type, and after the handlers are
    // made, since OnTypeChanged names them.
    BindType();
    OnTypeChanged();
}

CLCDWinPopupLMT::~CLCDWinPopupLMT()
{
    DeleteCompEncoders(mHandlers);
}

void CLCDWinPopupLMT::BindType()
{
    BindDynPrm(*this, gSelTargetCh, kLmtPrmType);
}

// Gives null while there is no selected-band object; OnEncoder passes the result on to find the
// band being edited.
CUIEqBandHandler* CLCDWinPopupLMT::GetEqBandHandler()
{
    return gUISelectedEqBand ? &gUISelectedEqBand->TwoBandHandler() : nullptr;
}

// Replaces the base class's test against mSectionMask. With no channel the mask is 0, so the
// window closes and nothing else opens.
void CLCDWinPopupLMT::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    const uint32_t mask = server ? static_cast<uint32_t>(server->GetSectionMask()) : 0;
    if (mask & kChSectionOutDyn) {
        // Rebinding must come first, or OnTypeChanged would name the handlers after the type of
        // the previous channel.
        BindType();
        OnTypeChanged();
        return;
    }
    RequestClose();
    if ((mask & kChSectionComp) && GetCompKeyHandler()) GetCompKeyHandler()->Open(nullptr, 0);
}

// Returns false, leaving the turn untaken, when no band is selected or the encoder is outside 1 to
// 3.
bool CLCDWinPopupLMT::OnEncoder(int encoder, int detents)
{
    const int band = DynBandOfEncoder(GetEqBandHandler());
    if (band < 0 || encoder < 1 || encoder > 3) return false;
    CUIEncoderHndlrSelChLmt* handler = nullptr;
    // Band 0 maps straight onto the enum: encoder 2 gives kThreshold + 1, which is kAttack. In
    // band 1 encoder 2 is the knee for either type, while 1 and 3 need the compressor type and
    // otherwise leave handler null.
    if (band == 0)
        handler = mHandlers[kThreshold + encoder - 1];
    else if (encoder == 2)
        handler = mHandlers[kKnee];
    else if (GetCachedValue() == kLmtTypeComp)
        handler = mHandlers[encoder == 1 ? kRatio : kGain];
    // A reference without a parameter (a type outside the table), or ratio
    // and gain of the limiter: taken, nothing written or shown.
    if (handler && handler->GetRef().IsValid()) handler->OnEncoder(detents);
    return true;
}

void CLCDWinPopupLMT::OnTypeChanged()
{
    RefreshPanelEncoderLeds(-1);
    const bool comp = GetCachedValue() == kLmtTypeComp;
    for (int i = 0; i < kHandlers; ++i) {
        CUIEncoderHndlrSelChLmt* h = mHandlers[i];
        if (!h) continue;
        // Follows the rows on the screen: the long word for threshold and knee, the short one for
        // attack and release.
        const bool full = i == kThreshold || i == kKnee || i == kGain;
        h->mName = comp ? "COMP" : full ? "LIMITER" : "LMT";
    }
}

// ---- blocks

CLCDPanePrmBlkLmtPrm::CLCDPanePrmBlkLmtPrm(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlkDynType(stream, parent, kLmtPrmType)
{
}

int CLCDPanePrmBlkLmtPrm::StateOfType(int type) const
{
    return type == kLmtTypeLimiter ? 1 : type == kLmtTypeComp ? 2 : 0;
}

// ---- F-keys

CLmtFKeyCmdrComp::CLmtFKeyCmdrComp(CDataStream& stream) : CLCDFKeyCmdrCtrl(stream), CTargetChListener(gSelTargetCh)
{
    // Binding here gives IsAvailable and the caption a type to work with before any channel change
    // arrives.
    BindDynPrm(*this, gSelTargetCh, kLmtPrmType);
}

// The cast is needed because GetCachedValue is not const; it lets the const queries IsAvailable
// and GetLabel share this test.
bool CLmtFKeyCmdrComp::IsCompType() const
{
    return const_cast<CLmtFKeyCmdrComp*>(this)->GetCachedValue() == 1;
}

// CLmtFKeyCmdrSw overrides this to drop the type test, so its key also works for the limiter.
bool CLmtFKeyCmdrComp::IsAvailable() const
{
    return CLCDFKeyCmdrCtrl::IsAvailable() && IsCompType();
}

// Moves the type listener to the new channel before the bar is redrawn, as both availability and
// caption depend on the type.
void CLmtFKeyCmdrComp::OnTargetChChanged()
{
    BindDynPrm(*this, GetServer(), kLmtPrmType);
    RequestBarUpdate();
}

CLmtFKeyCmdrSw::CLmtFKeyCmdrSw(CDataStream& stream) : CLmtFKeyCmdrComp(stream)
{
    // Must be read after the base constructor has consumed key, control and first caption, the
    // order in which WriteScript writes them.
    mCompLabel = HMIReadRef<const char>(stream);
}

const char* CLmtFKeyCmdrSw::GetLabel() const
{
    return IsCompType() ? mCompLabel : CLCDFKeyCmdrCtrl::GetLabel();
}

bool OpenLmtLibraryAction(int32_t user, CHMIFKeyCmdr* command)
{
    return OpenOutputDynLibrary(user, command);
}
