/*
 * Builds the popup that picks one console mix, and asks a question before its levels are copied.
 * The radios share one signed byte, QuilloCopyMixSelection: 0 to 7 are auxes, values from 8 up to
 * kQuilloCopyMixMain are matrices, and that constant itself is the main mix. An invisible pane in
 * the popup moves the byte to the first of a linked aux pair. OK leads to
 * ConfirmCopyQuilloMixLevels, whose COPY button runs DoCopyQuilloMixLevels; that closes both
 * windows, then copies with the selection and pan flag as they stand at that moment.
 */
#include "console/kit/pmm/QuilloCopyMixPopup.h"

#include <cstdio>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmId.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloCopyMix.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/kit/panes/ToggleBlock.h"
#include "console/widgets/ui/UICtrlPrm.h"

namespace {

PrmId Link(int block, int index) { return ScenePrmId::Make(block, index, 0, kChPrmLink); }

// Radios in separate blocks act on one choice because they are all bound to this same byte.
SHMICtrlFields Selection() { return HMICtrl<CUICtrlVarCharRange>(&QuilloCopyMixSelection, 0, kQuilloCopyMixMain); }

// The two scripts of a pair: two single radios, or one for the linked pair.
struct SPairScripts {
    CHMIScript single, linked;
};
// `first` is the channel index within its kind, `value` the number stored in the selection.
// MakePair(kTargetChMtx, 0, 8) gives single radios storing 8 and 9 for matrix indexes 0 and 1,
// while the linked radio stores 8 alone.
SPairScripts MakePair(int kind, int first, int value)
{
    SPairScripts s;
    s.single = CHMIScriptBuilder()
                   .Add<CLCDCrsRadioChNameBox>(HMIPt(0, 0), Selection(), nullptr, value, kind, first)
                   .Add<CLCDCrsRadioChNameBox>(HMIPt(0, 20), Selection(), nullptr, value + 1, kind, first + 1)
                   .Build();
    s.linked = CHMIScriptBuilder()
                   .Add<CLCDCrsRadioOutLinkChNameBox>(HMIPt(0, 0), Selection(), nullptr, value, kind, first)
                   .Build();
    return s;
}
// The popup's script keeps the addresses of these scripts, so they are static. `n` must be 0 to 5.
const SPairScripts& Pair(int n)
{
    // AUX1-2 .. AUX7-8, MTX1-2, MTX3-4.
    static const SPairScripts pairs[6] = {MakePair(kTargetChAux, 0, 0), MakePair(kTargetChAux, 2, 2),
                                          MakePair(kTargetChAux, 4, 4), MakePair(kTargetChAux, 6, 6),
                                          MakePair(kTargetChMtx, 0, 8), MakePair(kTargetChMtx, 2, 10)};
    return pairs[n];
}

}  // namespace

CUICtrlVarCharRange::CUICtrlVarCharRange(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlVarChar(stream, holder)
{
    // The base constructor has already read the variable, so the next two bytes are the range, in
    // the order WriteScript put them. The cast restores the sign: 0xFF becomes -1.
    const int min = static_cast<int8_t>(HMIReadU8(stream));
    const int max = static_cast<int8_t>(HMIReadU8(stream));
    SetRange(min, max);
}

CLCDPaneQuilloCopyMixLevel::CLCDPaneQuilloCopyMixLevel(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent)
{
    BindVar(&QuilloCopyMixSelection);
    // Bound without notices: Keep reads every link, and runs once all are bound.
    for (int i = 0; i < 4; ++i) {
        mLinks[i] = std::make_unique<CPrmListener>(static_cast<CPrmListener*>(this));
        // Entry i watches the even aux of its pair: index 0, 2, 4 or 6.
        mLinks[i]->InitPrm(Link(kPrmBlockAux, 2 * i));
    }
    Keep();
}

void CLCDPaneQuilloCopyMixLevel::Keep()
{
    const int a = QuilloCopyMixSelection;
    // Matrix and main choices have no entry in mLinks and stay as they are.
    if (a < 0 || a > 7) return;
    // Integer division finds the pair: for 5, 5 / 2 is 2, so mLinks[2] is asked and a link moves
    // the choice to 4. An even value maps to itself, so running again after the change alters
    // nothing.
    if (mLinks[a / 2]->GetValue()) SetValue(2 * (a / 2));
}

bool FormatQuilloCopyMixQuestion(int mix, char* out, int size)
{
    // The initial text serves the main mix, and the other branches overwrite it: mix 9 takes the
    // name of matrix index 1. A number that is no mix returns false with `out` untouched.
    char name[16] = "MAIN";
    if (mix >= 0 && mix < 8)
        CTargetCh(kTargetChAux, mix).GetName(name);
    else if (mix >= 8 && mix < kQuilloCopyMixMain)
        CTargetCh(kTargetChMtx, mix - 8).GetName(name);
    else if (mix != kQuilloCopyMixMain)
        return false;
    std::snprintf(out, static_cast<size_t>(size), "Are you sure you want to copy %s MIX levels", name);
    return true;
}

bool ConfirmCopyQuilloMixLevels(int32_t user, CHMIFKeyCmdr* key)
{
    char question[80];
    if (!FormatQuilloCopyMixQuestion(QuilloCopyMixSelection, question, sizeof question)) return false;
    CUIMsgWinReqConfirm request;
    request.mTitle = "COPY MIX LEVEL";
    request.mText = question;
    request.mText2 = "to the Pimbo?";
    request.mBtnLabel = "COPY";
    request.mOnOK = &DoCopyQuilloMixLevels;
    request.mUserData = user;
    return request.Open(FKeyCmdrWindow(key));
}

int DoCopyQuilloMixLevels(intptr_t user, CHMIFKeyCmdr* key)
{
    // The popup the box was opened over goes after the box.
    CHMIWindow* popup = HMIOpenerWindow(FKeyCmdrWindow(key));
    // The opener is looked up before this call because it is reached through the box's own window,
    // which closes here.
    MsgBoxCloseWindow(user, key);
    if (popup) popup->RequestClose();
    return CopyQuilloMixLevels(QuilloCopyMixSelection, QuilloCopyPanFlag != 0);
}

const CHMIScript& QuilloCopyMixLevelPopup()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 291), "COPY MIX LEVEL", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneQuilloCopyMixLevel>(HMIPt(0, 0));
                    f.Add<CLCDPaneSelBtnBox>(HMIPt(43, 8), HMISz(616, 194), "Select MIX levels to be copied to Pimbo")
                        .Add<SelBtnBoxLabelPos>(163, 5)
                        .Children([](CHMIScriptBuilder& s) {
                            const struct {
                                int x, y, block, index, pair;
                            } blocks[] = {{145, 32, kPrmBlockAux, 0, 0}, {145, 72, kPrmBlockAux, 2, 1},
                                          {145, 112, kPrmBlockAux, 4, 2}, {145, 152, kPrmBlockAux, 6, 3},
                                          {345, 32, kPrmBlockMtx, 0, 4}, {345, 72, kPrmBlockMtx, 2, 5}};
                            // `index` is the pair's first channel, whose link parameter drives the
                            // block, and `pair` is the matching entry of Pair(). The two must
                            // agree: index 2 of the matrices goes with entry 5, whose radios store
                            // 10 and 11.
                            for (const auto& k : blocks)
                                s.Add<CLCDPaneToggleCtrlPrmBlk>(HMIPt(k.x, k.y), HMISz(65, 36), &Pair(k.pair).single,
                                                                &Pair(k.pair).linked,
                                                                HMICtrl<CUICtrlPrm>(Link(k.block, k.index)));
                            s.Add<CLCDCrsRadioBlue>(HMIPt(345, 132), Selection(), "MAIN LCR", kQuilloCopyMixMain);
                        });
                    f.Add<CLCDPaneSelBtnBox>(HMIPt(43, 206), HMISz(616, 26), nullptr)
                        .Children([](CHMIScriptBuilder& s) {
                            s.Add<CLCDCrsSelBtnBlue>(HMIPt(50, 5), HMICtrlCharInline(&QuilloCopyPanFlag, 0, 1),
                                                     "Copy PAN (All center on MONO MIX)");
                        });
                });
                b.Add<CLCDFKeyCmdr>(6, "CANCEL", &FKeyCloseWindow, 0);
                b.Add<CLCDFKeyCmdr>(7, "OK", &ConfirmCopyQuilloMixLevels, 0);
            })
            .Build();
    return script;
}

bool OpenQuilloCopyMixLevel(int32_t, CHMIFKeyCmdr* key)
{
    return OpenWindowScriptWithArg(&QuilloCopyMixLevelPopup(), FKeyCmdrWindow(key)) != nullptr;
}
