/*
 * Builds the two preference popups as scripts and carries out the actions behind their keys. Both
 * popups share templates for the SOLO and MONO controls; the control class passed in decides which
 * unit the same parameter numbers address. Ordinary controls write their parameter directly, while
 * RESET, PHONES and RELEASE first open a confirmation whose callback does the writing. Reset works
 * on a copy of the selected unit's image and hands it back to the unit store; release writes a
 * system parameter instead.
 */
#include "console/screens/pmm/QuilloPrefPopups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SysPrmRW.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/screens/pmm/QuilloUnitPanes.h"
#include "console/widgets/ui/UICtrlPrm.h"

namespace {

// The boxes below a bar start at y 18, which leaves one row free under its 17.
constexpr int kBarHeight = 17;
constexpr int kNoticeBack = 10;
// Negative on purpose: read back as a signed byte it is still below 0, so
// ConfirmReleaseQuilloEngMon takes it as "no monitor unit".
constexpr int kReleasedMonitor = -2;

// Unit settings (block 10) and the output block (block 2).
PrmId Setting(int prm) { return QuilloPrmId::Make(QuilloPrmId::kSystem, 0, 0, 0, 0, prm); }
// The line-out controls use 0 for the source, 1 for the low-pass filter and 3 for mono.
PrmId Output(int prm) { return QuilloPrmId::Make(QuilloPrmId::kMixAux, 0, 0, 0, 0, prm); }

// The sections' header bars: caption and width.
struct SSection {
    const char* caption;
    int width;
};
constexpr SSection kSections[] = {{"SOLO", 291}, {"MEMORY", 291}, {"LINE OUT", 229}, {"ENGINEER'S MONITOR", 229}};
// These values index kSections, so both lists must keep the same order.
enum : int { kSectionSolo, kSectionMemory, kSectionLineOut, kSectionEngMon };

// The script hands the section over as the pane's user value. An index outside the table draws
// nothing. The caption is centred on half the bar's width, for example x 145 for the 291 wide
// bars.
void DrawSectionBar(CHMIPane*, CHMIGraphPort& port, int32_t section)
{
    if (section < 0 || section >= static_cast<int>(std::size(kSections))) return;
    const SSection& s = kSections[section];
    port.SetBackColor(64);
    port.FillRect(0, 0, s.width, kBarHeight);
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(34);
    port.SetBackTransparent();
    port.MoveTo(s.width / 2, 2);
    port.DrawStringCentered(s.caption);
}

// Without a target server the answer is -1, which equals no real port, so tests against port 1
// simply fail.
int PrefSelectedPort() { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : -1; }

// The SOLO section on controls of kind C (the selected unit's or the
// engineer's monitor's).
template <class C>
void AddSoloSection(CHMIScriptBuilder& b)
{
    // The two MODE radios share one parameter and differ only in the value they stand for, 0 or 1.
    // The bar's pane is the parent, so all box positions count from its corner.
    b.Add<CHMIPaneGen>(HMIPt(61, 10), &DrawSectionBar, kSectionSolo).Children([](CHMIScriptBuilder& s) {
        s.Add<CLCDPaneSelBtnBox>(HMIPt(0, 18), HMISz(81, 64), "MODE").Children([](CHMIScriptBuilder& m) {
            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 23), HMICtrl<C>(Setting(2)), "ADD ON", 0);
            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 43), HMICtrl<C>(Setting(2)), "LAST", 1);
        });
        s.Add<CLCDPaneSelBtnBox>(HMIPt(83, 18), HMISz(208, 64), nullptr).Children([](CHMIScriptBuilder& m) {
            m.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 23), HMICtrl<C>(Setting(3)), "LAYER select clears SOLO");
        });
    });
}

template <class C>
void AddMonoBox(CHMIScriptBuilder& l)
{
    // At x 165 the 64 wide box ends at 229, flush with the LINE OUT bar. It also sits two columns
    // right of the LPF box, which ends at 93 + 70 = 163.
    l.Add<CLCDPaneSelBtnBox>(HMIPt(165, 18), HMISz(64, 84), nullptr).Children([](CHMIScriptBuilder& m) {
        m.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 23), HMICtrl<C>(Output(3)), "MONO");
    });
}

void DrawEngMonUpperBand(CHMIGraphPort& port, CDataStream&)
{
    port.SetForeColor(0);
    port.DrawLine(0, 80, 701, 80);
}

void DrawEngMonUnitFrame(CHMIGraphPort& port, CDataStream&)
{
    port.SetBackColor(64);
    port.FillRect(3, 3, 208, 19);
    SetLCDTextStyle(port);
    port.MoveTo(109, 6);
    port.DrawString("UNIT NAME");
    port.MoveTo(20, 20);
    port.DrawImageRows(GetQuilloImage(kQuilloImgUnitMute), 0, 26);
}

void DrawEngMonLowerBand(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    // One title in two halves; the second follows the first where the font
    // is wider than the place left for it.
    port.MoveTo(236, 12);
    port.DrawString("ENGINEER'S MONITOR ");
    // The second half starts at 315 at the earliest. If the pen stops at 300 it moves on to 315;
    // if it stops at 322 the text goes on from there, so the halves cannot overlap.
    port.MoveTo(std::max<int>(315, port.GetPen().x), 12);
    port.DrawString("PREFERENCES");
}

void DrawTextCentred(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawStringCentered(text);
}

void DrawMemoryNotice(CHMIPane*, CHMIGraphPort& port, int32_t)
{
    // DrawSectionBar does not use its pane argument, so null is enough here.
    DrawSectionBar(nullptr, port, kSectionMemory);
    port.SetBackColor(kNoticeBack);
    port.FillRect(0, 18, 291, 64);
    SetLCDTextStyle(port);
    DrawTextCentred(port, 145, 36, "MEMORY Operation is not available");
}

void DrawLineOutNotice(CHMIPane*, CHMIGraphPort& port, int32_t)
{
    DrawSectionBar(nullptr, port, kSectionLineOut);
    port.SetBackColor(kNoticeBack);
    // Taken as edges, the two areas are 91 by 84 and 70 by 84, the sizes of the SOURCE and LPF
    // boxes in the preferences popup. The columns from 165 on stay free for the MONO box, which is
    // a child of this pane.
    port.FillRect(0, 18, 91, 102);
    port.FillRect(93, 18, 163, 102);
    SetLCDTextStyle(port);
    port.MoveTo(24, 23);
    port.DrawString("SOURCE");
    DrawTextCentred(port, 45, 47, "Follow");
    DrawTextCentred(port, 45, 63, "Target");
    port.MoveTo(117, 23);
    port.DrawString("LPF");
    DrawTextCentred(port, 128, 47, "Follow");
    DrawTextCentred(port, 128, 63, "Target");
}

}  // namespace

// --- scripts ----------------------------------------------------------------------------------------

const CHMIScript& QuilloPreferencesPopup()
{
    // Built on the first call and kept from then on, so callers may hold on to the reference.
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 295), "Pimbo PREFERENCES", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Include(QuilloSelUnitHeader());
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 65), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    AddSoloSection<CUICtrlPrmSelQuillo>(f);
                    f.Add<CHMIPaneGen>(HMIPt(61, 102), &DrawSectionBar, kSectionMemory).Children([](CHMIScriptBuilder& s) {
                        s.Add<CLCDPaneSelBtnBox>(HMIPt(0, 18), HMISz(291, 46), nullptr).Children([](CHMIScriptBuilder& m) {
                            m.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 5), HMICtrl<CUICtrlPrmSelQuillo>(Setting(5)),
                                                     "Disable RECALL button");
                            m.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 25), HMICtrl<CUICtrlPrmSelQuillo>(Setting(6)),
                                                     "Disable STORE button");
                        });
                    });
                    f.Add<CHMIPaneGen>(HMIPt(412, 10), &DrawSectionBar, kSectionLineOut).Children([](CHMIScriptBuilder& l) {
                        l.Add<CLCDPaneSelBtnBox>(HMIPt(0, 18), HMISz(91, 84), "SOURCE").Children([](CHMIScriptBuilder& m) {
                            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 23), HMICtrl<CUICtrlPrmSelQuillo>(Output(0)), "MAIN BUS", 0);
                            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 43), HMICtrl<CUICtrlPrmSelQuillo>(Output(0)), "AUX BUS", 1);
                            // PHONES addresses the same parameter as the other two radios, but
                            // through the control whose PutValue does nothing. Choosing it
                            // therefore leaves the source as it is until ApplyQuilloPhones writes
                            // the value.
                            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 63), HMICtrl<CUICtrlPrmSelQuilloDummy>(Output(0)), "PHONES", 2);
                            // Added straight after the PHONES radio because it belongs to that
                            // control alone; MAIN BUS and AUX BUS take effect without a question.
                            m.Add<CtrlCallback>(&ConfirmQuilloPhones);
                        });
                        l.Add<CLCDPaneSelBtnBox>(HMIPt(93, 18), HMISz(70, 84), "LPF").Children([](CHMIScriptBuilder& m) {
                            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 23), HMICtrl<CUICtrlPrmSelQuillo>(Output(1)), "OFF", 0);
                            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 43), HMICtrl<CUICtrlPrmSelQuillo>(Output(1)), "80Hz", 1);
                            m.Add<CLCDCrsRadioBlue>(HMIPt(5, 63), HMICtrl<CUICtrlPrmSelQuillo>(Output(1)), "120Hz", 2);
                        });
                        AddMonoBox<CUICtrlPrmSelQuillo>(l);
                    });
                });
                b.Add<CLCDFKeyCmdr>(6, "RESET", &ConfirmResetQuilloPreferences, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

const CHMIScript& QuilloEngMonSetupPopup()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupEngMonQuillo>(HMIPt(-1, -1), HMISz(-1, 336), "Pimbo ENGINEER'S MONITOR SETUP", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 81), HMINativeDrawScript<&DrawEngMonUpperBand>())
                    .Children([](CHMIScriptBuilder& u) {
                        u.Add<CLCDPaneFrameBlueSi2>(HMIPt(245, 7), HMISz(211, 67),
                                                    HMINativeDrawScript<&DrawEngMonUnitFrame>())
                            .Children([](CHMIScriptBuilder& n) {
                                // The unit name and MONITOR-ONLY work on system parameters of the
                                // console, while the SOLO and MONO controls of this popup work on
                                // parameters of the monitor unit.
                                n.Add<CLCDCrsEngMonQuilloName>(HMIPt(80, 25), HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonDevId)),
                                                               HMISz(127, 17), 28);
                                n.Add<CLCDPaneQuilloEngMonSysVersion>(HMIPt(11, 49));
                                n.Add<CLCDPaneQuilloEngMonPanelVersion>(HMIPt(120, 49));
                            });
                    });
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 82), HMISz(-1, -1), HMINativeDrawScript<&DrawEngMonLowerBand>())
                    .Children([](CHMIScriptBuilder& f) {
                        f.Add<CHMIPane>(HMIPt(0, 23)).Children([](CHMIScriptBuilder& p) {
                            AddSoloSection<CUICtrlPrmEngMonQuillo>(p);
                            // The notices stand at the same places as the MEMORY and LINE OUT
                            // sections of the preferences popup, so the two layouts match. Of the
                            // line output only MONO remains adjustable here.
                            p.Add<CHMIPaneGen>(HMIPt(61, 102), &DrawMemoryNotice, 0);
                            p.Add<CHMIPaneGen>(HMIPt(412, 10), &DrawLineOutNotice, 0).Children([](CHMIScriptBuilder& l) {
                                AddMonoBox<CUICtrlPrmEngMonQuillo>(l);
                            });
                            p.Add<CHMIPaneGen>(HMIPt(412, 123), &DrawSectionBar, kSectionEngMon).Children([](CHMIScriptBuilder& e) {
                                e.Add<CLCDPaneSelBtnBox>(HMIPt(0, 18), HMISz(229, 26), nullptr).Children([](CHMIScriptBuilder& m) {
                                    m.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 5), HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonMonitorOnly)),
                                                             "MONITOR-ONLY");
                                });
                            });
                        });
                    });
                b.Add<CLCDFKeyCmdr>(5, "RELEASE\rENG MON", &ConfirmReleaseQuilloEngMon, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

// --- reset ------------------------------------------------------------------------------------------

bool ConfirmResetQuilloPreferences(int32_t, CHMIFKeyCmdr* key)
{
    // Nothing changes yet: the result only tells whether the box opened. The reset itself runs
    // from the box's RESET button.
    return OpenQuilloConfirm(FKeyCmdrWindow(key), "This resets the Preference settings.", "Reset", "RESET",
                             &ApplyResetQuilloPreferences);
}

int ApplyResetQuilloPreferences(intptr_t, CHMIFKeyCmdr* key)
{
    const CHMIFKeyWinCloser closer(key);
    // True writes the whole image back; false would write only its memory section.
    EditSelectedQuilloImage(&ResetQuilloPreferences, true);
    return 1;
}

bool EditSelectedQuilloImage(bool (*edit)(uint8_t* image), bool wholeImage)
{
    // All three are needed: the server names the unit, the store holds its image and the callback
    // changes it.
    if (!gTargetQuilloServer || !gQuilloCurStore || !edit) return false;
    const int port = gTargetQuilloServer->GetPort(), unit = gTargetQuilloServer->GetUnit();
    auto image = std::make_unique<uint8_t[]>(kQuilloImageSize);
    // The callback works on this private copy, so the store sees no half-finished edit. If the
    // copy cannot be made, nothing is written.
    if (!gQuilloCurStore->CopyUnitImage(port, unit, image.get())) return false;
    edit(image.get());
    return wholeImage ? gQuilloCurStore->SetUnitImage(port, unit, image.get())
                      : gQuilloCurStore->SetMemorySection(port, unit, image.get());
}

// --- line-out source ---------------------------------------------------------------------------------

void ConfirmQuilloPhones(CHMIControl* control, int)
{
    // The callback type covers all controls, but only a parameter control can name the parameter
    // to write, so others are ignored.
    auto* prm = dynamic_cast<CHMICtrlPrm*>(control);
    if (!prm) return;
    // The parameter id travels as the box's user value. Going through uint32_t keeps a set top bit
    // from being sign-extended, and ApplyQuilloPhones reverses the same casts. There is no key
    // here to take a window from, hence the null parent.
    OpenQuilloConfirm(nullptr, "PHONES includes Ambient Mic that may cause feedback.", "change to PHONES", "CHANGE",
                      &ApplyQuilloPhones, static_cast<intptr_t>(static_cast<uint32_t>(prm->GetPrmId())));
}

int ApplyQuilloPhones(intptr_t id, CHMIFKeyCmdr* key)
{
    FKeyCloseWindow(0, key);
    // The value 2 is the one the PHONES radio stands for. It goes straight to the store, since the
    // radio's own control would drop it.
    if (gQuilloCurStore) gQuilloCurStore->Set(static_cast<PrmId>(static_cast<uint32_t>(id)), 2);
    return 1;
}

// --- engineer's monitor -------------------------------------------------------------------------------

void FormatQuilloReleaseQuestion(const char* name, char* out, int size)
{
    // One byte more than a full name, so the text is terminated even when all characters are used;
    // a longer name is cut off.
    char cut[kQuilloUnitNameSize + 1] = {};
    std::snprintf(cut, sizeof cut, "%s", name ? name : "");
    // Stopping at k = 1 keeps the first character. "MIX  " becomes "MIX", a name of blanks only
    // becomes a single blank, and an empty name starts at k = -1 and skips the loop.
    for (int k = static_cast<int>(std::strlen(cut)) - 1; k >= 1 && cut[k] == ' '; --k) cut[k] = 0;
    CUIMsgConfirmCreator prefix("", nullptr, false);
    // An empty verb yields just the standard wording, so this question begins like the other
    // confirmations. The wording must not be empty, because its last character is removed next.
    std::string lead = prefix.Create();
    lead.pop_back();  // the question mark
    std::snprintf(out, static_cast<size_t>(size), "%s Release \"%s\"", lead.c_str(), cut);
}

bool ConfirmReleaseQuilloEngMon(int32_t user, CHMIFKeyCmdr* key)
{
    if (PrefSelectedPort() != 1) return false;
    // Read as a signed byte, so a stored 0xFF counts as -1. A missing parameter store gives the
    // same "no unit" result.
    const int unit = static_cast<int8_t>(gLocalSysPrmRW ? gLocalSysPrmRW->Get(SysPrmId(kSysPrmEngMonDevId)) : -1);
    // With no monitor unit there is no name to ask about, so the release runs at once, without a
    // box.
    if (unit < 0) return ReleaseQuilloEngMon(user, key) != 0;
    // Zero-filled one byte beyond the name, so the loop below leaves a terminator. Without a unit
    // store the name is all blanks.
    char name[kQuilloUnitNameSize + 1] = {};
    for (int k = 0; k < kQuilloUnitNameSize; ++k)
        name[k] = static_cast<char>(gQuilloCurStore ? gQuilloCurStore->Get(QuilloUnitNamePrm(1, unit, k)) : ' ');
    char question[80];
    FormatQuilloReleaseQuestion(name, question, sizeof question);
    CUIMsgWinReqConfirm request;
    // The question takes two lines: the unit's name is in the first, the fixed rest in the second.
    request.mText = question;
    request.mText2 = "from ENGINEER'S MONITOR?";
    request.mBtnLabel = "RELEASE";
    request.mOnOK = &ReleaseQuilloEngMon;
    return request.Open(FKeyCmdrWindow(key));
}

int ReleaseQuilloEngMon(intptr_t, CHMIFKeyCmdr* key)
{
    // Closing comes first, and if it fails the monitor stays assigned. The port is tested again
    // below because this also runs from the confirmation box, where the selection may have changed
    // since the question was asked.
    if (!FKeyCloseWindow(0, key)) return 0;
    // Through the store that also tells the console.
    if (CPrmSysPrmRW* store = GetSysPrmStore(-1); store && PrefSelectedPort() == 1)
        store->SetChecked(SysPrmId(kSysPrmEngMonDevId), kReleasedMonitor, kPrmWriteSet);
    return 1;
}
