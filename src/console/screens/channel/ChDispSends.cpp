/*
 * Builds the centre area for input channels, along with the EQ block, the send rows and the common
 * background, which are also offered through chdisp. Control runs downwards: the centre script
 * creates the two sends frames, each frame adds one holder per pair of buses while it is being
 * read, and the holders build their rows from SendRowScript. The row scripts are static and shared
 * by the holders. The pixel positions in scripts and draw functions depend on one another, so a
 * change of size has to be made in both.
 */
#include "console/screens/channel/ChDispSends.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/lcd/LCDPanePrmString.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/kit/channel/EqBandParts.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIValueStepper.h"

// The closing nullptr marks the end of the list, as the formatter is given no count.
const char* const kChDispDirectOutPoints[] = {"TOP OF CHANNEL", "PRE EQ", "PRE FADER", "POST FADER", nullptr};

namespace {

constexpr int kPrmEqSw = 54;
constexpr int kPrmDirectOut = 80;
constexpr int kLockSendIn = 10, kLockSendOut = 8;
// A holder is two rows of 41 with one pixel for the line between them: 41 + 1 + 41 = 83. The lower
// row therefore starts at 42.
constexpr int kHolderW = 78, kHolderH = 83, kRowH = 41, kLowerRowY = 42;
constexpr int kEqMeter = 27;

struct RowTools {
    CUIValueStepperNormal plain{0};
    CUIValueFormatterStr directOut{kChDispDirectOutPoints};
};
// The scripts keep pointers to these tools, so they live in a static that lasts as long as the
// scripts do.
RowTools& SendsTools()
{
    static RowTools tools;
    return tools;
}

void AddSendLock(CHMIScriptBuilder& b) { AddChDispLock(b, kLockSendIn, kLockSendOut); }

template <class BG, class Ctrl>
CHMIScript SendRow(int prm, LCDSubDispPrmDrawFactory* drawer)
{
    ChDispTools& t = GetChDispTools();
    CHMIScriptBuilder b;
    b.Add<BG>(HMIPt(0, 0), HMISz(kHolderW, kRowH));
    b.Add<CLCDCrsVBarSendHS>(HMIPt(6, 23), HMICtrl<Ctrl>(PrmId{prm}));
    b.Add<CtrlStepper>(&t.fader);
    // The margins reach back from the bar to the corner of the row: the bar sits at (6, 23), and
    // -6 and -23 bring the frame to (0, 0). Moving the bar means changing them as well. PanRow
    // does the same with 16 and 22.
    b.Add<CursorFrameMargin>(-6, -23, 4, 6);
    b.Add<CursorFramePrmDraw>(drawer, "SEND", &t.level);
    AddSendLock(b);
    b.Add<CtrlDefault>(kLevelTable128ZeroDb);
    return b.Build();
}

template <class BG, class Ctrl>
CHMIScript PanRow(int prm, LCDSubDispPrmDrawFactory* drawer)
{
    ChDispTools& t = GetChDispTools();
    CHMIScriptBuilder b;
    b.Add<BG>(HMIPt(0, 0), HMISz(kHolderW, kRowH));
    b.Add<CLCDCrsFaderPanHS>(HMIPt(16, 22), HMICtrl<Ctrl>(PrmId{prm}));
    b.Add<CtrlStepper>(&SendsTools().plain);
    b.Add<CursorFrameMargin>(-16, -22, 8, 5);
    b.Add<CursorFramePrmDraw>(drawer, "PAN", &t.panFormat);
    AddSendLock(b);
    return b.Build();
}

// The frames' outlines: a rectangle inside the side bands, the line between
// the holder rows and the one between the columns.
void DrawHolderGrid(CHMIGraphPort& port, const CHMIRect& r, int bottom, int rowLine)
{
    // bottom and rowLine are offsets from the top of the frame. The MTX frame has a single row of
    // holders and passes 100 for both, since its holders end at 17 + 83 = 100. The column line at
    // 81 falls in the gap between the first holder, which covers 3 to 80, and the second, which
    // starts at 82.
    port.SetForeColor(0);
    port.FrameRect(r.left + 2, r.top + 16, r.right - 2, r.top + bottom);
    port.DrawLine(r.left + 2, r.top + rowLine, r.right - 3, r.top + rowLine);
    port.DrawLine(r.left + 81, r.top + 16, r.left + 81, r.top + bottom - 1);
}

template <class Holder>
void BuildHolders(CHMIPane* frame, int kind)
{
    // Despite its name, pairs holds the count of single buses; the step of two in the loop makes
    // one holder for each pair.
    const int pairs = CTargetCh::ChCountOf(kind);
    CHMIScriptBuilder b;
    for (int i = 0; i < pairs; i += 2) {
        // AUX holders fill a column of two before moving right, while MTX holders stand side by
        // side. For AUX, i = 6 gives column 1 and row 1, so x is 79 + 3 = 82 and y is 84 + 17 =
        // 101. The steps of 79 and 84 are the holder size plus one pixel for the grid line.
        const CHMIPoint at = kind == kTargetChAux ? HMIPt((i / 4) * 79 + 3, ((i % 4) / 2) * 84 + 17)
                                                  : HMIPt((i / 2) * 79 + 3, 17);
        b.Add<Holder>(at, HMISz(kHolderW, kHolderH), i);
    }
    const CHMIScript script = b.Build();
    CHMIBuildKeeper keep;
    frame->AddChildrenFromScript(&script);
}

// ---- backgrounds

void DrawEqBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    if (gLCDFrameDrawBlueS[0]) gLCDFrameDrawBlueS[0]->Draw(port, CHMIRect(8, 52, 139, 99));
    port.SetBackColor(0);
    // The fill stays two pixels inside the frame on every side, which leaves the frame's edge
    // visible around the graph area.
    port.FillRect(10, 54, 137, 97);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackTransparent();
    port.SetForeColor(8);
    port.MoveTo(132, 17);
    port.DrawString("OL");
    port.SetForeColor(10);
    static const struct {
        const char* text;
        int x;
    } kFreqs[] = {{"20", 8}, {"100", 34}, {"1k", 77}, {"10k", 110}, {"20k", 128}};
    for (const auto& f : kFreqs) {
        port.MoveTo(f.x, 101);
        port.DrawString(f.text);
    }
}

void DrawBandStripBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    port.FrameRect(0, 0, 267, 224);
    port.SetBackColor(32);
    port.FillRect(1, 1, 14, 223);
    port.SetForeColor(35);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(2, 79);
    port.DrawString("Q");
    port.MoveTo(3, 134);
    port.DrawString("F");
    port.MoveTo(2, 189);
    port.DrawString("G");
    port.SetForeColor(0);
    // The lines divide the strip into rows, with Q between 57 and 112, F between 112 and 167, and
    // G below 167.
    for (const int y : {19, 57, 112, 167}) port.DrawLine(1, y, 13, y);
}

void DrawInputCentre(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    chdisp::DrawCentreCommon(port);
    if (gLCDFrameDrawBlueS[0]) {
        // The two frames leave row 317 free between them for the line drawn last.
        gLCDFrameDrawBlueS[0]->Draw(port, CHMIRect(278, 0, 445, 317));
        gLCDFrameDrawBlueS[0]->Draw(port, CHMIRect(278, 318, 445, 363));
    }
    port.SetForeColor(0);
    port.DrawLine(278, 317, 444, 317);
}

}  // namespace

// ---- frames

void CChDispPaneAuxSendsFrm::ReadRest(CDataStream& stream)
{
    // The base reads its part of the stream before the holders are added as children.
    CChDispPaneSendsFrm::ReadRest(stream);
    BuildHolders<CChDispPaneAuxSendHolder>(this, kTargetChAux);
}

void CChDispPaneAuxSendsFrm::DrawSelf(CHMIGraphPort& port)
{
    // The base frame paints only its bands and edges, so the whole area is cleared first;
    // otherwise old pixels would remain in the middle. The grid goes on last, over both.
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    CChDispPaneSendsFrm::DrawSelf(port);
    DrawHolderGrid(port, GetLocalRect(), 185, 100);
}

void CChDispPaneMtxSendsFrm::ReadRest(CDataStream& stream)
{
    CChDispPaneSendsFrm::ReadRest(stream);
    BuildHolders<CChDispPaneMtxSendHolder>(this, kTargetChMtx);
}

void CChDispPaneMtxSendsFrm::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    CChDispPaneSendsFrm::DrawSelf(port);
    DrawHolderGrid(port, GetLocalRect(), 100, 100);
}

// ---- holders

template <class Holder>
void CChDispPaneSendHolderOf<Holder>::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    port.FillRect(this->GetLocalRect());
    Holder::DrawSelf(port);
    // In state 2 the line takes the background colour and so disappears, which makes the holder
    // look undivided.
    port.SetForeColor(this->mState == 2 ? GetBackColor() : 0);
    port.DrawLine(0, kRowH, this->GetLocalRect().Width() - 1, kRowH);
}

template <class Holder>
CLCDCrsVBarSendH* CChDispPaneSendHolderOf<Holder>::BuildBusRow(int /*bus*/, bool second)
{
    const int kind = this->GetBusKind();
    CHMIPane* first = this->BuildRowAt(chdisp::SendRowScript(kind, false), HMIPt(0, second ? kLowerRowY : 0));
    CLCDCrsVBarSendH* bar = nullptr;
    // The row script puts the background pane first, so the bar is found by walking the siblings.
    // The result is null if the row has no such bar.
    for (CHMIPane* p = first; p && !bar; p = p->GetNextSibling()) bar = dynamic_cast<CLCDCrsVBarSendH*>(p);
    // Only AUX bars get an id, numbered by bus: in the holder of bus 4 the upper bar gets the base
    // id plus 4 and the lower one plus 5.
    if (bar && kind == kTargetChAux && bar->GetControl())
        bar->GetControl()->SetId(kChDispAuxSendCtrlId + this->mBus + (second ? 1 : 0));
    return bar;
}

template <class Holder>
void CChDispPaneSendHolderOf<Holder>::BuildLinkedRow(int /*bus*/)
{
    // The pan row takes the upper place, at y 0.
    this->BuildRowAt(chdisp::SendRowScript(this->GetBusKind(), true), HMIPt(0, 0));
}

// The member functions are defined in this source file, so the two versions in use are
// instantiated here for other files to link against. A further holder type needs its own line.
template class CChDispPaneSendHolderOf<CChEditPaneAuxSendHolder>;
template class CChDispPaneSendHolderOf<CChEditPaneMtxSendHolder>;

// ---- row backgrounds


template <class BG>
bool CChDispPaneSendsBGOf<BG>::UpdateColors()
{
    // The result tells whether the background colour changed, not the text colour. Both follow
    // from the selection, so comparing one is enough unless the normal background is itself 37.
    const uint8_t old = this->mBackColor;
    const bool selected = this->GetSelectedBus() == this->mBus;
    this->mForeColor = selected ? 0 : 34;
    this->mBackColor = selected ? 37 : this->mNormalBackColor;
    return this->mBackColor != old;
}

template <class BG>
void CChDispPaneSendsBGOf<BG>::DrawSelf(CHMIGraphPort& port)
{
    // The base paints the background first, so the number and name end up on top.
    BG::DrawSelf(port);
    this->DrawNumberAndName(port, &gLCDTextFont5x9pl, HMIPt(9, 5), CHMIRect(19, 2, 76, 18));
}

template class CChDispPaneSendsBGOf<CChEditPaneAuxSendsBG>;
template class CChDispPaneSendsBGOf<CChEditPaneMtxSendsBG>;

// ---- EQ

namespace {
// Every small graph shares this table. It is a local static because the graph's constructor passes
// its address to the base class, so it must exist by then and outlast the panes.
CEQGraphRatioTable& MiniEqRatioTable()
{
    static CEQGraphRatioTable table(0);
    return table;
}
}  // namespace

CChDispPaneEqGraph4::CChDispPaneEqGraph4(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneEQGraphSelCh(stream, parent, &MiniEqRatioTable())
{
    mScale.SetWidth(GetSize().x);
    mScale.SetExtension(2);
}

void CChDispPaneEqGraph4::DrawGrid(CHMIGraphPort& port) { mScale.DrawScale(port, GetSize(), 5); }

void CChDispPanePrmBlkEq4g::EraseForRebuild()
{
    // Sets the port's origin and colour itself, with the savers declared before the first change.
    // The fill leaves a two-pixel border untouched, so the surrounding frame survives a rebuild of
    // the children.
    CHMIGraphPort& port = *GetGraphPort();
    CHMIGraphPortOriginSaver origin(port);
    CHMIGraphPortColorSaver colors(port);
    port.SetOrigin(GetOrigin());
    port.SetBackColor(GetBackColor());
    const CHMIRect r = GetLocalRect();
    port.FillRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
}

// ---- scripts

const CHMIScript& chdisp::SendRowScript(int kind, bool pan)
{
    // The four scripts are all made on the first call. A kind other than MTX gets the AUX version.
    static const CHMIScript auxSend = SendRow<CChDispPaneAuxSendsBG, CUICtrlPrmSelChAux>(kChPrmAuxSendLevel,
                                                                                          &NewSubDispDrawAux);
    static const CHMIScript mtxSend = SendRow<CChDispPaneMtxSendsBG, CUICtrlPrmSelChAux>(kChPrmMtxSendLevel,
                                                                                          &NewSubDispDrawMtx);
    static const CHMIScript auxPan = PanRow<CChDispPaneAuxSendsBG, CUICtrlPrmSelChAuxPan>(kChPrmAuxSendPan,
                                                                                           &NewSubDispDrawAux);
    static const CHMIScript mtxPan = PanRow<CChDispPaneMtxSendsBG, CUICtrlPrmSelChMtxPan>(kChPrmMtxSendPan,
                                                                                           &NewSubDispDrawMtx);
    if (kind == kTargetChMtx) return pan ? mtxPan : mtxSend;
    return pan ? auxPan : auxSend;
}

void chdisp::AddEqBlock(CHMIScriptBuilder& b)
{
    static const CHMIScript eq = [] {
        CHMIScriptBuilder c;
        c.Add<CLCDCrsColorBtnSwBF>(HMIPt(4, 6), HMICtrl<CUICtrlPrmSelCh>(PrmId{kPrmEqSw}), "EQ", 2);
        AddChDispLock(c, 6, 1);
        c.Add<CChDispPaneEqGraph4>(HMIPt(13, 55), HMISz(121, 41));
        AddChDispLamp(c, HMIPt(132, 5), kEqMeter);
        return c.Build();
    }();
    // The block starts at 130 and is 147 wide, so it ends at the dividing line at 277. It keeps a
    // pointer to eq, which is why that script is static.
    b.Add<CChDispPanePrmBlkEq4g>(HMIPt(130, 0), HMISz(147, 107), &eq, HMINativeDrawScript<&DrawEqBackground>(),
                                 kChSectionEq);
    b.Add<CHMIPaneScript>(HMIPt(5, 137), HMINativeDrawScript<&DrawBandStripBackground>())
        .Children([](CHMIScriptBuilder& c) {
            // The first band starts right of the 14-pixel letter strip, and the others follow in
            // steps of 63. The last ends at 203 + 63 = 266, just inside the 267-wide outline.
            c.Add<CChDispPaneEqBandHolderLO>(HMIPt(14, 1));
            c.Add<CChDispPaneEqBandHolderLM>(HMIPt(77, 1));
            c.Add<CChDispPaneEqBandHolderHM>(HMIPt(140, 1));
            c.Add<CChDispPaneEqBandHolderHI>(HMIPt(203, 1));
        });
}

void chdisp::DrawCentreCommon(CHMIGraphPort& port)
{
    if (gLCDFrameDrawBlueS[0]) gLCDFrameDrawBlueS[0]->Draw(port, CHMIRect(0, 0, 277, 363));
    if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->DrawParts(port, CHMIRect(0, 0, 131, 107), 0x0C);
    port.SetForeColor(0);
    // Column 64 is the gap between the attenuator block, 64 wide from 0, and the HPF block, which
    // starts at 65.
    port.DrawLine(64, 0, 64, 105);
    port.DrawLine(277, 0, 277, 362);
}

const CHMIScript& ChDispInputCentreScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CChDispPanePrmBlkInOut>(HMIPt(0, 0), HMISz(64, 105), &ChDispInAttScript(), ChDispCentreLampDraw(),
                                      kChSectionAtt, nullptr, nullptr);
        b.Add<CLCDPanePrmBlkSelChF>(HMIPt(65, 0), HMISz(64, 105), &ChDispHpfScript(), ChDispCentreLampDraw(),
                                    kChSectionHpf);
        chdisp::AddEqBlock(b);
        // This pane moves the origin to the right part, so its children count from x 278. The
        // sends frames end at 12 + 187 = 199 and 204 + 103 = 307, above the line at 317; DIRECT
        // OUT lies below it.
        b.Add<CHMIPane>(HMIPt(278, 0)).Children([](CHMIScriptBuilder& c) {
            c.Add<CChDispPaneAuxSendsFrm>(HMIPt(2, 12), HMISz(163, 187), "AUX SENDS");
            c.Add<CChDispPaneMtxSendsFrm>(HMIPt(2, 204), HMISz(163, 103), "MTX SENDS");
            c.Add<CLCDPanePrmString>(HMIPt(44, 326), "DIRECT OUT");
            c.Add<CLCDCrsValueBoxSqr>(HMIPt(25, 340), HMICtrl<CUICtrlPrmSelCh>(PrmId{kPrmDirectOut}), HMISz(121, 16),
                                      &SendsTools().directOut);
            AddChDispLock(c, 11, 255);
            c.Add<CursorNeighbour>(kCrsDirDown, CHMICursor::kNoNeighbour);
        });
        return b.Build();
    }();
    return script;
}

const uint8_t* ChDispInputCentreDraw() { return HMINativeDrawScript<&DrawInputCentre>(); }
