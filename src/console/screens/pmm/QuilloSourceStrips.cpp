/*
 * Shows 16 of the 40 sources side by side in a scroll list whose cells are made once and pointed
 * at other sources as it scrolls. The list is a single cursor: it keeps the current source and a
 * row (aux, pan or level), frames that cell, and passes dial steps and the enter key to the cell's
 * control. Clicks reach these cells first and are handed back to the list, which moves its cursor
 * there. A names pane follows the same scroll position and looks up the signal feeding each
 * source. The row table, aux button and meter scale also serve the strip blocks in panel order.
 */
#include "console/screens/pmm/QuilloSourceStrips.h"

#include <cstdio>
#include <cstring>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmId.h"
#include "console/params/target/TargetCh.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloSteppers.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/panel/recorder/TransportKeys.h"
#include "console/widgets/ui/UIDialValueConverter.h"
#include "console/widgets/ui/UIValueStepper.h"

// The fields are top, height, x inset, y inset and parameter number (-1 for none), in the order of
// the band constants that index the table. Down the strip the bands close up without gaps: aux 29
// + 17 = 46, meter 46 + 53 = 99, pan 99 + 23 = 122, level 122 + 89 = 211, group 211 + 15 = 226.
// RowAt has these edges written out as numbers of its own, so a change here has to be made there
// too.
const SQuilloSourceRow QuilloSourceRowTable[kQuilloBandCount] = {
    {29, 17, 9, 2, 16},   // aux switch
    {99, 23, 8, 1, 15},   // pan
    {122, 89, 8, 1, 14},  // level
    {211, 15, 0, 0, 0},   // group (the assignment block)
    {0, 15, 0, 0, -1},    // strip header
    {46, 53, 14, 1, -1},  // level meter
};

SQuilloSourceListState QuilloSourceListState;

namespace {

constexpr int kHeaderFore = 34, kHeaderBack = 176;
constexpr int kFrameColor = 36;
constexpr int kStripBack = 68;
constexpr int kGroupCellWidth = 37;
constexpr int kNameCellWidth = 37, kNameCellHeight = 11;

CUIValueStepperNormal gSourceStripPanStepper(0);
const CUIDialValueCnvPan gSourceStripPanConverter;

// The base ids of a source's parameters (block, index and number; the
// controls add the selected unit).
PrmId SourceStripSourceBase(int source, int prm)
{
    return QuilloPrmId::Make(QuilloPrmId::kMixCh, 0, 0, source, 0, prm);
}
PrmId AssignBase(int source) { return QuilloPrmId::Make(QuilloPrmId::kMixAsgn, 0, 0, source, 0, 0); }

int SourceStripSelectedPort() { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0; }

CUIValueFormatter* Formatter(bool level)
{
    if (!gUIFormatters) return nullptr;
    // The cast gives both branches one type; the two formatters are of different classes, which
    // the conditional operator would not bring together by itself.
    return level ? static_cast<CUIValueFormatter*>(&gUIFormatters->level) : &gUIFormatters->pan;
}

// A missing control and one without a parameter both give kNoPrmId, as dynamic_cast answers null
// for either.
PrmId SourceStripControlId(CHMIControl* control)
{
    auto* prm = dynamic_cast<CHMICtrlPrm*>(control);
    return prm ? prm->GetPrmId() : kNoPrmId;
}

// Gives the cell's control another parameter while the cell and the control stay. A null cell, or
// one without such a control, is passed over.
void Rebind(CHMIPane* cell, PrmId base)
{
    auto* holder = dynamic_cast<CHMICtrlHolder*>(cell);
    auto* control = holder ? dynamic_cast<CUICtrlPrmSelQuillo*>(holder->GetControl()) : nullptr;
    if (control) control->BindParam(base, 0);
}

}  // namespace

// Forty slots for a port, end to end: 343..382 for port 0 and 383..422 for port 1. A port other
// than 1 counts as the first.
int QuilloSourceMeterSlot(int port, int source) { return (port == 1 ? 383 : 343) + source; }
// The same split for the patch outputs: source 5 is output 5 on port 0 and output 45 on port 1.
int QuilloSourceOutput(int port, int source) { return (port == 1 ? 40 : 0) + source; }

// Tries a fixed name first, then the patch table, where an entry with a label gives the label and
// one without gives the channel's name. Just a channel sets a colour; otherwise it stays -1. A
// negative or unknown signal leaves an empty text that can still be printed, and snprintf cuts a
// name that is too long for size.
void GetQuilloSignalName(int signal, char* out, int size, int* colour)
{
    *colour = -1;
    out[0] = 0;
    if (signal < 0) return;
    if (const char* fixed = GetFixedOutputName(signal)) {
        std::snprintf(out, static_cast<size_t>(size), "%s", fixed);
        return;
    }
    const SPBOutputSource* entry = GetPBOutputEntry(FindPBOutputIndex(signal));
    if (!entry) return;
    if (entry->label) {
        // Labels count from 1: a label "X" with index 2 reads "X3". A negative index means the
        // label stands alone.
        if (entry->index >= 0)
            std::snprintf(out, static_cast<size_t>(size), "%s%d", entry->label, entry->index + 1);
        else
            std::snprintf(out, static_cast<size_t>(size), "%s", entry->label);
        return;
    }
    const CTargetCh ch(entry->kind, entry->index);
    char name[8] = "";
    GetTargetChName(ch.GetKind(), ch.GetIndex(), name);
    std::snprintf(out, static_cast<size_t>(size), "%s", name);
    *colour = ch.GetColorGlyph();
}

// --- cells ------------------------------------------------------------------------------------------

void PassClickToStripList(CHMIPane* cell, int button, CHMIPoint point)
{
    // Climbs from the cell's parent to the nearest list; for a cell outside a list nothing
    // happens.
    for (CHMIPane* p = cell ? cell->GetParent() : nullptr; p; p = p->GetParent())
        if (auto* list = dynamic_cast<CLCDCrsQuilloChStripList*>(p)) {
            const CHMIPoint c = cell->GetOrigin(), l = list->GetOrigin();
            // Moves the point from the cell's coordinates to the list's: x 5 in a cell at 140 is x
            // 45 in a list at 100. OnMouseDown is called directly because the list's own HitTest
            // turns down points over its cells.
            list->OnMouseDown(button, CHMIPoint(point.x + c.x - l.x, point.y + c.y - l.y));
            return;
        }
}

namespace {

// The cell's own handling of a click, passed on to the list when accepted.
template <class Base, class Cell>
bool ClickAndPass(Cell& cell, int button, CHMIPoint point)
{
    // Qualified with Base, as a plain call would reach the cell's override again and never end.
    const bool handled = cell.Base::OnMouseDown(button, point);
    if (handled) PassClickToStripList(&cell, button, point);
    return handled;
}

// A drag the cell takes moves the list's cursor to the cell too.
template <class Base, class Cell>
void TrackAndPass(Cell& cell)
{
    cell.Base::OnTrackBegin();
    // The tracker is read after the base's call, which decides whether the drag is taken. The list
    // gets the point where the drag began, so its cursor goes to the cell that was pressed.
    if (gHMIMouse.tracker == &cell) PassClickToStripList(&cell, gHMIMouse.button, gHMIMouse.startLocal);
}

// A drag through the cell shows the new value on the sub-display.
template <class Base, class Cell>
bool TrackAndShow(Cell& cell, CHMIPoint point)
{
    // A refused drag, or one that stays on the same step, leaves the sub-display alone.
    const int before = cell.GetStepValue();
    const bool moved = cell.Base::OnTrackMove(point);
    if (cell.GetStepValue() != before) cell.ShowValue();
    return moved;
}

}  // namespace

CLCDPaneQuilloChStripVImgBtn::CLCDPaneQuilloChStripVImgBtn(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVImgBtn2S(stream, parent, nullptr)
{
    SetSize(22, 13);
}

void CLCDPaneQuilloChStripVImgBtn::DrawImage(CHMIGraphPort& port)
{
    DrawQuilloAuxButton(port, GetLocalBounds(), GetImageIndex() != 0);
}

// Draws the switch for the list's cell and for the cursor cell of the strip blocks. The text is
// placed by the width of r alone, so r has to begin at 0, as the local bounds of both callers do.
void DrawQuilloAuxButton(CHMIGraphPort& port, const CHMIRect& r, bool on)
{
    port.SetForeColor(on ? 15 : 10);
    port.FrameRect(r);
    port.SetBackColor(on ? 93 : 0);
    port.FillRect(CHMIRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(on ? 0 : 10);
    port.SetBackTransparent();
    port.MoveTo(r.Width() / 2, 2);
    port.DrawStringCentered(on ? "ON" : "OFF");
}

bool CLCDPaneQuilloChStripVImgBtn::OnMouseDown(int button, CHMIPoint point)
{
    return ClickAndPass<CLCDPaneVImgBtn2S>(*this, button, point);
}

// The holder is kept as a plain pointer and not owned; it is normally the cell that has this class
// as a base. The drawer learns its holder through Bind and has to be bound before ShowValue is
// used.
CQuilloStripSubDisp::CQuilloStripSubDisp(CHMICtrlHolder* holder, const char* suffix, CUIValueFormatter* formatter)
    : mHolder(holder), mDrawer(std::make_unique<CLCDSubDispDrawQuilloPrm>("SRC", suffix, formatter))
{
    mDrawer->Bind(holder);
}

void CQuilloStripSubDisp::ShowValue() const { mDrawer->ShowCurrentValue(); }

// Takes over the new drawer and drops the old one. A new drawer doesn't know the holder yet, so it
// is bound again here; a null drawer is not allowed.
void CQuilloStripSubDisp::SetDrawer(std::unique_ptr<CLCDSubDispDrawQuilloPrm> drawer)
{
    mDrawer = std::move(drawer);
    mDrawer->Bind(mHolder);
}

CLCDPaneQuilloChStripDialSS::CLCDPaneQuilloChStripDialSS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneDialSS(stream, parent, GetLCDWidgetImage(kImgDialSSFace), GetLCDWidgetImage(kImgDialSSKnob)),
      CQuilloStripSubDisp(this, "PAN", Formatter(false))
{
    SetConverter(&gSourceStripPanConverter);
}

void CLCDPaneQuilloChStripDialSS::OnTrackBegin() { TrackAndPass<CLCDPaneDialSS>(*this); }

bool CLCDPaneQuilloChStripDialSS::OnTrackMove(CHMIPoint point) { return TrackAndShow<CLCDPaneDialSS>(*this, point); }

CLCDPaneQuilloChStripFaderVS::CLCDPaneQuilloChStripFaderVS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderVS(stream, parent), CQuilloStripSubDisp(this, "LEVEL", Formatter(true))
{
}

void CLCDPaneQuilloChStripFaderVS::OnTrackBegin() { TrackAndPass<CLCDPaneFaderVS>(*this); }

bool CLCDPaneQuilloChStripFaderVS::OnTrackMove(CHMIPoint point) { return TrackAndShow<CLCDPaneFaderVS>(*this, point); }

CLCDPaneQuilloChStripGrpAsgnBase::CLCDPaneQuilloChStripGrpAsgnBase(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent)
{
    // When no control is there yet, this just clears the name; SetControl binds it once a control
    // comes.
    BindName();
}

void CLCDPaneQuilloChStripGrpAsgnBase::SetControl(CHMIControl* control)
{
    CHMIPaneCtrlHolder::SetControl(control);
    BindName();
    CHMIPane::Invalidate();
}

void CLCDPaneQuilloChStripGrpAsgnBase::OnValueChanged(int position)
{
    // The name is bound before the base handles the change, since the pane is drawn next and has
    // to show the new group.
    BindName();
    CHMIPaneCtrlHolder::OnValueChanged(position);
}

// Makes mName follow the name of the group the source is assigned to. Port and unit come from the
// control's parameter id and not from the selection, so name and value belong to the same unit. It
// therefore has to run again whenever the control, its parameter or its value changes.
void CLCDPaneQuilloChStripGrpAsgnBase::BindName()
{
    const PrmId id = SourceStripControlId(GetControl());
    const int group = GetControl() ? GetControl()->GetValue() : -1;
    // Without a parameter or a group the old binding has to go, or a later change of that group's
    // name would still reach this pane.
    if (id == kNoPrmId || group < 0) {
        mName.ClearPrm();
        return;
    }
    // Quietly: every caller draws the pane next.
    const CTargetQuillo unit(QuilloPrmId::Port(id), QuilloPrmId::Unit(id));
    mName.InitPrm(unit.GetGroupPrmId(group, 0));
}

void CLCDPaneQuilloChStripGrpAsgnBase::GetText(char* out, int size)
{
    const int group = GetControl() ? GetControl()->GetValue() : -1;
    // A negative value means no group; the dashes keep that apart from a group whose name is
    // empty.
    if (group < 0) {
        std::snprintf(out, static_cast<size_t>(size), "--");
        return;
    }
    char name[8] = "";
    CopyQuilloNameText(mName, name);
    name[5] = 0;  // five characters fit
    std::snprintf(out, static_cast<size_t>(size), "%s", name);
}

void CLCDPaneQuilloChStripGrpAsgnBase::DrawSelf(CHMIGraphPort& port)
{
    port.SetForeColor(0);
    port.SetBackColor(34);
    port.FillRect(GetLocalBounds());
    char text[8];
    GetText(text, sizeof text);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackTransparent();
    port.MoveTo(GetLocalBounds().Width() / 2, 4);
    port.DrawStringCentered(text);
}

CLCDPaneQuilloChStripGrpAsgn::CLCDPaneQuilloChStripGrpAsgn(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloChStripGrpAsgnBase(stream, parent)
{
    SetSize(kGroupCellWidth, QuilloSourceRowTable[kQuilloBandGroup].height);
}

namespace {
// The small bar's marks: the long ones outward, left of the meter and
// (bit 15 of y: the mirrored marks) right of it.
void DrawStripMeterScale(CHMIGraphPort& port, CDataStream&)
{
    // 57 fits in the low bits, so bit 15 can be added without changing the height: 57 | 0x8000 is
    // the mirrored scale at the same y.
    constexpr int kBarTop = 57, kMirrored = 0x8000;
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 11, kBarTop);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 25, kBarTop | kMirrored);
}
}  // namespace

// One script for two users: the list runs it while drawing an item, and the strip blocks add it as
// a script pane.
const uint8_t* QuilloStripMeterScaleScript() { return HMINativeDrawScript<&DrawStripMeterScale>(); }

void CLCDPaneQuilloLvMeterVSF::SetSource(int port, int source)
{
    SetMeterIndex(QuilloSourceMeterSlot(port, source));
    // This is the meter's own Rebind, not the helper for cells above; it has to come after the new
    // index is set.
    Rebind();
}

// --- the list -----------------------------------------------------------------------------------------

CLCDCrsQuilloChStripList::CLCDCrsQuilloChStripList(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollListH(stream, parent), CHMICursor(this, nullptr)
{
    // Both pointers follow the base's fields in the stream, row first, and either may be null. The
    // list writes through them in its destructor, so what they point to has to outlive it.
    mRowStore = HMIReadRef<uint8_t>(stream);
    mStateStore = HMIReadRef<uint8_t>(stream);
    SetItemPitch(kQuilloStripWidth);
    // Binding the row lets a change made elsewhere reach OnChange. The rows in use are small, so
    // reading the byte as signed makes no difference.
    if (mRowStore) BindVar(reinterpret_cast<int8_t*>(mRowStore));
}

// Puts row, scroll position and current source back for the next time the list is built; ReadRest
// reads the same three bytes in the same order. A list without a current source stores 0, as -1
// would not survive in an unsigned byte.
CLCDCrsQuilloChStripList::~CLCDCrsQuilloChStripList()
{
    if (mRowStore) *mRowStore = static_cast<uint8_t>(mRow);
    if (mStateStore) {
        mStateStore[0] = static_cast<uint8_t>(mList.GetTop());
        mStateStore[1] = static_cast<uint8_t>(mList.GetCurrent() < 0 ? 0 : mList.GetCurrent());
        mStateStore[2] = mThird;
    }
}

void CLCDCrsQuilloChStripList::ReadRest(CDataStream& stream)
{
    // A stored row beyond the level band is ignored and the row keeps its initial value.
    if (mRowStore && *mRowStore <= kQuilloBandLevel) mRow = *mRowStore;
    int first = 0, current = 0;
    if (mStateStore) {
        first = mStateStore[0];
        current = mStateStore[1];
        mThird = mStateStore[2];
    }
    // Page size and count come before top and current, which are positions within them.
    mList.SetPageSize(kQuilloStripColumns);
    mList.SetCount(kSources);
    // With 40 sources in 16 columns the last top is 24: a stored 30 becomes 24, so the columns
    // stay filled. A current source out of range falls back to 0.
    mList.SetTop(first < kSources - kQuilloStripColumns ? first : kSources - kQuilloStripColumns);
    mList.SetCurrent(current < kSources ? current : 0);
    if (CHMIPane* root = GetRoot())
        if (auto* bar = dynamic_cast<CHMIPaneScrollBar*>(root->FindPane(0xFF03))) {
            static_cast<CHMIScrollListener*>(bar)->Attach(&mList);
            // The bar was attached after the values were set, so it is told once to take them up.
            bar->OnScrollChanged();
        }
    Enable();

    // The cells of the 16 columns, bound to the sources shown now.
    mBoundFirst = mList.GetTop();
    const int port = SourceStripSelectedPort();
    CHMIScriptBuilder b;
    for (int k = 0; k < kQuilloStripColumns; ++k) {
        const int s = mBoundFirst + k, x = kQuilloStripWidth * k;
        const SQuilloSourceRow* row = QuilloSourceRowTable;
        b.Add<CLCDPaneQuilloChStripVImgBtn>(HMIPt(x + row[kQuilloBandAux].xInset, row[kQuilloBandAux].top + row[kQuilloBandAux].yInset),
                                            HMICtrl<CUICtrlPrmSelQuillo>(SourceStripSourceBase(s, 16)));
        b.Add<CLCDPaneQuilloChStripDialSS>(HMIPt(x + row[kQuilloBandPan].xInset, row[kQuilloBandPan].top + row[kQuilloBandPan].yInset),
                                           HMICtrl<CUICtrlPrmSelQuillo>(SourceStripSourceBase(s, 15)));
        b.Add<CtrlStepper>(&gSourceStripPanStepper).Add<CtrlDefault>(kQuilloPanCentre);
        b.Add<CLCDPaneQuilloChStripFaderVS>(HMIPt(x + row[kQuilloBandLevel].xInset, row[kQuilloBandLevel].top + row[kQuilloBandLevel].yInset),
                                            HMICtrl<CUICtrlPrmSelQuillo>(SourceStripSourceBase(s, 14)));
        b.Add<CtrlStepper>(&QuilloLevelStepper).Add<CtrlDefault>(kQuilloLevelZeroDb);
        b.Add<CLCDPaneQuilloChStripGrpAsgn>(HMIPt(x, row[kQuilloBandGroup].top), HMICtrl<CUICtrlPrmSelQuillo>(AssignBase(s)));
        b.Add<CLCDPaneQuilloLvMeterVSF>(HMIPt(x + row[kQuilloBandMeter].xInset, row[kQuilloBandMeter].top + row[kQuilloBandMeter].yInset),
                                        QuilloSourceMeterSlot(port, s));
    }
    mCells = b.Build();
    CLCDPaneScrollListH::ReadRest(stream);
    // The cells are built here, inside the window's build, which then goes on.
    const SHMIBuildContext build = gHMIBuild;
    AddChildrenFromScript(&mCells);
    gHMIBuild = build;
    int k = 0, band = 0;
    // Sorts the children into columns by the order in which they were added above: aux, pan,
    // level, group, meter. Child 7 is 5 + 2, so column 1, level. Adding a cell to the script, or
    // changing the order, means changing the 5 here and kSlot in GetCell.
    for (CHMIPane* child = GetFirstChild(); child && k < kQuilloStripColumns; child = child->GetNextSibling()) {
        mColumns[k][band] = child;
        if (++band == 5) {
            band = 0;
            ++k;
        }
    }
}

// Turns a band into its slot in mColumns. The header band has no cell, so the meter, the last
// band, has slot 4. Columns and bands out of range give null, and callers count on that when the
// current source is not among the bound ones.
CHMIPane* CLCDCrsQuilloChStripList::GetCell(int column, int band) const
{
    if (column < 0 || column >= kQuilloStripColumns) return nullptr;
    static constexpr int kSlot[kQuilloBandCount] = {0, 1, 2, 3, -1, 4};
    if (band < 0 || band >= kQuilloBandCount || kSlot[band] < 0) return nullptr;
    return mColumns[column][kSlot[band]];
}

CHMIPane* CLCDCrsQuilloChStripList::CurrentCell() const
{
    // Counted from mBoundFirst, the first source the cells are bound to: with source 20 current
    // and 12 first, the cell is in column 8.
    return GetCell(mList.GetCurrent() - mBoundFirst, mRow);
}

// Moves the existing cells to the sources now in view, without building anything. If the top
// hasn't moved there is nothing to do, so moving the cursor within the page costs little.
void CLCDCrsQuilloChStripList::RebindCells()
{
    const int first = mList.GetTop();
    if (first == mBoundFirst) return;
    mBoundFirst = first;
    const int port = SourceStripSelectedPort();
    for (int k = 0; k < kQuilloStripColumns; ++k) {
        const int s = first + k;
        Rebind(GetCell(k, kQuilloBandAux), SourceStripSourceBase(s, 16));
        Rebind(GetCell(k, kQuilloBandPan), SourceStripSourceBase(s, 15));
        Rebind(GetCell(k, kQuilloBandLevel), SourceStripSourceBase(s, 14));
        CHMIPane* group = GetCell(k, kQuilloBandGroup);
        Rebind(group, AssignBase(s));
        // The control now has another source's parameter, so the group name has to be looked up
        // again, after the Rebind before it.
        if (auto* g = dynamic_cast<CLCDPaneQuilloChStripGrpAsgnBase*>(group)) g->FollowControl();
        // The meter has no control to rebind and is given its slot directly.
        if (auto* meter = dynamic_cast<CLCDPaneQuilloLvMeterVSF*>(GetCell(k, kQuilloBandMeter))) meter->SetSource(port, s);
    }
}

namespace {
void DrawCellFrame(CHMIGraphPort& port, CHMIRect r, int colour)
{
    port.SetForeColor(colour);
    for (int i = 0; i < 2; ++i) {
        // Shrunk before drawing, so the two outlines lie 1 and 2 pixels inside r: for 0..37 they
        // run at 1..36 and 2..35.
        r = CHMIRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        port.FrameRect(r);
    }
}
}  // namespace

void CLCDCrsQuilloChStripList::DrawSelf(CHMIGraphPort& port)
{
    // The old frame is painted over in the strip's ground colour before the list is drawn.
    // Clearing mLastFrame means that without the focus there is no frame left to erase next time.
    if (!mLastFrame.IsEmpty()) DrawCellFrame(port, mLastFrame, kStripBack);
    mLastFrame = CHMIRect();
    CLCDPaneScrollListH::DrawSelf(port);
    if (GetState() != kFocused) return;
    const int column = mList.GetCurrent() - mList.GetTop();
    if (column < 0 || column >= kQuilloStripColumns) return;
    const SQuilloSourceRow& row = QuilloSourceRowTable[mRow];
    // Inside the column: its last 3 pixels are the separator to the next.
    const int x = kQuilloStripWidth * column;
    // The 2 pixels taken off the height keep the frame clear of the line above the next band: for
    // the aux row it goes from 29 to 44, and the line lies at 44..46.
    mLastFrame = CHMIRect(x, row.top, x + kGroupCellWidth, row.top + row.height - 2);
    DrawCellFrame(port, mLastFrame, kFrameColor);
}

void CLCDCrsQuilloChStripList::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const SQuilloSourceRow& header = QuilloSourceRowTable[kQuilloBandHeader];
    port.SetForeColor(kHeaderFore);
    port.SetBackColor(kHeaderBack);
    port.FillRect(CHMIRect(rect.left, rect.top + header.top, rect.left + kGroupCellWidth, rect.top + header.height));
    char number[16];
    // Sources count from 0 inside and from 1 on the screen.
    std::snprintf(number, sizeof number, "%d", n + 1);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackTransparent();
    port.MoveTo(rect.left + kGroupCellWidth / 2, rect.top + 3);
    port.DrawStringCentered(number);
    DrawItemFrame(port, n);
}

void CLCDCrsQuilloChStripList::DrawItemFrame(CHMIGraphPort& port, int)
{
    CHMIGraphPortStateSaver state(port);
    CHMIStream script(QuilloStripMeterScaleScript());
    CHMIDrawScript::Execute(gHMIDrawScript, port, script);
}

void CLCDCrsQuilloChStripList::OnScrollChanged()
{
    // The cells have to be bound to the new page before the redraw, and CurrentCell depends on it
    // as well.
    RebindCells();
    CHMIPane::Invalidate();
    Enable();
    FollowSelectedSource();
}

// Makes the list's current source the selected one of the unit. The comparison keeps a scroll that
// leaves the current source alone from setting it again. A list without a current source changes
// nothing.
void CLCDCrsQuilloChStripList::FollowSelectedSource()
{
    const int current = mList.GetCurrent();
    if (current >= 0 && gTargetQuilloServer && gTargetQuilloServer->GetSource() != current)
        gTargetQuilloServer->SetSource(current);
}

// Finds the row for a height in the list. The meter lies between aux and pan and has no row of its
// own, so a click at y 60 counts as aux. The number at the top (up to 27) and the group band (from
// 212) give -1, and the row then stays as it was.
int CLCDCrsQuilloChStripList::RowAt(int y)
{
    if (y <= 27) return -1;
    if (y <= 97) return kQuilloBandAux;
    if (y <= 120) return kQuilloBandPan;
    if (y <= 211) return kQuilloBandLevel;
    return -1;
}

// The base handles the press within the list, then the list takes the cursor if it may, then the
// row is set. Clicks on cells arrive here too, through PassClickToStripList, already in the list's
// coordinates.
bool CLCDCrsQuilloChStripList::OnMouseDown(int button, CHMIPoint point)
{
    CLCDPaneScrollListH::OnMouseDown(button, point);
    if (IsAvailable() && GetGroup() && !IsCurrent()) GetGroup()->SetCurrent(this);
    const int row = RowAt(point.y);
    if (row >= 0) SetRow(row);
    return true;
}

bool CLCDCrsQuilloChStripList::HitTest(CHMIPoint point) const
{
    // Over an aux, pan or level cell the list steps back so that the cell itself gets the mouse.
    // Group and meter cells are not in the set, so a press on them remains the list's.
    for (int k = 0; k < kQuilloStripColumns; ++k)
        for (int band : {kQuilloBandAux, kQuilloBandPan, kQuilloBandLevel})
            if (CHMIPane* cell = GetCell(k, band); cell && cell->GetGlobalRect().Contains(point)) return false;
    return CLCDPaneScrollListH::HitTest(point);
}

// False means that nothing moved, either because the row is the same or because it lies outside
// aux..level; OnKeyEvent uses this to see that the cursor stands at the edge. mRow is set before
// the bound variable is written, so that OnChange finds no difference.
bool CLCDCrsQuilloChStripList::SetRow(int row)
{
    if (row < kQuilloBandAux || row > kQuilloBandLevel || row == mRow) return false;
    mRow = row;
    if (mRowStore) CPrmListenerVarChar::SetValue(row);
    CHMIPane::Invalidate();
    return true;
}

void CLCDCrsQuilloChStripList::OnChange()
{
    // The list's own writes find the row already taken.
    const int row = CPrmListenerVarChar::GetValue();
    // A value from elsewhere that is no valid row is ignored.
    if (row >= kQuilloBandAux && row <= kQuilloBandLevel && row != mRow) {
        mRow = row;
        CHMIPane::Invalidate();
    }
}

bool CLCDCrsQuilloChStripList::OnKeyEvent(int code)
{
    CHMIKeyManager& keys = HMIKeyManager();
    int direction = 0;
    if (keys.GetCursorDirection(code, direction)) {
        if (direction == kHMIDirUp || direction == kHMIDirDown) {
            // At the top or bottom row SetRow refuses, and the key goes on to the general cursor
            // handling.
            if (SetRow(mRow + (direction == kHMIDirUp ? -1 : 1))) return true;
            return CHMICursor::OnKeyEvent(code);
        }
        if (direction == kHMIDirLeft || direction == kHMIDirRight) {
            const int sign = direction == kHMIDirLeft ? -1 : 1;
            if (keys.IsShiftDown()) {
                // With shift the cursor jumps a full page of 16: from 10 to 26. From 30 it would
                // be 46, past the last source, so it stays where it is and doesn't stop at the
                // end.
                const int target = mList.GetCurrent() + sign * kQuilloStripColumns;
                if (target >= 0 && target < mList.GetCount()) mList.SetCurrent(target);
                keys.CancelRepeat();
                return CHMICursor::OnKeyEvent(code);
            }
            if (mList.MoveCurrent(sign)) return true;
            // The first or last source is reached; without this a held key would go on repeating
            // after the list has passed it on.
            keys.CancelRepeat();
            return CHMICursor::OnKeyEvent(code);
        }
    }
    if (const int step = keys.GetDialStep(code)) return OnValueStep(step, 0);
    return CHMICursor::OnKeyEvent(code);
}

// Enter switches aux and nothing else: 0 becomes 1 and any other value becomes 0. On the pan and
// level rows the key is taken without effect.
bool CLCDCrsQuilloChStripList::OnEnter()
{
    if (mRow != kQuilloBandAux) return true;
    auto* aux = dynamic_cast<CHMICtrlHolder*>(GetCell(mList.GetCurrent() - mBoundFirst, kQuilloBandAux));
    if (CHMIControl* control = aux ? aux->GetControl() : nullptr) control->SetValue(control->GetValue() == 0 ? 1 : 0);
    return true;
}

// Turns the current cell through its control holder, which uses the stepper given in the script.
// True means there was a cell to turn, not that its value moved. Pan and level then show their
// value on the sub-display; the aux button has none.
bool CLCDCrsQuilloChStripList::OnValueStep(int step, int flag)
{
    if (flag != 0) return false;
    CHMIPane* cell = CurrentCell();
    auto* holder = dynamic_cast<CHMICtrlHolder*>(cell);
    if (!holder) return false;
    holder->Step(step, 0);
    if (auto* sub = dynamic_cast<CQuilloStripSubDisp*>(cell)) sub->ShowValue();
    return true;
}

void CLCDCrsQuilloChStripList::OnUnitChanged()
{
    // The cells' controls follow the unit themselves; the meters follow its port.
    const int port = SourceStripSelectedPort();
    // RebindCells can't do this, as it returns at once while the top is unchanged.
    for (int k = 0; k < kQuilloStripColumns; ++k)
        if (auto* meter = dynamic_cast<CLCDPaneQuilloLvMeterVSF*>(GetCell(k, kQuilloBandMeter)))
            meter->SetSource(port, mBoundFirst + k);
}

// DrawSelf adds the frame or removes it depending on the focus, so a redraw is enough.
void CLCDCrsQuilloChStripList::OnStateChanged() { CHMIPane::Invalidate(); }

// --- names ----------------------------------------------------------------------------------------------

CLCDPaneQuilloChNames::CLCDPaneQuilloChNames(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetSize(kQuilloStripWidth * kCells, kNameCellHeight);
    // A name change redraws the pane.
    for (auto& name : mNames) name = std::make_unique<CPrmListenerName>(6, 256, this);
}

void CLCDPaneQuilloChNames::DrawSelf(CHMIGraphPort& port)
{
    port.SetFont(&gLCDTextFont5x9pl);
    for (int i = 0; i < kCells; ++i) {
        const CHMIRect cell(kQuilloStripWidth * i, 0, kQuilloStripWidth * i + kNameCellWidth, kNameCellHeight);
        char text[16];
        int colour = -1;
        GetName(i, text, sizeof text, &colour);
        // A channel's name lies on its colour mark.
        port.SetForeColor(34);
        // Three grounds: the channel's colour if it has one, 64 for a signal without a colour, 37
        // for a source that nothing feeds.
        port.SetBackColor(colour >= 0 ? colour : HasSignal(i) ? 64 : 37);
        port.FillRect(cell);
        port.SetBackTransparent();
        port.MoveTo(cell.left + kNameCellWidth / 2 + 1, kNameCellHeight / 2 - 3);
        port.DrawStringCentered(text);
    }
}

CLCDPaneQuilloChScrollNames::CLCDPaneQuilloChScrollNames(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloChNames(stream, parent), CUICenterBusListener(true)
{
    for (auto& output : mOutputs) output = std::make_unique<CPrmListener>(static_cast<CPrmListener*>(this));
}

// Attaches to the scroll list by its pane id, so the names move along with the strips. Binding
// comes after that, since it asks for the scroll position.
void CLCDPaneQuilloChScrollNames::ReadRest(CDataStream& stream)
{
    CLCDPaneQuilloChNames::ReadRest(stream);
    if (CHMIPane* root = GetRoot()) AttachById(root, CLCDPaneScrollListH::kPaneId);
    Bind(true);
}

void CLCDPaneQuilloChScrollNames::OnScrollChanged() { Bind(false); }

void CLCDPaneQuilloChScrollNames::Bind(bool force)
{
    SHMIScrollInfo info;
    // Without a list to ask, the names start at source 0.
    const int first = QueryScrollInfo(info) ? info.top : 0;
    // A scroll notice also comes when just the current source moves; the names are then still
    // right.
    if (!force && first == mFirst) return;
    mFirst = first;
    // Bound quietly: the pane is drawn once, after all 32 listeners moved.
    const int port = SourceStripSelectedPort();
    for (int i = 0; i < kCells; ++i) {
        mOutputs[i]->InitPrm(ScenePrmId::Make(kPrmBlockOutPb, QuilloSourceOutput(port, first + i), 0, 0), nullptr);
        // The output was bound just above, so GetSignal already gives the signal of the new
        // source. A signal that is no channel, or a channel without a name parameter, has its
        // listener cleared so that it doesn't follow an old name.
        const CTargetCh ch = GetPBSourceChannel(GetSignal(i));
        if (ch.IsNone() || !CTargetCh(ch).GetPrmId(ch.GetIndex(), 0, 0))
            NameListener(i)->ClearPrm();
        else
            NameListener(i)->InitPrm(ch.GetPrmId(ch.GetIndex(), 0, 0), nullptr);
    }
    CHMIPane::Invalidate();
}

// A cell out of range answers -1, the same as an output that carries nothing.
int CLCDPaneQuilloChScrollNames::GetSignal(int i) const
{
    return i >= 0 && i < kCells ? mOutputs[i]->GetValue() : -1;
}

bool CLCDPaneQuilloChScrollNames::HasSignal(int i) { return GetSignal(i) != -1; }

void CLCDPaneQuilloChScrollNames::GetName(int i, char* out, int size, int* colour)
{
    GetQuilloSignalName(GetSignal(i), out, size, colour);
}
