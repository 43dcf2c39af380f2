/*
 * Builds the window that copies one unit's settings to others and carries out its MARK ALL and
 * PASTE keys. PASTE carries a registry reference to the section mask; ConfirmQuilloPaste resolves
 * it and opens a question with the mask's address as user value. The answer runs
 * PasteQuilloSettings, which goes back to the window behind the question, gathers the destinations
 * from its mark list and hands them to the copy manager. The list is looked up by pane id at each
 * step, so no pointer to it is kept between key presses.
 */
#include "console/screens/pmm/QuilloCopyPopup.h"

#include "console/graph/LCDGraph.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/data/pmm/QuilloPrmComManager.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloMarkList.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/kit/panes/ScrollFrame.h"

// One bit per section, numbered as in kQuilloSectionButtons: with bit 2 (GROUP MIX) off and the
// rest on, the value is 0x0B.
uint8_t QuilloCopyParamMask = 0x0F;

namespace {

constexpr const char* kCopyPopupTitle = "Pimbo COPY";
constexpr int kListId = CLCDPaneScrollListV::kPaneId;
constexpr int kListX = 214;
// The frame's title bar is low: the list starts 20 pixels down.

// The byte the CLEAR MARKS key's control stands on (the key shows the marks).
int8_t gClearMarkValue = 0;

CLCDCrsQuilloMarkList* MarkListOf(CHMIPane* window)
{
    // A null window, a missing pane and a pane of another type under this id all come out as null,
    // so callers need one test only.
    return window ? dynamic_cast<CLCDCrsQuilloMarkList*>(window->FindPane(kListId)) : nullptr;
}

// The static drawing of the list frame: the column headings over the list,
// the source unit copied to the destination units.
void DrawCopyFrame(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.MoveTo(kListX + 5, 3);
    port.DrawString("DEST");
    port.MoveTo(kListX + 50, 3);
    port.DrawString("NO.");
    port.MoveTo(kListX + 106, 3);
    port.DrawString("UNIT NAME");
    port.MoveTo(17, 82);
    port.DrawString("Copy Current Parameters");
    for (int x : {11, 131}) {
        port.MoveTo(x, 103);
        port.DrawImage(GetQuilloImage(kQuilloImgUnit));
    }
    port.MoveTo(124, 151);
    port.DrawString("DESTINATION");
    port.MoveTo(11, 204);
    port.DrawString("Press [ENTER] to edit MARK.");
}

const CHMIScript& MarkCheckScript()
{
    // Static because the confirm request takes the script's address, which must stay valid after
    // ConfirmQuilloPaste has returned.
    static const CHMIScript script = CHMIScriptBuilder().Add<CLCDPaneQuilloMarkCheck>(kListId).Build();
    return script;
}

bool MarkAll(int32_t, CHMIFKeyCmdr* key)
{
    CLCDCrsQuilloMarkList* list = MarkListOf(FKeyCmdrWindow(key));
    if (!list) return false;
    list->MarkQuilloUnits(-1);
    return true;
}

}  // namespace

bool ConfirmQuilloPaste(int32_t mask, CHMIFKeyCmdr* key)
{
    uint8_t* sections = RefRegistry::Resolve<uint8_t>(static_cast<RefIndex>(mask));
    CHMIWindow* window = FKeyCmdrWindow(key);
    if (!sections || !MarkListOf(window)) return false;
    CUIMsgConfirmCreator question("paste Pimbo settings", nullptr, false);
    CUIMsgWinReqConfirm request;
    request.mText = question.Create();
    request.mBtnLabel = "PASTE";
    request.mOnOK = &PasteQuilloSettings;
    // The address is passed, not the value: the mask is read when the question is answered. That
    // works because QuilloCopyParamMask lives as long as the program.
    request.mUserData = reinterpret_cast<intptr_t>(sections);
    request.mExtraScript = &MarkCheckScript();
    return request.Open(window);
}

int PasteQuilloSettings(intptr_t mask, CHMIFKeyCmdr* key)
{
    // The key belongs to the question window, so its opener must be fetched before the next line
    // closes that window. The mark list is then searched in the opener, not in the question.
    CHMIWindow* popup = HMIOpenerWindow(FKeyCmdrWindow(key));
    if (!FKeyCloseWindow(0, key)) return 0;
    CLCDCrsQuilloMarkList* list = MarkListOf(popup);
    const auto* sections = reinterpret_cast<const uint8_t*>(mask);
    if (!list || !sections || !gTargetQuilloServer) return 0;
    const int port = list->GetPort();
    const int source = gTargetQuilloServer->GetUnit();

    CVeskSplitDevMap units;
    // Marks take precedence: with units 3 and 5 marked and the cursor on 8, unit 8 is not a
    // destination. The cursor's unit counts only without marks, and a negative target adds
    // nothing.
    if (list->HasMarks()) {
        units.AddPort(port, list->GetMarks());
    } else if (const int target = list->GetQuilloPasteTarget(); target >= 0) {
        units.Set(CVeskSplitDevMap::IndexOf(port, target));
    }
    // The source is taken out last, whichever way it got in. With 3 and 5 marked and 5 as the
    // source, only 3 remains; with only 5 marked the map is empty and no copy starts.
    if (source >= 0) units.Reset(CVeskSplitDevMap::IndexOf(port, source));

    const uint8_t* image = gQuilloCurStore && source >= 0 ? gQuilloCurStore->GetUnitImage(port, source) : nullptr;
    CQuilloCopyManager* copy = GetQuilloCopyManager();
    if (units.GetSetCount() > 0 && image && copy) {
        copy->Start(image, *sections, units, list, list->GetRootWindow());
        return 1;
    }
    list->UnmarkQuilloUnits(-1);
    list->RefreshQuilloMarkList();
    CUIMsgWinReqMessage done;
    done.mTitle = kCopyPopupTitle;
    done.mText = "Completed.";
    done.mBtnLabel = "CLOSE";
    return done.Open(list->GetRootWindow()) ? 1 : 0;
}

CHMIScript QuilloSectionPopup(const char* title, const char* box, const QuilloScriptPart& area,
                              const QuilloScriptPart& buttons, const QuilloScriptPart& keys)
{
    return CHMIScriptBuilder()
        .Add<CLCDWinPopupSelQuillo>(HMIPt(-1, -1), HMISz(-1, 291), title, nullptr)
        .Children([&](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& f) {
                f.Add<CHMIPane>(HMIPt(7, 7)).Children(area);
                f.Add<CLCDPaneSelBtnBox>(HMIPt(481, 50), HMISz(193, 136), box).Children(buttons);
            });
            // The keys go to the window's own builder and become siblings of the blue frame, while
            // area and buttons are placed inside it.
            keys(b);
        })
        .Build();
}

const CHMIScript& QuilloCopyPopup()
{
    // Built on the first call and shared by later ones, so the mask is also registered just once.
    static const CHMIScript script = QuilloSectionPopup(
        kCopyPopupTitle, "COPY PARAMETERS",
        [](CHMIScriptBuilder& a) {
            a.Add<CLCDPaneQuilloListScrollBar>(HMIPt(399, 39), HMISz(19, 184));
            a.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(398, 223), HMINativeDrawScript<&DrawCopyFrame>(),
                                          CLCDPaneScrollFrameTSH::kTitleBarHeight, 1);
            a.Add<CLCDCrsQuilloMarkList>(HMIPt(kListX, 20), HMISz(181, 200), 10);
            a.Add<CLCDPaneSelQuilloNumberNameC>(HMIPt(45, 151));
        },
        [](CHMIScriptBuilder& s) {
            // The four section buttons take y 55 to 115 in the box; ALL and CLR sit above them at
            // y 26.
            AddQuilloSectionButtons<CLCDCrsSelBtnBlue, CHMICtrlBitChar>(s, &QuilloCopyParamMask);
            s.Add<CLCDCrsSelBtnALL>(HMIPt(98, 26));
            s.Add<CLCDCrsSelBtnCLR>(HMIPt(148, 26));
        },
        [](CHMIScriptBuilder& b) {
            b.Add<CLCDFKeyCmdr>(0, "MARK\rALL", &MarkAll, 0);
            b.Add<CLCDFKeyCmdrQuilloClearMark>(1, HMICtrlCharInline(&gClearMarkValue, 0, 1), "CLEAR\rMARKS", kListId);
            // A key's user value has 32 bits, too few for a pointer on a 64-bit platform, so the
            // mask is registered and its reference passed. ConfirmQuilloPaste must resolve it as
            // the same type, uint8_t.
            b.Add<CLCDFKeyCmdr>(4, "PASTE", &ConfirmQuilloPaste,
                                static_cast<int32_t>(RefRegistry::Register(&QuilloCopyParamMask)));
            b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        });
    return script;
}
