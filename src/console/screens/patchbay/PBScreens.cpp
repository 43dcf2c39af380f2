/*
 * Builds the INPUT and OUTPUT patch screens from one script template and turns an entered matrix
 * cell into a scene parameter write. OnEnterCell notes the wanted patch in the single record
 * behind PBPendingPatch; up to two questions may follow, first about an external insert and then
 * about the patch being replaced, and WritePending ends the chain by writing the record. The line
 * panes work the other way, from the stored patch to the lit cell. The selected port bank decides
 * which port a matrix column stands for, and the tab memory tells the PATCHBAY key which screen to
 * open.
 */
#include "console/screens/patchbay/PBScreens.h"

#include <cstdio>
#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/PaEditPopup.h"
#include "console/screens/patchbay/PbLibraryPopups.h"
#include "console/kit/patchbay/PBPanes.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

constexpr int kAssignBoxBack = 32, kPanelFill = 66, kHeadingColor = 35, kArrowColor = 34, kBarColor = 0;
constexpr int kHeadingX = 57, kHeadingY = 104;
constexpr int kHeadingsLineY = 37;

// The PATCHBAY key: the tab of the patchbay's own tab memory, which the
// screens and OpenPatchbayOnChannel keep up to date.
class CPBTabKeyHandler : public CUITabScrKeyHandler {
public:
    CPBTabKeyHandler(int code, const CHMIScript* const (&tabs)[8]) : CUITabScrKeyHandler(code, tabs) {}
    const CHMIScript* GetScreenScript() const override;
};

std::unique_ptr<CPBTabKeyHandler> gPatchbayKey;

// Input patches are stored per channel and output patches per port: the parameter belongs to the
// destination and its value is the source, so one source can feed several destinations.
PrmId InputPatchId(int ch) { return ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource); }
PrmId OutputPatchId(int port) { return ScenePrmId::Make(kPrmBlockOutPb, port, 0, kPbPrmSource); }
PrmId ExtInsOnId(int n) { return ScenePrmId::Make(kPrmBlockExtIns, n, 0, kExtInsPrmOn); }

// Without a scene store this gives -1, the same number that marks an empty patch, so the
// destination reads as unpatched; WritePending tests the store again before it writes.
int Scene(PrmId id) { return gCurSceneRW ? gCurSceneRW->Get(id) : -1; }

// ---- background

void PbDrawArrow(CHMIGraphPort& port, int x, int y)
{
    // 7 x 13, pointing right.
    port.FillTriangle(CHMIPoint(x, y), CHMIPoint(x + 7, y + 6), CHMIPoint(x, y + 13));
}

// Each frame stands 3 pixels outside the pane it surrounds: the first runs from (11, 40) to (143,
// 66), while its 126 x 20 pane in ScreenScript covers (14, 43) to (140, 63). A pane moved there
// needs its frame and fill moved here too.
void DrawBackground(CHMIGraphPort& port, const char* heading)
{
    // Restores the port on return, so the colours, text style and transparent background set below
    // do not leak into later drawing.
    CHMIGraphPortStateSaver saved(port);
    if (gLCDFrameDrawBlueB) {
        gLCDFrameDrawBlueB->Draw(port, CHMIRect(11, 40, 143, 66));
        gLCDFrameDrawBlueB->Draw(port, CHMIRect(160, 40, 292, 66));
        gLCDFrameDrawBlueB->Draw(port, CHMIRect(301, 8, 565, 66));
    }
    port.SetBackColor(kAssignBoxBack);
    port.FillRect(14, 43, 140, 63);
    port.FillRect(163, 43, 289, 63);
    port.SetBackColor(kPanelFill);
    port.FillRect(15, 75, 160, 127);
    port.SetForeColor(kArrowColor);
    port.SetBackColor(kArrowColor);
    PbDrawArrow(port, 148, 46);
    PbDrawArrow(port, 145, 95);
    SetLCDTextStyle(port);
    port.SetBackTransparent();
    port.SetForeColor(kHeadingColor);
    port.MoveTo(95, 16);
    port.DrawString("CURRENT ASSIGN");
    port.MoveTo(kHeadingX, kHeadingY);
    port.DrawString(heading);
    // The matrix frame starts at (12, 72) and its vertical list at (28, 57) inside it, so on the
    // screen the list begins at x 40 and covers y 129 to 347; this 2-pixel bar touches its left
    // edge.
    port.SetBackColor(kBarColor);
    port.FillRect(38, 129, 40, 347);
}

void DrawInputBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawBackground(port, "INPUTS"); }
void DrawOutputBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawBackground(port, "OUTPUTS"); }

// ---- patching

// The window that asks: the screen shown.
CHMIPane* Asker() { return GetLCDWindowGroup() ? GetLCDWindowGroup()->FindWindow(kWinIdScreen) : nullptr; }

// The end of the chain: called with a null command to write at once, or with the key of the
// reassign question. It returns 1 when the record was handed to the scene and 0 without a scene or
// a destination; what SetChecked answers is not looked at.
int WritePending(intptr_t /*argument*/, CHMIFKeyCmdr* command)
{
    if (command) command->CloseWindow();
    const SPBPendingPatch& p = PBPendingPatch();
    if (!gCurSceneRW || p.id == kNoPrmId) return 0;
    gCurSceneRW->SetChecked(p.id, p.value, kPrmWriteEdit);
    // The insert is switched off only here, after the patch, so a question left without OK changes
    // neither the patch nor the insert.
    if (p.insert >= 0) gCurSceneRW->SetChecked(ExtInsOnId(p.insert), 0, kPrmWriteEdit);
    return 1;
}

// The question while the preference is on, or the write at once.
bool AskOverride(const char* what, const char* where)
{
    // A null `what` means there is no replaced patch to name, so the write goes ahead even with
    // the preference on.
    if (!what || !ConfirmPatchbay()) return WritePending(0, nullptr) != 0;
    return AskPatchReassign(what, where, &WritePending, 0, Asker());
}

// The override question of the INPUT screen: the channel's current port.
bool InputOverride()
{
    const SPBPendingPatch& p = PBPendingPatch();
    const int current = Scene(p.id);
    SPBPortLabel label;
    // A channel without a patch, or one whose port has no label, leaves nothing to put in the
    // question.
    if (current < 0 || !GetPBInputPortLabel(current, &label)) return AskOverride(nullptr, nullptr);
    char channel[16], port[40];
    // For the INPUT screen the record's column field holds the channel, which is the matrix row.
    CTargetCh(kTargetChCh, p.column).GetName(channel);
    FormatPBPortLabel(label, port, sizeof port, true, true);
    return AskOverride(channel, port);
}

// The override question of the OUTPUT screen: the port's current source.
bool OutputOverride()
{
    const SPBPendingPatch& p = PBPendingPatch();
    // The stored source code is looked up as a row of the source list, since the name comes from
    // the row; a code without a row skips the question.
    const int row = FindPBOutputIndex(Scene(p.id));
    const int port = GetPBPortBankSelect().GetOutputPort(p.column);
    SPBPortLabel label;
    if (row < 0 || !GetPBOutputPortLabel(port, &label)) return AskOverride(nullptr, nullptr);
    char source[40], where[40];
    const CTargetCh ch = GetPBOutputSourceCh(row);
    // A source that is a channel goes by the channel's name, any other by the label of its row.
    if (ch.IsNone())
        GetPBOutputSourceLabel(row, source, sizeof source);
    else
        ch.GetName(source);
    FormatPBPortLabel(label, where, sizeof where, true, true);
    return AskOverride(source, where);
}

// The argument is the insert number that AskExtIns put in mUserData. It is only noted in the
// record, then the chain goes on to the override question, which may also write at once. The first
// question closes before the second can open.
int DisableAndGoOnInput(intptr_t argument, CHMIFKeyCmdr* command)
{
    if (command) command->CloseWindow();
    PBPendingPatch().insert = static_cast<int16_t>(argument);
    return InputOverride() ? 1 : 0;
}

int DisableAndGoOnOutput(intptr_t argument, CHMIFKeyCmdr* command)
{
    if (command) command->CloseWindow();
    PBPendingPatch().insert = static_cast<int16_t>(argument);
    return OutputOverride() ? 1 : 0;
}

// "<port> is used for EXT FX<n>." with DISABLE.
bool AskExtIns(const char* port, int insert, UIMsgCallback* next)
{
    char text[80];
    // Inserts count from 0 in the parameters and from 1 on the display, so insert 0 reads EXT FX1.
    std::snprintf(text, sizeof text, "%s is used for EXT FX%d.", port, insert + 1);
    CUIMsgWinReqCaution request(text, "Do you want to disable it?");
    request.mBtnLabel = "DISABLE";
    request.mUserData = insert;
    request.mOnOK = next;
    return request.Open(Asker());
}

// The rows and columns of the frame's lists; false without both.
bool QueryMatrix(const CLCDCrsMatrixFrame& frame, SHMIScrollInfo& rows, SHMIScrollInfo& columns)
{
    return frame.QueryRows(rows) && frame.QueryColumns(columns);
}

// A shared user lock of the controls' globals; true (after the notice) when it refuses.
bool Locked(int lock) { return gUICtrl && CUICtrlLock::CheckLocked(gUICtrl->userLock[lock]) != 0; }

// ---- tabs

CLCDTabScreenMemorizer& PBTabMemo()
{
    // The slots start empty and PBTabs fills them. ScreenScript takes the memory's address from
    // here and not from PBTabs, because PBTabs builds the screen scripts and would re-enter the
    // initialisation of the very static being built.
    static CLCDTabScreenMemorizer memo({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return memo;
}

// The other tab: opens its screen through the tab memory.
class CPBFKeyTab : public CLCDFKeyTabOthersB {
public:
    using CLCDFKeyTabOthersB::CLCDFKeyTabOthersB;
    // Going through PBTabs makes sure both script slots are filled before a tab is opened.
    bool Execute() override { return PBTabs().OpenTab(GetUserValue(), nullptr); }
};

// The parts both screens share; `output` picks the OUTPUT screen's.
template <bool output>
const CHMIScript& ScreenScript()
{
    // Built on the first call and then kept, one script for each value of `output`. The panes get
    // only their places and arguments here; the channels and ports they show follow later from the
    // bank and the scroll position.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreen>("PATCHBAY", output ? HMINativeDrawScript<&DrawOutputBackground>()
                                             : HMINativeDrawScript<&DrawInputBackground>());
        b.Add<ScreenKey>(kPBScreenKey).Add<WindowLED>(kPBScreenLed);
        b.Add<TabIndex>(&PBTabMemo(), output ? kPBTabOutput : kPBTabInput);
        b.Children([](CHMIScriptBuilder& s) {
            s.Add<CLCDPaneScrollBarVwF>(HMIPt(692, 126), HMISz(CLCDPaneScrollBarVwF::kWidth, 223));
            s.Add<CPBPaneScrollBarHwF>(HMIPt(134, 354), HMISz(554, CLCDPaneScrollBarHwF::kHeight));
            // Positions in here are relative to the matrix frame's corner at (12, 72).
            auto matrix = [](CHMIScriptBuilder& m) {
                m.Add<CPBPaneBankInfo>(HMIPt(45, 16));
                if constexpr (output) {
                    m.Add<CPBPaneOutputListH>(HMIPt(150, 39), HMISz(523, 16));
                    m.Add<CPBPaneOutputMeters>(HMIPt(150, 21), HMISz(523, 17)).Children(&CPBPaneMeters::AddCells);
                    m.Add<CPBPaneOutputLabelH>(HMIPt(150, 3), HMISz(523, 16));
                    m.Add<CPBPaneOutputListV>(HMIPt(28, 57), HMISz(120, 218));
                    for (int k = 0; k < kPBColumnsPerPage; ++k)
                        m.Add<CPBPaneMatrixOutput>(HMIPt(150 + kPBColumnPitch * k, 57), HMISz(23, 218), k);
                } else {
                    m.Add<CPBPaneInputListH>(HMIPt(150, 39), HMISz(523, 16));
                    m.Add<CPBPaneInputMeters>(HMIPt(150, 21), HMISz(523, 17)).Children(&CPBPaneMeters::AddCells);
                    m.Add<CPBPaneInputLabelH>(HMIPt(150, 3), HMISz(523, 16));
                    m.Add<CPBPaneInputListV>(HMIPt(28, 57), HMISz(120, 218));
                    // The rows follow the grid's pitch of 20, 18 high with a gap of 2: row 2 lies
                    // at 57 + 40 = 97. The last argument is the line's number, which UpdateParam
                    // adds to the scroll position as mK.
                    for (int k = 0; k < kPBRowsPerPage; ++k)
                        m.Add<CPBPaneMatrixInput>(HMIPt(150, 57 + 20 * k), HMISz(523, 18), k);
                }
            };
            if constexpr (output) {
                s.Add<CPBCrsMatrixFrmOutput>(HMIPt(12, 72), HMISz(676, 278), nullptr).Children(matrix);
                s.Add<CPBPaneCurOutputInfo1>(HMIPt(14, 43), HMISz(126, 20));
                s.Add<CPBPaneCurOutputInfo2>(HMIPt(163, 43), HMISz(126, 20));
            } else {
                s.Add<CPBCrsMatrixFrmInput>(HMIPt(12, 72), HMISz(676, 278), nullptr).Children(matrix);
                s.Add<CPBPaneCurInputInfo1>(HMIPt(14, 43), HMISz(126, 20));
                s.Add<CPBPaneCurInputInfo2>(HMIPt(163, 43), HMISz(126, 20));
            }
            s.Add<CPBPaneCurPortInfo>(HMIPt(304, 11), HMISz(258, 52));
            s.Add<CLCDPaneTabCurLine>(HMIPt(0, 0));
            if constexpr (output) {
                s.Add<CPBFKeyTab>(0, "INPUT", kPBTabInput);
                s.Add<CLCDFKeyTabCurrentB>(1, "OUTPUT");
            } else {
                s.Add<CLCDFKeyTabCurrentB>(0, "INPUT");
                s.Add<CPBFKeyTab>(1, "OUTPUT", kPBTabOutput);
            }
            s.Add<CPBFKeyCmdrCtrlBankSel>(2, HMICtrl<CPBCtrlBank>(), "CONSOLE", kPBBankConsole);
            s.Add<CPBFKeyCmdrCtrlBankSel>(3, HMICtrl<CPBCtrlBank>(), "Vesk", 0);
            s.Add<CLCDFKeyCmdr>(5, "LIBRARY", output ? &OpenOutPbLibrary : &OpenInPbLibrary, 0);
            if constexpr (!output) s.Include(PatchbayPreampEditKeyScript());
        });
        return b.Build();
    }();
    return script;
}

}  // namespace

// One record serves both screens, because the questions are answered by plain functions that
// receive just an integer and the key. It holds a single patch, so the next entered cell
// overwrites it.
SPBPendingPatch& PBPendingPatch()
{
    static SPBPendingPatch pending;
    return pending;
}

// ---- frames

CPBCrsMatrixFrame::CPBCrsMatrixFrame(CDataStream& stream, CHMIPane* parent) : CLCDCrsMatrixFrame(stream, parent)
{
    SetGrid(kPBGridX, kPBGridY, kPBColumnPitch, 20);
}

void CPBCrsMatrixFrame::DrawSelf(CHMIGraphPort& port)
{
    CLCDCrsMatrixFrame::DrawSelf(port);
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(kBarColor);
    // Drawn over the parent's grid; the bar fills y 37 to 39 and ends where the horizontal port
    // list begins.
    port.FillRect(mX0, kHeadingsLineY, GetLocalBounds().right, kHeadingsLineY + 2);
}

// The row is the channel and the column a port of the selected bank. Every field of the record is
// set before a question opens, since the answers work from the record alone. The result is false
// when the cell is refused, and otherwise tells whether the patch was written or a question
// opened.
bool CPBCrsMatrixFrmInput::OnEnterCell()
{
    if (Locked(SUICtrlGlobals::kLockFunction0)) return false;
    SHMIScrollInfo rows, columns;
    if (!QueryMatrix(*this, rows, columns)) return false;
    const int channel = rows.current, column = columns.current;
    if (column < 0 || channel < 0 || channel >= kPBInputRows) return false;
    const int port = GetPBPortBankSelect().GetInputPort(column);
    if (port < 0) return false;
    SPBPendingPatch& p = PBPendingPatch();
    p.id = InputPatchId(channel);
    p.column = static_cast<int16_t>(channel);
    // Entering the lit cell takes the patch away: a channel on port 12 gets -1 when port 12 is
    // entered again, but 14 when port 14 is entered.
    p.value = static_cast<int16_t>(Scene(p.id) == port ? -1 : port);
    // Reset for each cell, or WritePending would switch off an insert noted for an earlier patch.
    p.insert = -1;
    // A removal takes no port from anyone, so it skips both questions.
    if (p.value == -1) return WritePending(0, nullptr) != 0;
    if (port >= 80 && port <= 103 && IsExtInsReturnPort(port)) {
        // The insert is the distance from the first return port, which relies on the returns being
        // consecutive: if the first were port 88, port 90 would give n = 2, shown as EXT FX3.
        const int n = port - GetExtInsReturnPort(0);
        if (Scene(ExtInsOnId(n)) != 0) {
            SPBPortLabel label;
            char text[40] = "";
            if (GetPBInputPortLabel(port, &label)) FormatPBPortLabel(label, text, sizeof text, true, true);
            return AskExtIns(text, n, &DisableAndGoOnInput);
        }
    }
    return InputOverride();
}

// Here the row is the source and the column the destination port, so the record's column field
// really is a column, which OutputOverride turns back into a port through the selected bank.
bool CPBCrsMatrixFrmOutput::OnEnterCell()
{
    if (Locked(SUICtrlGlobals::kLockFunction1)) return false;
    SHMIScrollInfo rows, columns;
    if (!QueryMatrix(*this, rows, columns)) return false;
    const int column = columns.current;
    if (column < 0) return false;
    SPBPendingPatch& p = PBPendingPatch();
    p.column = static_cast<int16_t>(column);
    CHMIWindow* window = GetRootWindow();
    // The entered column must have its line pane in the window: with columns.top at 20, column 25
    // looks for the sixth line.
    if (!window || !window->FindPane(kMatrixFirstLineId + column - columns.top)) return false;
    const SPBOutputSource* entry = GetPBOutputEntry(rows.current);
    const CPBPortBankSelect& bank = GetPBPortBankSelect();
    const int port = bank.GetOutputPort(column);
    if (!entry || port < 0) return false;
    p.id = OutputPatchId(port);
    // The value written is the source's code, not its row; GetAssignedCell uses FindPBOutputIndex
    // to get from the code back to the row.
    p.value = static_cast<int16_t>(Scene(p.id) == entry->code ? -1 : entry->code);
    p.insert = -1;
    if (p.value == -1) return WritePending(0, nullptr) != 0;
    const int send = 80 + column;  // the console bank's columns are ports 80 on
    // The bank is tested as well, because the same column number means a different port in another
    // bank.
    if (bank.GetBank() == kPBBankConsole && IsExtInsSendPort(send)) {
        const int n = send - GetExtInsSendPort(0);
        if (Scene(ExtInsOnId(n)) != 0) {
            SPBPortLabel label;
            char text[40] = "";
            if (GetPBOutputPortLabel(port, &label)) FormatPBPortLabel(label, text, sizeof text, true, true);
            return AskExtIns(text, n, &DisableAndGoOnOutput);
        }
    }
    return OutputOverride();
}

// ---- lines

CPBPaneMatrixInput::CPBPaneMatrixInput(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneMatrixLineInput(stream, parent, kCells)
{
}

void CPBPaneMatrixInput::UpdateParam()
{
    SHMIScrollInfo rows;
    const int ch = Own().QueryScrollInfo(rows) ? rows.top + mK : -1;
    if (ch >= 0 && ch < kPBInputRows)
        SetPrm(InputPatchId(ch));
    else
        ClearPrm();
}

int CPBPaneMatrixInput::GetAssignedCell(const SHMIScrollInfo& columns)
{
    if (GetPrmId() == kNoPrmId) return -1;
    // A port outside the selected bank has no column, so the row stays unlit. Otherwise the cell
    // counts from the first visible column: column 30 with columns.top 21 lights cell 9, while
    // column 5 gives -16, left of the view.
    const int column = GetPBPortBankSelect().GetBankChannel(GetCachedValue());
    return column < 0 ? -1 : column - columns.top;
}

CPBPaneMatrixOutput::CPBPaneMatrixOutput(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneMatrixLineOutput(stream, parent, kCells)
{
}

void CPBPaneMatrixOutput::UpdateParam()
{
    SHMIScrollInfo columns;
    if (!Own().QueryScrollInfo(columns)) return;
    // The port depends on both the scroll position and the selected bank, so a change of either
    // gives this line another parameter.
    const int port = GetPBPortBankSelect().GetOutputPort(columns.top + mK);
    if (port >= 0) SetPrm(OutputPatchId(port));
}

int CPBPaneMatrixOutput::GetAssignedCell(const SHMIScrollInfo& rows)
{
    if (GetPrmId() == kNoPrmId) return -1;
    // The cached value is a source code; its row less rows.top is the cell, so row 14 with
    // rows.top 10 lights cell 4.
    const int row = FindPBOutputIndex(GetCachedValue());
    return row < 0 ? -1 : row - rows.top;
}

// ---- bank keys

CPBCtrlBank::CPBCtrlBank(CDataStream& /*stream*/, CHMICtrlHolder* holder) : CHMIControl(holder) { SetRange(0, 3); }

// Listening to the bank selection lets the key refresh when another key or OpenPatchbayOnChannel
// changes the bank, not just on its own press.
CPBFKeyCmdrCtrlBankSel::CPBFKeyCmdrCtrlBankSel(CDataStream& stream)
    : CLCDFKeyCmdrCtrlSel(stream), CPBPortBankListener(&GetPBPortBankSelect())
{
}

bool CPBFKeyCmdrCtrlBankSel::Execute()
{
    GetPBPortBankSelect().SelectBank(GetSelection());
    return true;
}

// ---- screens and the key

const CHMIScript& PBInputScreenScript() { return ScreenScript<false>(); }
const CHMIScript& PBOutputScreenScript() { return ScreenScript<true>(); }

CLCDTabScreenMemorizer& PBTabs()
{
    CLCDTabScreenMemorizer& memo = PBTabMemo();
    // Both slots are filled together, so testing the first is enough. The first call builds both
    // screen scripts.
    if (!memo.mTabs[kPBTabInput]) {
        memo.mTabs[kPBTabInput] = &PBInputScreenScript();
        memo.mTabs[kPBTabOutput] = &PBOutputScreenScript();
    }
    return memo;
}

void CreatePatchbayKeyHandler()
{
    // A second call keeps the existing handler; after DestroyPatchbayKeyHandler a new one can be
    // made.
    if (gPatchbayKey) return;
    CLCDTabScreenMemorizer& memo = PBTabs();
    const CHMIScript* const tabs[8] = {memo.mTabs[0], memo.mTabs[1], nullptr, nullptr,
                                       nullptr,       nullptr,       nullptr, nullptr};
    gPatchbayKey = std::make_unique<CPBTabKeyHandler>(kPBScreenKey, tabs);
}

void DestroyPatchbayKeyHandler() { gPatchbayKey.reset(); }

// Asked of the tab memory at each call, so the answer follows tab changes made after the handler
// was created.
const CHMIScript* CPBTabKeyHandler::GetScreenScript() const { return PBTabs().GetTabScript(-1); }

// Bank, positions and current tab are set before OpenLCDScreen, so that the new screen finds them
// in place. The result is false only for no channel at all.
bool OpenPatchbayOnChannel(const CTargetCh& ch)
{
    SPBPositions& positions = PBPositions();
    CPBPortBankSelect& bank = GetPBPortBankSelect();
    if (ch.IsOutputCh()) {
        int column = -1;
        const int portBank = GetPBOutputPortBank(FindPBOutputPortOfCh(ch), &column);
        // A channel without a port in any bank leaves the selected bank as it is.
        if (portBank >= 0) bank.SelectBank(portBank);
        positions.outputColumns = SHMIScrollPosition{-1, column};
        positions.outputRows = SHMIScrollPosition{-1, FindPBOutputIndexOfCh(ch)};
        PBTabs().mCurrent = kPBTabOutput;
        OpenLCDScreen(&PBOutputScreenScript());
        return true;
    }
    if (ch.IsNone()) return false;
    if (ch.GetKind() != kTargetChCh) {
        // A DCA or mute group has no input patch of its own: the INPUT screen.
        PBTabs().mCurrent = kPBTabInput;
        // Bank and scroll positions stay as they were, and the result is true because a screen was
        // opened.
        OpenLCDScreen(&PBInputScreenScript());
        return true;
    }
    int column = -1;
    const int portBank = GetPBInputPortBank(GetInputSourceOfCh(ch), &column);
    if (portBank >= 0) bank.SelectBank(portBank);
    positions.inputColumns = SHMIScrollPosition{-1, column};
    positions.inputRows = SHMIScrollPosition{-1, ch.GetIndex()};
    // The screen is opened directly and not through OpenTab, so the tab memory is set by hand to
    // match it.
    PBTabs().mCurrent = kPBTabInput;
    OpenLCDScreen(&PBInputScreenScript());
    return true;
}
