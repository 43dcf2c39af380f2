/*
 * Shows the ports of the selected bank through ten strips that act as a page on a longer list. The
 * holder's scroll list is the shared state: RecountPorts sets its length, key and cursor handling
 * move its current item, and a scroll change makes RefreshStrips hand the strips their ports and
 * place the focus. In the other direction NotifyUser turns the focused column back into the list's
 * current item. FocusColumn leaves a focus that is already in the right column alone, so the two
 * directions settle.
 */
#include "console/kit/channel/PaEditPopup.h"

#include <algorithm>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/params/store/PrmRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/channel/PaEditStrip.h"
#include "console/kit/patchbay/PBPanes.h"

namespace {

constexpr int kSeparatorColor = 0;

// The frame around the unit box.
void DrawUnitBoxFrame(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, CHMIRect(409, 7, 673, 65));
}

int PortUnit(int port)
{
    // A negative port or a missing parameter store reads as unit 0.
    return port >= 0 && gCurPrmRW ? gCurPrmRW->Get(ScenePrmId::Make(kPrmBlockInBrd, port, 0, kPaEditPrmUnit)) : 0;
}

}  // namespace

// ---- popup

CPaEditWinPopup::CPaEditWinPopup(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup(stream, parent) {}

CPaEditPaneChStripHolder* CPaEditWinPopup::GetHolder()
{
    return dynamic_cast<CPaEditPaneChStripHolder*>(FindDescendant(kPaEditHolderId));
}

void CPaEditWinPopup::NotifyUser(CHMICursor* cursor)
{
    // A cursor outside the strips gives column -1 and leaves the list as it is. Otherwise the item
    // is the top row plus the column: top 20 and column 3 make item 23.
    CPaEditPaneChStripHolder* holder = GetHolder();
    const int column = holder ? holder->ColumnOf(cursor) : -1;
    if (column >= 0) {
        CPaEditScrollList& list = holder->GetList();
        list.SetCurrent(std::max(list.GetTop(), 0) + column);
    }
    CLCDWindowPopup::NotifyUser(cursor);
}

bool CPaEditWinPopup::OnKey(int key)
{
    // The jump keys count as handled even when nothing could move.
    if (key == kPaEditKeyJumpLeft || key == kPaEditKeyJumpRight) {
        JumpStrips(key == kPaEditKeyJumpLeft ? -1 : 1, kPaEditJumpSteps);
        return true;
    }
    return CLCDWindowPopup::OnKey(key);
}

void CPaEditWinPopup::JumpStrips(int direction, int steps)
{
    // Walks on the page first and gives the rest to the list. With the focus in column 6 of the
    // first page and one cursor step per strip, a jump of 8 to the right takes three steps to
    // column 9, and the remaining five move the list from item 9 to 14.
    CHMICursor* const start = GetCurrent();
    CHMICursor* at = start;
    // The plain neighbour queries: running off the page here is counted below.
    while (at && steps > 0) {
        CHMICursor* next = direction < 0 ? CHMICrsGroup::GetLeftNeighbour(at) : CHMICrsGroup::GetRightNeighbour(at);
        if (next) next = next->Redirect(this, direction < 0 ? kHMIDirLeft : kHMIDirRight);
        // A missing or unavailable neighbour ends the walk before the step is counted, so that
        // step goes to the list.
        if (!next || !next->IsAvailable()) break;
        at = next;
        --steps;
    }
    // The focus must move before the list does: NotifyUser then sets the current item to the
    // column reached, and the remaining steps count from there.
    if (at && at != start) SetCurrent(at);
    if (steps > 0)
        if (CPaEditPaneChStripHolder* holder = GetHolder()) holder->GetList().MoveCurrent(direction * steps);
}

CHMICursor* CPaEditWinPopup::NeighbourOrScroll(CHMICursor* c, int direction)
{
    CHMICursor* found = direction < 0 ? CHMICrsGroup::GetLeftNeighbour(c) : CHMICrsGroup::GetRightNeighbour(c);
    if (found) return found;
    CPaEditPaneChStripHolder* holder = GetHolder();
    if (!holder) return nullptr;
    holder->GetList().MoveCurrent(direction);
    // The page moved and took the focus along; nothing more to do.
    CHMICursor* now = GetCurrent();
    // If the focus is still on the same cursor after the list moved, for instance at the end of
    // the list, there is no neighbour to report.
    return now != c ? now : nullptr;
}

// ---- strip holder

CPaEditPaneChStripHolder::CPaEditPaneChStripHolder(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CPBPortBankListener(&GetPBPortBankSelect())
{
    SetId(kPaEditHolderId);
}

CPaEditPaneChStripHolder::~CPaEditPaneChStripHolder()
{
    // The scroll bar and the strips' controls go with the window; the list
    // tells its listeners it is going first.
    DestroyChildren();
}

void CPaEditPaneChStripHolder::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // The strips are built inside the window's build, which then goes on.
    const SHMIBuildContext build = gHMIBuild;
    // The strips got their fields at construction, so they read the rest from an empty script and
    // take nothing from the holder's own stream.
    const CHMIScript empty;
    const CPBPortBankSelect& bank = GetPBPortBankSelect();
    for (int k = 0; k < kPaEditStrips; ++k) {
        // The strip is a child of this pane and goes with DestroyChildren; mStrips only refers to
        // it.
        auto* strip = new CPBPanePreampChStrip(k, HMIPt(kPaEditStripPitch * k, 0), this);
        CHMIPaneStream nothing(&empty);
        strip->ReadRest(nothing);
        strip->SetPort(bank.GetInputPort(k));
        mStrips[k] = strip;
    }
    // Put back before anything else, as building the strips changes the global build context that
    // the window's build still needs.
    gHMIBuild = build;
    if (CHMIWindow* window = GetRootWindow()) window->GetOwnGroup()->Renumber();
    mList.SetPageSize(kPaEditStrips);
    RecountPorts();
    if (CHMIPane* root = GetRoot())
        if (auto* bar = dynamic_cast<CHMIPaneScrollBar*>(root->FindPane(CLCDPaneScrollBarHwF::kPaneId))) {
            static_cast<CHMIScrollListener*>(bar)->Attach(&mList);
            // RecountPorts ran before the bar was attached, so the bar is told once by hand to
            // show the present count and position.
            bar->OnScrollChanged();
        }
}

CPBPanePreampChStrip* CPaEditPaneChStripHolder::GetStrip(int column) const
{
    return column >= 0 && column < kPaEditStrips ? mStrips[column] : nullptr;
}

int CPaEditPaneChStripHolder::ColumnOf(const CHMICursor* cursor) const
{
    // Containing climbs through the parents, so a control nested inside a strip is found as well.
    CPBPanePreampChStrip* strip = cursor ? CPBPanePreampChStrip::Containing(cursor->GetPane()) : nullptr;
    if (!strip) return -1;
    for (int k = 0; k < kPaEditStrips; ++k)
        if (mStrips[k] == strip) return k;
    return -1;
}

void CPaEditPaneChStripHolder::RecountPorts()
{
    const CPBPortBankSelect& bank = GetPBPortBankSelect();
    // Counting stops at the first port without a unit: units on ports 0 to 15 and 24 to 31 give
    // 16, and the later ones are not listed.
    int n = 0;
    while (n < kPaEditMaxPorts && PaEditUnitConnected(PortUnit(bank.GetInputPort(n)))) ++n;
    mList.SetCount(n);
    mList.SetTop(0);
    mList.SetCurrent(0);
    mList.Update(true);
}

void CPaEditPaneChStripHolder::RefreshStrips()
{
    CHMIWindow* window = GetRootWindow();
    CHMICrsGroup* group = window ? window->GetOwnGroup() : nullptr;
    CHMICursor* focus = group ? group->GetCurrent() : nullptr;
    // The rectangle is copied now because SetPort can rebuild a strip's controls and take the
    // focused cursor with them. After the loop the old cursor pointer is tested for null but not
    // followed.
    const CHMIRect previous = focus ? focus->GetRect() : CHMIRect();
    const int top = std::max(mList.GetTop(), 0);
    const CPBPortBankSelect& bank = GetPBPortBankSelect();
    for (int k = 0; k < kPaEditStrips; ++k)
        if (mStrips[k]) mStrips[k]->SetPort(bank.GetInputPort(top + k));
    // The current item becomes a column by taking off the top row: item 14 with top 5 is column 9.
    FocusColumn(mList.GetCurrent() - top, previous, focus != nullptr);
}

void CPaEditPaneChStripHolder::FocusColumn(int column, const CHMIRect& previous, bool hadFocus)
{
    CHMIWindow* window = GetRootWindow();
    if (!window || !hadFocus || column < 0 || column >= kPaEditStrips) return;
    CHMICrsGroup* group = window->GetOwnGroup();
    CHMICursor* now = group->GetCurrent();
    if (now && ColumnOf(now) == column) return;
    // The column in the window's coordinates, and the previous focus moved
    // sideways into it.
    const CHMIRect holder = GetRectInRoot();
    // With a pitch of 64, column 3 covers 192 to 256 from the holder's left edge.
    const CHMIRect area(holder.left + kPaEditStripPitch * column, holder.top,
                        holder.left + kPaEditStripPitch * (column + 1), holder.bottom);
    // The old focus is shifted sideways but keeps its height, so the search prefers the control on
    // the same row of the new strip.
    CHMICursor* best = group->FindNearestIn(area, previous.OffsetBy(CHMIPoint(area.left - previous.left, 0)));
    if (best) group->SetCurrent(best);
}

void CPaEditPaneChStripHolder::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    const int height = GetSize().y;
    port.SetBackColor(kSeparatorColor);
    port.FillRect(-2, 0, 0, height);
    // Ten strips have nine gaps; the edge left of the first strip is drawn above, two pixels
    // outside the pane.
    for (int k = 0; k < kPaEditStrips - 1; ++k) {
        const int x = CPBPanePreampChStrip::kWidth + kPaEditStripPitch * k;
        port.FillRect(x, 0, x + 2, height);
    }
}

// ---- window script

const CHMIScript& PaEditPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CPaEditWinPopup>(HMIPt(-1, -1), HMISz(-1, 381), "PREAMP EDIT", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), HMINativeDrawScript<&DrawUnitBoxFrame>())
                    .Children([](CHMIScriptBuilder& f) {
                        // Lies 3 pixels inside the frame of DrawUnitBoxFrame on all sides: 409 to
                        // 673 across and 7 to 65 down.
                        f.Add<CPBPaneCurPortInfo>(HMIPt(412, 10), HMISz(258, 52));
                        // Must come before the strip holder, whose ReadRest looks the bar up to
                        // attach it to the list; a bar built later would not be found.
                        f.Add<CLCDPaneScrollBarHwF>(HMIPt(29, 304), HMISz(644, CLCDPaneScrollBarHwF::kHeight));
                        f.Add<CLCDPaneFrameBlueSi2>(HMIPt(29, 71), HMISz(644, 232), nullptr)
                            .Children([](CHMIScriptBuilder& s) {
                                s.Add<CPaEditPaneChStripHolder>(HMIPt(3, 3), HMISz(-3, -3));
                            });
                    });
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

bool OpenPreampEditPopup(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    OpenWindowScript(&PaEditPopupScript());
    return true;
}

// ---- the PATCHBAY screen's key

const CHMIScript& PatchbayPreampEditKeyScript()
{
    static const CHMIScript script = CHMIScriptBuilder().Add<CLCDFKeyCmdr>(6, "PREAMP\rEDIT", &OpenPreampEditPopup, 0).Build();
    return script;
}
