/*
 * Lets the user pick the bus that feeds a recorder input. The two inputs have separate popup
 * scripts, and the source's parameter id is written into the script, from which the window and its
 * panes read it back when constructed. That id is fixed per input, so there is no target to follow
 * and no binding again. Presses on channels go through NextSource, while the radio buttons are
 * bound to the parameter directly, and the source box converts the value back to a channel or a
 * text.
 */
#include "console/screens/select/SelSrcRec.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/ui/UIEncoderHandler.h"

namespace {

constexpr const char* kRecSrcTitle = "RECORDER SOURCE SELECT";
constexpr const char* kRecSrcLabel = "Select SOURCE for Recorder Input";
// MAIN L+C, R+C and MONO: their captions, also the source box's texts.
const char* const kRecSrcMainMixes[3] = {"MAIN L+C", "MAIN R+C", "MAIN MONO"};

CHMICrsMemo gRecSrcMemos[kRecInputCount];

}  // namespace

// The input is the element number and is not checked here, so callers must pass 0 or 1.
PrmId RecSrcPrmId(int input) { return ScenePrmId::Make(kPrmBlockMemRec, 0, input, kMemRecPrmSource); }

// On false, kind and index are left as they were, so callers must set them beforehand or ignore
// them. Value 3 lies between MAIN C and MAIN L+C and is refused, as are 19 and above.
bool RecSrcValueToCh(int value, int& kind, int& index)
{
    if (value == kRecSrcMainL || value == kRecSrcMainR) {
        kind = kTargetChMain, index = value - kRecSrcMainL;
    } else if (value == kRecSrcMainC) {
        kind = kTargetChMainC, index = 0;
    } else if (value >= kRecSrcMainLC && value <= kRecSrcMainMono) {
        // The indexes start at 1 because plain MAIN C has index 0: value 5, MAIN R+C, gives index
        // 2.
        kind = kTargetChMainC, index = value - kRecSrcMainLC + 1;
    } else if (value >= kRecSrcAux && value < kRecSrcMtx) {
        kind = kTargetChAux, index = value - kRecSrcAux;
    } else if (value >= kRecSrcMtx && value < kRecSrcEnd) {
        kind = kTargetChMtx, index = value - kRecSrcMtx;
    } else {
        return false;
    }
    return true;
}

// ---- window

CLCDWinPopupSelSrcRec::CLCDWinPopupSelSrcRec(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupSelSrc(stream, parent)
{
    // The base constructor has already taken its fields from the stream, so the id is next.
    // WriteScript writes in the same order, and the two must change together.
    BindSourcePrm(HMIReadI32(stream));
}

CTargetCh CLCDWinPopupSelSrcRec::ValueToCh(int value)
{
    // This test must come before the table lookup, which would turn values 2 and 4..6 into MAIN C
    // and so miss the main strip.
    if (value >= kRecSrcMainL && value <= kRecSrcMainMono) return CTargetCh(kTargetChMain, 0);
    int kind = kTargetChNone, index = -1;
    return RecSrcValueToCh(value, kind, index) ? CTargetCh(kind, index) : CTargetCh();
}

int CLCDWinPopupSelSrcRec::NextSource(const CTargetCh& pressed, int current)
{
    switch (pressed.GetKind()) {
    case kTargetChAux: return kRecSrcAux + pressed.GetIndex();
    case kTargetChMtx: return kRecSrcMtx + pressed.GetIndex();
    // With index 0 this gives 2, MAIN C itself, whatever the current source is.
    case kTargetChMainC: return kRecSrcMainC + pressed.GetIndex();
    case kTargetChMain:
        // The strip's own index is not used; the current value decides: 0 goes to 1, 1 to 2, and
        // anything else, such as AUX value 9, starts again at 0.
        if (current == kRecSrcMainL) return kRecSrcMainR;
        if (current == kRecSrcMainR) return kRecSrcMainC;
        return kRecSrcMainL;
    default: return kSelSrcIgnored;
    }
}

void CLCDWinPopupSelSrcRec::AssignCh(const CTargetCh& pressed, bool /*same*/)
{
    const int current = GetSourceValue();
    const int next = NextSource(pressed, current);
    // Pressing the AUX or matrix already in use ends here. The main strip's steps never equal the
    // current value, so that key always goes on.
    if (next == current) return;
    WriteAssigned(next, nullptr);
    // The scene rules refuse MAIN C to the recorder: the main strip's key then
    // goes on to MAIN L instead of staying on MAIN R for good.
    if (pressed.GetKind() == kTargetChMain && next == kRecSrcMainC && GetSourceValue() != next)
        WriteAssigned(kRecSrcMainL, nullptr);
}

// ---- panes

CLCDPaneSelSrcRec::CLCDPaneSelSrcRec(CDataStream& stream, CHMIPane* parent) : CLCDPaneSelSrc(stream, parent)
{
    // BindSource is empty for this class, so this is where the source gets its parameter.
    mSource.InitPrm(HMIReadI32(stream));
}

void CLCDPaneSelSrcRec::DrawSource(CHMIGraphPort& port)
{
    const int value = GetSourceValue();
    // The mixes are drawn as text before the base can treat them as a channel; value 4 picks entry
    // 0, "MAIN L+C".
    if (value >= kRecSrcMainLC && value <= kRecSrcMainMono)
        port.DrawString(kRecSrcMainMixes[value - kRecSrcMainLC]);
    else
        CLCDPaneSelSrc::DrawSource(port);
}

CLCDPaneSelSrcInfoRec::CLCDPaneSelSrcInfoRec(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneSelSrcInfoStereo(stream, parent)
{
    // IsSecondSide compares this id with that of input 1, so it also decides which of the two
    // inputs is shown as fed.
    InitPrm(HMIReadI32(stream));
    RefreshCache();
}

void CLCDPaneSelSrcInfoRec::DrawTarget(CHMIGraphPort& port, const CHMIRect& box) { DrawBoxText(port, box, 15, "RECORDER"); }

// ---- the popups

namespace {

CHMIScript BuildRecSrcPopup(int input)
{
    // One id serves the window, both panes and the radio buttons. Different ids here would let the
    // popup show one input and write another.
    const PrmId id = RecSrcPrmId(input);
    const SHMICtrlFields control = HMICtrl<CUICtrlPrm>(id);
    CHMIScriptBuilder b;
    b.Add<CLCDWinPopupSelSrcRec>(HMIPt(-1, -1), HMISz(-1, 374), kRecSrcTitle, SelSrcWindowDrawScript(), id);
    b.Add<WindowInFront>();  // the Console menu opens it over any popup
    b.Add<CrsMemo>(&gRecSrcMemos[input]);
    b.Children([&](CHMIScriptBuilder& w) {
        AddSelSrcFrame(
            w,
            [id](CHMIScriptBuilder& body) {
                body.Add<CLCDPaneSelSrcRec>(HMIPt(58, 58), HMISz(126, 26), id);
                body.Add<CLCDPaneSelSrcInfoRec>(HMIPt(191, 9), HMISz(353, 70), id);
            },
            kRecSrcLabel, HMIPt(193, 5),
            [&](CHMIScriptBuilder& box) {
                for (int i = 0; i < kAuxBusCount; ++i)
                    AddSelSrcRadio(box, HMIPt(65, 52 + 20 * i), control, kRecSrcAux + i, kTargetChAux, i, nullptr,
                                   nullptr);
                for (int i = 0; i < kMtxBusCount; ++i)
                    AddSelSrcRadio(box, HMIPt(245, 52 + 20 * i), control, kRecSrcMtx + i, kTargetChMtx, i, nullptr,
                                   nullptr);
                AddSelSrcRadio(box, HMIPt(245, 152), control, kRecSrcMainL, kTargetChMain, 0, nullptr, nullptr);
                AddSelSrcRadio(box, HMIPt(245, 172), control, kRecSrcMainR, kTargetChMain, 1, nullptr, nullptr);
                AddSelSrcRadio(box, HMIPt(245, 192), control, kRecSrcMainC, kTargetChMainC, 0, nullptr, nullptr);
                // The mixes have no channel to name the button after, so kind -1 goes with a
                // caption. The values are 4, 5 and 6.
                for (int i = 0; i < 3; ++i)
                    AddSelSrcRadio(box, HMIPt(425, 52 + 20 * i), control, kRecSrcMainLC + i, -1, 0,
                                   kRecSrcMainMixes[i], nullptr);
            });
        // There is one page, so this key is added directly in place of the tab keys of the other
        // popups.
        w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
    });
    return b.Build();
}

}  // namespace

const CHMIScript& RecSrcSelectScript(int input)
{
    // Both scripts are built together on the first call and stay for the life of the program, so
    // their addresses can be handed to the window opener.
    static const CHMIScript scripts[kRecInputCount] = {BuildRecSrcPopup(0), BuildRecSrcPopup(1)};
    return scripts[input == 1 ? 1 : 0];
}

bool OpenRecSrcSelect(int input)
{
    // The range must be checked here, because RecSrcSelectScript would answer input 2 with the
    // popup of input 0.
    if (input < 0 || input >= kRecInputCount || IsUIConsoleLocked()) return false;
    return OpenWindowScriptWithArg(&RecSrcSelectScript(input), nullptr) != nullptr;
}

void ResetSelSrcRecPopups()
{
    for (CHMICrsMemo& memo : gRecSrcMemos) memo = CHMICrsMemo();
}
