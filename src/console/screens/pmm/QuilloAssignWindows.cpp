/*
 * Builds the two popup scripts, one for each block of eight groups, and implements the panes
 * inside them. The row list and the column list own the scroll positions and the cursor; the
 * lines, the current-source box and the matrix frame read them from there. Each source has one
 * assignment parameter that holds a zero-based group, or -1 for none. A press on a cell, by key or
 * mouse, ends in the frame's OnEnterCell, which writes that parameter through gQuilloCurStore; the
 * lines and the current-source box are bound to it and redraw when it changes.
 */
#include "console/screens/pmm/QuilloAssignWindows.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmId.h"
#include "console/params/target/TargetCh.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloPrefPopups.h"
#include "console/screens/pmm/QuilloSourceStrips.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/panel/recorder/TransportKeys.h"

int8_t QuilloAssignGroupOffset = 0;

namespace {

constexpr const char* kAssignTitle = "Pimbo SOURCE ASSIGN";
constexpr int kMixOnlyAssigned = 7;  // unit setting
constexpr int kColumnBack = 3, kColumnBelow = 34;
constexpr int kSourceFore = 15, kSourceBack = 32;

// Falls back to port 0 without a selected unit, so the signal lookups below still have an output
// to ask for.
int SelectedPort() { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0; }

// The console signal patched to the output that feeds `source` (-1: none).
int SourceSignal(int source)
{
    // The reader lives only for this call: the caller gets the patch as it is now and hears
    // nothing of later changes.
    const PrmId id = ScenePrmId::Make(kPrmBlockOutPb, QuilloSourceOutput(SelectedPort(), source), 0, 0);
    CPrmListener reader(id, nullptr, nullptr);
    return reader.GetValue();
}

// A label entry of the output patch table: its short label, with the entry's
// number + 1 when it has one.  False for a channel entry or a signal outside
// the table.
bool ShortSignalLabel(int signal, char* out, int size)
{
    // The lookup also runs for signal -1; the test below rejects that case whatever entry came
    // back.
    const SPBOutputSource* entry = GetPBOutputEntry(FindPBOutputIndex(signal));
    if (signal < 0 || !entry || !entry->label) return false;
    const char* label = entry->label;
    // Later choices win: a fixed output name replaces the table's label, and the two dock names
    // replace both.
    if (const char* fixed = GetFixedOutputName(signal)) label = fixed;
    if (signal == 172) label = "DOCK L";
    if (signal == 173) label = "DOCK R";
    // The table counts from 0, so a label with index 2 ends in 3; a negative index means the label
    // stands alone.
    if (entry->index >= 0)
        std::snprintf(out, static_cast<size_t>(size), "%s%d", label, entry->index + 1);
    else
        std::snprintf(out, static_cast<size_t>(size), "%s", label);
    return true;
}

// The channel's 6-character name, trailing blanks cut.
void ChannelName(int kind, int index, char* out, int size)
{
    char name[8];
    GetTargetChName(kind, index, name);
    std::snprintf(out, static_cast<size_t>(size), "%s", name);
}

// The callers here test gTargetQuilloServer themselves before they ask, so kNoPrmId is only a
// fallback.
PrmId AssignId(int source)
{
    return gTargetQuilloServer ? gTargetQuilloServer->GetAssignPrmId(source) : kNoPrmId;
}

// "<label>" at (x, y), the number ending at numberEnd, ":" after it and the
// text from textX.
void DrawNumberedLine(CHMIGraphPort& port, int x, int y, const char* label, const char* number, int numberEnd,
                      const char* text, int textX)
{
    port.MoveTo(x, y);
    port.DrawString(label);
    // Drawn right-aligned, so one-digit and two-digit numbers both leave the colon and the text in
    // the same place.
    port.MoveTo(numberEnd, y);
    port.DrawStringRight(number);
    port.MoveTo(numberEnd + 1, y);
    port.DrawString(":");
    port.MoveTo(textX, y);
    port.DrawString(text);
}

// --- scripts ---------------------------------------------------------------------------------------

void DrawMatrixCorner(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.MoveTo(43, 7);
    port.DrawString("GROUP");
    port.MoveTo(6, 29);
    port.DrawString("SOURCE");
}

void DrawCurrentBox(CHMIGraphPort& port, CDataStream&)
{
    const CHMIRect box(0, 0, 173, 50);
    if (gLCDFrameDrawBlueS[0]) gLCDFrameDrawBlueS[0]->Draw(port, box);
    port.SetBackColor(kSourceBack);
    // Runs from 2 to 171 across and 2 to 48 down, leaving a ring of 2 pixels to the frame drawn
    // before it.
    port.FillRect(CHMIRect(2, 2, box.right - 2, box.bottom - 2));
    SetLCDTextStyle(port);
    port.MoveTo(8, 6);
    port.DrawString("CURRENT ASSIGN");
}

// The script object exists, empty, from the first call and is assigned later by BuildWindows. The
// tab keys refer to both scripts while the first window is still being built, so these must stay
// the same static objects.
CHMIScript& Layer1Window()
{
    static CHMIScript script;
    return script;
}
CHMIScript& Layer2Window()
{
    static CHMIScript script;
    return script;
}

const CHMIScript& AssignFKeys()
{
    // Built once and included in both windows, which is why both layers appear here as "other"
    // tabs; BuildWindow adds the key for its own layer.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDFKeyTabOthersG>(0, "LAYER\r1-8", &FKeySwitchWindow, HMIScriptUserValue(Layer1Window()));
        b.Add<CLCDFKeyTabOthersG>(1, "LAYER\r9-16", &FKeySwitchWindow, HMIScriptUserValue(Layer2Window()));
        b.Add<CLCDFKeyCmdr>(6, "CLEAR\rALL", &ConfirmClearQuilloAssign, 0);
        b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        return b.Build();
    }();
    return script;
}

CHMIScript BuildWindow(int tab)
{
    // Tab 0 starts at group 0 and tab 1 at group 8, counted from 0.
    const int offset = tab * kQuilloGroupColumns;
    return CHMIScriptBuilder()
        .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 380), kAssignTitle, nullptr)
        .Children([tab, offset](CHMIScriptBuilder& b) {
            b.Add<TabIndex>(&QuilloAssignTabs(), tab);
            // Has to stay ahead of the matrix panes: their constructors copy the offset, and
            // placed later it would leave them with the value of whichever window was built
            // before.
            b.Add<QuilloAssignOffset>(offset);
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 65), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                f.Add<CLCDPaneScrollBarVwF>(HMIPt(676, 50), HMISz(19, 203));
                f.Add<CLCDCrsQuilloGrpAsgnFrame>(HMIPt(7, 9), HMISz(668, 244),
                                                 HMINativeDrawScript<&DrawMatrixCorner>())
                    .Children([](CHMIScriptBuilder& m) {
                        // Both lists are added before the lines, because each line looks them up
                        // by id while it is being read.
                        m.Add<CLCDPaneQuilloGrpAsgnListH>(HMIPt(91, 3), HMISz(574, 38));
                        m.Add<CLCDPaneQuilloGrpAsgnListV>(HMIPt(3, 43), HMISz(86, 198));
                        // Ten lines at y 43, 63 and so on to 223, each 18 high with a gap of 2.
                        // The last ends at 241, like the row list (43 + 198), and the width 574 is
                        // seven pitches of 72 plus one cell of 70.
                        for (int k = 0; k < CLCDPaneQuilloGrpAsgnListV::kRows; ++k)
                            m.Add<CLCDPaneQuilloGrpAsgnLine>(HMIPt(91, 43 + 20 * k), HMISz(574, 18), k);
                    });
            });
            b.Include(QuilloFramedSelUnitHeader());
            b.Add<CHMIPaneScript>(HMIPt(7, 7), HMINativeDrawScript<&DrawCurrentBox>())
                .Children([](CHMIScriptBuilder& c) { c.Add<CLCDPaneQuilloGrpAsgnSrc>(HMIPt(8, 20)); });
            b.Add<CLCDPaneSelBtnBox>(HMIPt(484, 10), HMISz(211, 44), "MIX OPTION").Children([](CHMIScriptBuilder& o) {
                o.Add<CLCDCrsMixOnlyAsgnSrcsSelBtn>(
                    HMIPt(5, 23),
                    HMICtrl<CUICtrlPrmSelQuillo>(QuilloPrmId::Make(QuilloPrmId::kSystem, 0, 0, 0, 0, kMixOnlyAssigned)),
                    "MIX only Assigned Sources");
            });
            b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
            b.Include(AssignFKeys());
            // Takes the same key position as one of the shared tabs, 0 or 1, so it is added after
            // them.
            b.Add<CLCDFKeyTabCurrentG>(tab, tab == 0 ? "LAYER\r1-8" : "LAYER\r9-16");
        })
        .Build();
}

void BuildWindows()
{
    static bool built = false;
    if (built) return;
    // Set before the build, not after it: BuildWindow calls QuilloAssignTabs, which calls this
    // function again. With the flag still false that would recurse without end.
    built = true;
    Layer1Window() = BuildWindow(0);
    Layer2Window() = BuildWindow(1);
}

}  // namespace

CHMIPane* SetQuilloAssignGroupOffsetItem(CDataStream& stream, CHMIPane*)
{
    QuilloAssignGroupOffset = static_cast<int8_t>(HMIReadU8(stream));
    // No pane comes from this script item; it only sets the offset, from the single byte that
    // WriteScript wrote.
    return nullptr;
}

CUITabWindowMemorizer& QuilloAssignTabs()
{
    static CUITabWindowMemorizer tabs({&Layer1Window(), &Layer2Window(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    // Kept out of the initialiser of `tabs`: the build comes back into this function, and entering
    // it again while the static is still being initialised is undefined behaviour.
    BuildWindows();
    return tabs;
}

const CHMIScript& QuilloAssignWindow(int tab)
{
    BuildWindows();
    // Any tab other than 1 gives the first window.
    return tab == 1 ? Layer2Window() : Layer1Window();
}

// --- matrix -----------------------------------------------------------------------------------------

CLCDCrsQuilloGrpAsgnFrame::CLCDCrsQuilloGrpAsgnFrame(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsMatrixFrame(stream, parent), mGroupOffset(QuilloAssignGroupOffset)
{
    // The pitch of 72 is also the column list's item pitch and must equal the lines' kCellPitch;
    // otherwise the cursor, the headings and the cells drift apart.
    SetGrid(91, 41, kColumnPitch, kMatrixRowPitch);
}

// Returns true on every path, so the press counts as handled even when nothing is written.
bool CLCDCrsQuilloGrpAsgnFrame::OnEnterCell()
{
    SHMIScrollInfo rows, columns;
    if (!QueryRows(rows) || !QueryColumns(columns)) return true;
    CHMIWindow* window = GetRootWindow();
    const int r = rows.current, c = columns.current;
    if (!window || r < 0 || c < 0 || !window->FindPane(kMatrixFirstLineId + r - rows.top)) return true;
    if (!gQuilloCurStore || !gTargetQuilloServer) return true;
    // Column 2 of the second window is group 8 + 2 = 10, shown as 11.
    const int g = mGroupOffset + c;
    const PrmId id = AssignId(r);
    // A source holds one group at a time, so pressing another column moves it there, and pressing
    // the column it is already in stores -1.
    gQuilloCurStore->Set(id, gQuilloCurStore->Get(id) == g ? -1 : g);
    return true;
}

// --- source rows -----------------------------------------------------------------------------------

CLCDPaneQuilloGrpAsgnListV::CLCDPaneQuilloGrpAsgnListV(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneMatrixScrollListV(stream, parent), CUICenterBusListener(true)
{
    // One listener for each shown row, made once; RefreshRows binds them to whichever sources are
    // on display.
    for (SRow& row : mRows) row.name = std::make_unique<CPrmListenerName>(6, 256, this);
    mList.SetPageSize(kRows);
    mList.SetCount(kSources);
}

bool CLCDPaneQuilloGrpAsgnListV::GetRowChannel(int r, int& kind, int& index)
{
    // Follows the patch backwards: source to the output feeding it, output to its signal, signal
    // to its table entry and from there to the channel. `kind` and `index` are written even when
    // the result is false, so callers must check the result before using them.
    const CTargetCh ch = GetPBOutputSourceCh(FindPBOutputIndex(SourceSignal(r)));
    kind = ch.GetKind();
    index = ch.GetIndex();
    return kind == kTargetChCh || kind == kTargetChAux || kind == kTargetChMain || kind == kTargetChMtx ||
           kind == kTargetChMainC;
}

void CLCDPaneQuilloGrpAsgnListV::RefreshRows()
{
    const int top = mList.GetTop();
    for (int i = 0; i < kRows; ++i) {
        SRow& row = mRows[i];
        // Recorded even for a row without a channel, as GetRowText finds rows by source. The test
        // against kSources guards the end of the list: with top 35, rows 5 to 9 would be sources
        // 40 to 44 and are cleared.
        row.source = top + i;
        int kind = -1, index = -1;
        if (row.source < kSources && GetRowChannel(row.source, kind, index)) {
            row.kind = kind;
            row.index = index;
            const CTargetCh ch(kind, index);
            row.name->InitPrm(ch.GetPrmId(index, 0, 0));  // the list draws the rows together
        } else {
            // A kind of -1 marks the row as having no channel name; GetRowText skips it and the
            // text stays empty.
            row.kind = row.index = -1;
            row.name->ClearPrm();
        }
    }
}

void CLCDPaneQuilloGrpAsgnListV::OnUnitChanged()
{
    RefreshRows();
    CHMIPane::Invalidate();
}

void CLCDPaneQuilloGrpAsgnListV::GetRowText(int source, char* out, int size) const
{
    out[0] = 0;
    // Labels take precedence. A channel name comes from the rows bound by RefreshRows, so a source
    // that is not among those ten gives an empty text.
    if (ShortSignalLabel(SourceSignal(source), out, size)) return;
    for (const SRow& row : mRows)
        if (row.source == source && row.kind >= 0) {
            ChannelName(row.kind, row.index, out, size);
            return;
        }
}

void CLCDPaneQuilloGrpAsgnListV::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetBackColor(current ? kMatrixCurrentBack : kMatrixOtherBack);
    port.FillRect(rect);
    port.SetForeColor(0);
    // Three lines side by side form a bar 3 pixels wide between the number, centred on x 11, and
    // the name, which starts at x 28.
    port.DrawLine(rect.left + 23, rect.top, rect.left + 23, rect.bottom - 1);
    port.DrawLine(rect.left + 24, rect.top, rect.left + 24, rect.bottom - 1);
    port.DrawLine(rect.left + 25, rect.top, rect.left + 25, rect.bottom - 1);
    port.SetForeColor(current ? kMatrixCurrentFore : kMatrixOtherFore);
    // DrawItemText takes its position from the pen, so the pen must be on the item's top left
    // corner before the call.
    port.MoveTo(rect.left, rect.top);
    DrawItemText(port, n);
}

void CLCDPaneQuilloGrpAsgnListV::DrawItemText(CHMIGraphPort& port, int n)
{
    // Read first, because each MoveTo below moves the pen.
    const CHMIPoint at = port.GetPen();
    port.SetFont(&gLCDTextFont14pl);
    port.SetBackTransparent();
    char text[24];
    std::snprintf(text, sizeof text, "%d", n + 1);
    port.MoveTo(at.x + 11, at.y + 4);
    port.DrawStringCentered(text);
    GetRowText(n, text, sizeof text);
    port.MoveTo(at.x + 28, at.y + 4);
    port.DrawString(text);
}

// --- group columns ---------------------------------------------------------------------------------

CLCDPaneQuilloGrpAsgnListH::CLCDPaneQuilloGrpAsgnListH(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneMatrixScrollListH(stream, parent), mGroupOffset(QuilloAssignGroupOffset)
{
    SetItemPitch(CLCDCrsQuilloGrpAsgnFrame::kColumnPitch);
    // A pitch of 72 less this gap leaves 70, the width of a cell in the lines below.
    SetItemGap(2);
    for (auto& name : mNames) name = std::make_unique<CPrmListenerQuilloGrpName>(this);
    mList.SetPageSize(kQuilloGroupColumns);
    // Count and page size are equal, so this list has nothing to scroll; the other eight groups
    // are reached through the other tab.
    mList.SetCount(kQuilloGroupColumns);
    // Must follow the loop that creates the listeners, since BindNames uses all of them.
    BindNames();
}

void CLCDPaneQuilloGrpAsgnListH::BindNames()
{
    // Bound without notices: the list draws once all are bound.
    for (int i = 0; i < kQuilloGroupColumns; ++i)
        if (gTargetQuilloServer)
            mNames[i]->InitPrm(gTargetQuilloServer->GetGroupPrmId(mGroupOffset + i, 0, 0));
        else
            mNames[i]->ClearPrm();
}

void CLCDPaneQuilloGrpAsgnListH::OnUnitChanged()
{
    // The name ids come from the selected unit, so they have to be fetched again before the
    // redraw.
    BindNames();
    CHMIPane::Invalidate();
}

// `out` comes without a size: the caller's buffer must hold a whole group name and its terminator.
// A column out of range gives an empty text.
void CLCDPaneQuilloGrpAsgnListH::GetColumnName(int i, char* out) const
{
    out[0] = 0;
    if (i < 0 || i >= kQuilloGroupColumns) return;
    CopyQuilloNameText(*mNames[i], out);
}

void CLCDPaneQuilloGrpAsgnListH::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetBackColor(current ? kMatrixCurrentBack : kColumnBack);
    port.FillRect(rect);
    port.SetBackColor(0);
    // Splits the heading into a number band 18 high, a rule of 2 and the name below. The current
    // column keeps one colour in both parts; the others get a second colour under the rule.
    port.FillRect(rect.left, rect.top + 18, rect.right, rect.top + 20);
    if (!current) {
        port.SetBackColor(kColumnBelow);
        port.FillRect(rect.left, rect.top + 20, rect.right, rect.bottom);
    }
    const int middle = (rect.left + rect.right) / 2;
    port.SetFont(&gLCDTextFont14pl);
    port.SetBackTransparent();
    char text[16];
    std::snprintf(text, sizeof text, "%d", GetColumnGroup(n) + 1);
    port.SetForeColor(current ? kMatrixCurrentFore : kMatrixOtherFore);
    port.MoveTo(middle, rect.top + 4);
    port.DrawStringCentered(text);
    GetColumnName(n, text);
    port.SetForeColor(0);
    port.MoveTo(middle, rect.top + 24);
    port.DrawStringCentered(text);
}

// --- lines -----------------------------------------------------------------------------------------

CLCDPaneQuilloGrpAsgnLine::CLCDPaneQuilloGrpAsgnLine(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CHMIMouseCommander(this), mGroupOffset(QuilloAssignGroupOffset)
{
    // The base class has already taken position and size from the stream, so this byte is next, in
    // the order WriteScript puts them.
    mRowK = static_cast<int8_t>(HMIReadU8(stream));
    SetId(kMatrixFirstLineId + mRowK);
    // The pane itself listens to the row list; mGroups is a second listener for the column list
    // and reports to this pane as its client.
    mGroups.SetClient(this);
}

void CLCDPaneQuilloGrpAsgnLine::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    if (CHMIWindow* root = GetRootWindow()) {
        AttachById(root, kMatrixRowListId);
        mGroups.AttachById(root, kMatrixColumnListId);
    }
    // Binding comes first, because the cell states are worked out from the bound parameter's
    // cached value.
    BindLine();
    ComputeCellStates();
}

void CLCDPaneQuilloGrpAsgnLine::BindLine()
{
    SHMIScrollInfo rows;
    if (QueryScrollInfo(rows) && gTargetQuilloServer && rows.top + mRowK < rows.count)
        SetPrm(AssignId(rows.top + mRowK));
    else
        ClearPrm();
}

// Gives each cell one of six states: 0 blank, 1 free, 2 free under the cursor, 3 assigned, 4
// assigned under the cursor, 5 assigned in a column beyond the usable ones.
void CLCDPaneQuilloGrpAsgnLine::ComputeCellStates()
{
    SHMIScrollInfo groups, rows;
    const bool hasGroups = mGroups.QueryScrollInfo(groups), hasRows = QueryScrollInfo(rows);
    const int t = hasGroups ? groups.top : 0, n = hasGroups ? groups.count : 0;
    const int column = hasGroups && groups.current >= 0 ? groups.current - t : -1;
    const bool cursorRow = hasRows && rows.current >= 0 && rows.current - rows.top == mRowK;
    // -1 stands both for an unbound line and for a source without a group; either way no cell
    // counts as assigned.
    const int a = GetPrmId() == static_cast<PrmId>(-1) || !hasRows ? -1 : GetCachedValue();
    int limit = n;
    // The limit is the item count, lowered to the column list's usable count when that list can be
    // reached.
    if (auto* list = hasGroups ? dynamic_cast<CLCDPaneMatrixScrollListH*>(mGroups.GetScrollList()->GetOwner()) : nullptr)
        limit = std::min(limit, list->GetUsableCount());
    for (int i = 0; i < kCells; ++i) {
        // In the second window a stored group of 10 matches cell 2, as 0 + 2 + 8 = 10.
        const bool assigned = a >= 0 && a == t + i + mGroupOffset;
        int state;
        // Tested first, so the whole cursor row and the whole cursor column are highlighted, even
        // in columns past the limit.
        if (cursorRow || i == column)
            state = assigned ? 4 : 2;
        else if (t + i >= n)
            state = 0;
        else if (t + i >= limit)
            state = assigned ? 5 : 0;
        else
            state = assigned ? 3 : 1;
        mStates[i] = static_cast<uint8_t>(state);
    }
}

void CLCDPaneQuilloGrpAsgnLine::DrawCell(CHMIGraphPort& port, int i, int state)
{
    // In the pane's own coordinates: cell 1 runs from 72 to 142, and the 2 pixels after it are not
    // painted.
    const CHMIRect cell(kCellPitch * i, 0, kCellPitch * i + kCellWidth, GetLocalBounds().Height());
    port.SetBackColor(MatrixCellColor(state));
    port.FillRect(cell);
    const CHMIBitmap* mark = GetQuilloImage(kQuilloImgAssignMark);
    // Without the mark image the cell still gets its colour.
    if (!MatrixCellMarked(state) || !mark) return;
    port.MoveTo(cell.left + (cell.Width() - mark->Width()) / 2, cell.top + (cell.Height() - mark->Height()) / 2);
    port.DrawImage(mark);
}

void CLCDPaneQuilloGrpAsgnLine::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    for (int i = 0; i < kCells; ++i) {
        // Notes what is now on screen, so that Refresh can leave unchanged cells alone.
        mDrawn[i] = mStates[i];
        DrawCell(port, i, mStates[i]);
    }
}

void CLCDPaneQuilloGrpAsgnLine::Refresh()
{
    ComputeCellStates();
    CHMIGraphPort* port = GetGraphPort();
    // Leaves before mDrawn is touched, so the changed cells still differ and are drawn by a later
    // pass.
    if (!port) return;
    CHMIGraphPortOriginSaver origin(*port);
    CHMIGraphPortColorSaver colors(*port);
    // This draws outside DrawSelf, so the port has to be moved to the pane's origin for DrawCell's
    // coordinates to fit. The savers put the origin and colours back on return.
    port->SetOrigin(GetOrigin());
    for (int i = 0; i < kCells; ++i)
        if (mDrawn[i] != mStates[i]) {
            mDrawn[i] = mStates[i];
            DrawCell(*port, i, mStates[i]);
        }
}

void CLCDPaneQuilloGrpAsgnLine::OnScrollChanged()
{
    // The line may now stand for another source, or another unit's, so it is bound again before
    // the states are compared.
    BindLine();
    Refresh();
}

// Only the value has changed and the binding still holds, so the cells are compared without
// binding again.
void CLCDPaneQuilloGrpAsgnLine::OnChange() { Refresh(); }

bool CLCDPaneQuilloGrpAsgnLine::OnMouseDown(int button, CHMIPoint point)
{
    if (button != 0) return false;
    CHMIScrollList* rows = GetScrollList();
    CHMIScrollList* groups = mGroups.GetScrollList();
    if (!rows || !groups) return true;
    const int row = rows->GetTop() + mRowK;
    // When the list refuses the new row, the click ends here; going on would toggle a cell the
    // user did not hit.
    if (row != rows->GetCurrent() && !rows->SetCurrent(row)) return true;
    // x 150 gives 150 / 72 = 2. The gap after a cell counts as part of that cell.
    const int group = groups->GetTop() + point.x / kCellPitch;
    if (group != groups->GetCurrent() && !groups->SetCurrent(group)) return true;
    CHMIWindow* window = GetRootWindow();
    if (auto* frame = window ? dynamic_cast<CLCDCrsMatrixFrame*>(window->FindPane(kMatrixFrameId)) : nullptr) {
        if (frame->IsAvailable() && frame->GetGroup() && !frame->IsCurrent()) frame->GetGroup()->SetCurrent(frame);
        // OnEnterCell reads row and column from the lists, so both must have been moved to the
        // clicked cell by now.
        frame->OnEnterCell();
    }
    return true;
}

// --- current source ---------------------------------------------------------------------------------

CLCDPaneQuilloGrpAsgnSrc::CLCDPaneQuilloGrpAsgnSrc(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetSize(162, 27);
}

void CLCDPaneQuilloGrpAsgnSrc::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    if (CHMIWindow* root = GetRootWindow()) AttachById(root, kMatrixRowListId);
    // Binds the box to the source that is current at opening, without waiting for a first scroll
    // notice.
    OnScrollChanged();
}

void CLCDPaneQuilloGrpAsgnSrc::OnScrollChanged()
{
    SHMIScrollInfo rows;
    // Follows the cursor, not the top row, so the box still shows the current source when it is
    // scrolled out of view.
    if (QueryScrollInfo(rows) && rows.current >= 0 && gTargetQuilloServer)
        SetPrm(AssignId(rows.current));
    else
        ClearPrm();
    CHMIPane::Invalidate();
}

int CLCDPaneQuilloGrpAsgnSrc::GetCurrentSource() const
{
    SHMIScrollInfo rows;
    return QueryScrollInfo(rows) ? rows.current : -1;
}

int CLCDPaneQuilloGrpAsgnSrc::GetCurrentGroup()
{
    const int g = GetPrmId() == static_cast<PrmId>(-1) ? -1 : GetValue();
    // A result of 0 or more also means that a target unit is there; GetLines and DrawSelf rely on
    // this and use gTargetQuilloServer without testing it.
    return g >= 0 && g < kQuilloGroupCount && gTargetQuilloServer ? g : -1;
}

void CLCDPaneQuilloGrpAsgnSrc::GetSignalName(int source, char* out, int size)
{
    if (!GetPBOutputSourceLabel(FindPBOutputIndex(SourceSignal(source)), out, static_cast<size_t>(size))) out[0] = 0;
}

// `size` applies to both buffers. Source 4 in group 9 gives "SRC5:" and "GRP10:", each followed by
// its name; without a group only the first is filled.
void CLCDPaneQuilloGrpAsgnSrc::GetLines(char* source, char* group, int size)
{
    source[0] = group[0] = 0;
    const int r = GetCurrentSource();
    if (r < 0) return;
    char signal[24];
    GetSignalName(r, signal, sizeof signal);
    std::snprintf(source, static_cast<size_t>(size), "SRC%d:%s", r + 1, signal);
    const int g = GetCurrentGroup();
    if (g < 0) return;
    char name[kQuilloGroupNameSize + 1];
    gTargetQuilloServer->GetGroupName(g, name);
    std::snprintf(group, static_cast<size_t>(size), "GRP%d:%s", g + 1, name);
}

void CLCDPaneQuilloGrpAsgnSrc::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(kSourceBack);
    port.FillRect(GetLocalBounds());
    const int r = GetCurrentSource();
    if (r < 0) return;
    port.SetFont(&gLCDTextFont14p);
    port.SetForeColor(kSourceFore);
    port.SetBackTransparent();
    // "SRC", the number ending at x 41, ":" and the signal; under it a
    // triangle and, when assigned, "GRP", the group ending at x 57, ":" and
    // its name.
    char number[12], text[24];
    std::snprintf(number, sizeof number, "%d", r + 1);
    GetSignalName(r, text, sizeof text);
    DrawNumberedLine(port, 0, 0, "SRC", number, 41, text, 53);
    DrawQuilloTriangle(port, 2, 14, true);
    const int g = GetCurrentGroup();
    if (g < 0) return;
    std::snprintf(number, sizeof number, "%d", g + 1);
    gTargetQuilloServer->GetGroupName(g, text);
    // Starts at x 16 to leave room for the triangle, and its columns sit 16 to the right of those
    // in the line above.
    DrawNumberedLine(port, 16, 14, "GRP", number, 57, text, 69);
}

// --- option switch ---------------------------------------------------------------------------------

CLCDCrsMixOnlyAsgnSrcsSelBtn::CLCDCrsMixOnlyAsgnSrcsSelBtn(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsSelBtnBlue(stream, parent)
{
    const CTargetQuilloServer* target = gTargetQuilloServer;
    const uint8_t* image = target && gQuilloCurStore ? gQuilloCurStore->GetUnitImage(target->GetPort(), target->GetUnit()) : nullptr;
    // Without a unit, a store or an image, mSupported stays false and the switch acts as for an
    // old unit.
    if (image) {
        uint16_t version = 0;
        // Copied bytewise, so the offset need not be aligned; the two bytes are read in the
        // processor's own byte order.
        std::memcpy(&version, image + kQuilloImageVersionOffset, sizeof version);
        mSupported = version > kQuilloLastOldVersion;
    }
}

int CLCDCrsMixOnlyAsgnSrcsSelBtn::GetImageIndex() { return mSupported ? CLCDCrsSelBtnBlue::GetImageIndex() : 0; }

void CLCDCrsMixOnlyAsgnSrcsSelBtn::OnValueChanged(int position)
{
    // Dropped for an old unit, so a stored value cannot change the switch's look.
    if (mSupported) CLCDCrsSelBtnBlue::OnValueChanged(position);
}

bool CLCDCrsMixOnlyAsgnSrcsSelBtn::Push()
{
    // Only a supported unit gets the normal press; otherwise the message opens and the parameter
    // is not touched.
    if (mSupported) return CLCDCrsSelBtnBlue::Push();
    CUIMsgWinReqError request("This function is not supported in this Pimbo.", "Please update this Pimbo.");
    request.Open(GetRootWindow());
    return true;
}

// --- clear all ---------------------------------------------------------------------------------------

bool ConfirmClearQuilloAssign(int32_t, CHMIFKeyCmdr* key)
{
    // Only opens the question; the clearing is handed over as a callback.
    return OpenQuilloConfirm(FKeyCmdrWindow(key), "This clears all Assignments.", "Clear", "CLEAR", &ClearQuilloAssign);
}

int ClearQuilloAssign(intptr_t user, CHMIFKeyCmdr* key)
{
    EditSelectedQuilloImage(&ClearQuilloAssignments, false);
    MsgBoxCloseWindow(user, key);
    return 1;
}
