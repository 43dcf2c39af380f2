/*
 * Draws the parts of the patchbay page and keeps them on the same bank and scroll position. The
 * row lists map a row to a channel, the column lists a column to a port of the bank chosen in
 * GetPBPortBankSelect. Labels, meters and the current-assign boxes attach to a list by its id, ask
 * it for its top, page or current entry, and work out from that what to show. Rebind ties a pane's
 * parameter, name or meters to that position and has to run before the redraw that depends on it.
 */
#include "console/kit/patchbay/PBPanes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/VeskInfoPrms.h"

namespace {

constexpr int kLabelBack = 67, kLabelBar = 0, kLabelText = 34;
constexpr int kBankText = 35, kBankBack = 66, kUnitText = 34, kAssignText = 15;
constexpr int kMeterBack = 67, kMeterGrid = 0;
constexpr int kPBColumnWidth = 23;
// Where the row text puts the number after the kind word, and the name.
constexpr int kRowNumberGap = 6, kRowNameX = 62;
// The CURRENT ASSIGN boxes' name field.
constexpr int kAssignNameX = 51, kAssignNameY = 1;

// The bank shown by the patchbay lists.
int Bank() { return GetPBPortBankSelect().GetBank(); }

const char* SkipBlanks(const char* s)
{
    while (s && *s == ' ') ++s;
    return s;
}

// The kind word, `gap` pixels, the number text (1, 2 ... or L, R).
void DrawChLabel(CHMIGraphPort& port, const CTargetCh& ch, int gap)
{
    const char* kind = GetTargetChKindName(ch.GetKind());
    if (!kind) return;
    port.DrawString(kind);
    char number[16] = {};
    ch.GetNumberText(number);
    port.Move(gap, 0);
    port.DrawString(number);
}

void DrawName(CHMIGraphPort& port, const CTargetCh& ch, int x, int y)
{
    char name[16] = {};
    if (!GetTargetChName(ch.GetKind(), ch.GetIndex(), name)) return;
    port.MoveTo(x, y);
    port.DrawString(name);
}

}  // namespace

// The lists are given pointers to its members, so it has to outlive them, which a static does.
SPBPositions& PBPositions()
{
    static SPBPositions positions;
    return positions;
}

const char* PBBankName(const SPBBankInfo& info, int bank)
{
    if (info.name) return info.name;
    return bank == kPBBankConsole ? "CONSOLE" : "";
}

// ---- row lists

CPBPaneScrollListV::CPBPaneScrollListV(CDataStream& stream, CHMIPane* parent) : CLCDPaneMatrixScrollListV(stream, parent)
{
    // Listeners belong to the visible slots, not to the rows: there are kPBRowsPerPage of them
    // however long the list is, and RefreshRows points them at the rows in view.
    for (auto& name : mNames) name = std::make_unique<CPrmListenerChName>(this);
    mList.SetPageSize(kPBRowsPerPage);
}

// Slot i serves row top + i: with the top at 8, slot 0 follows row 8 and slot 3 row 11. The slots
// must be rebound when the top or the meaning of a row changes, or they go on following the wrong
// channels.
void CPBPaneScrollListV::RefreshRows()
{
    const int top = mList.GetTop();
    for (int i = 0; i < kPBRowsPerPage; ++i) {
        int kind = -1, index = -1;
        if (GetRowChannel(top + i, kind, index))
            mNames[i]->SetTargetCh(kind, index);
        else
            mNames[i]->ClearQuiet();
    }
}

void CPBPaneScrollListV::DrawChannelRow(CHMIGraphPort& port, int n, CHMIPoint origin)
{
    const int i = n - mList.GetTop();
    int kind = -1, index = -1;
    if (!GetRowChannel(n, kind, index)) return;
    const CTargetCh ch(kind, index);
    port.MoveTo(origin.x + 2, origin.y + 4);
    DrawChLabel(port, ch, kRowNumberGap);
    // The range test comes first because i indexes mNames. A slot bound to no channel keeps the
    // name off the row, while kind and number are drawn regardless.
    if (i >= 0 && i < kPBRowsPerPage && !mNames[i]->IsNone()) DrawName(port, ch, origin.x + kRowNameX, origin.y + 4);
}

// The pen arrives at the text position, but DrawChannelRow wants the row's corner and adds 2 and 4
// again. A pen at (12, 24) gives the origin (10, 20), the kind word back at (12, 24) and the name
// at (72, 24).
void CPBPaneScrollListV::DrawItemText(CHMIGraphPort& port, int n)
{
    const CHMIPoint pen = port.GetPen();
    port.SetFont(&gLCDTextFont14p);
    port.SetBackTransparent();
    DrawChannelRow(port, n, CHMIPoint(pen.x - 2, pen.y - 4));
}

CPBPaneInputListV::CPBPaneInputListV(CDataStream& stream, CHMIPane* parent) : CPBPaneScrollListV(stream, parent)
{
    mList.SetCount(kPBInputRows);
    SetPositionStore(&PBPositions().inputRows);
}

bool CPBPaneInputListV::GetRowChannel(int row, int& kind, int& index) const
{
    if (row < 0 || row >= kPBInputRows) return false;
    kind = kTargetChCh, index = row;
    return true;
}

CPBPaneOutputListV::CPBPaneOutputListV(CDataStream& stream, CHMIPane* parent)
    : CPBPaneScrollListV(stream, parent), CUICenterBusListener(true)
{
    mList.SetCount(GetPBOutputSourceCount());
    SetPositionStore(&PBPositions().outputRows);
}

// The sources of other kinds yield no channel, so RefreshRows clears the name listener of their
// rows.
bool CPBPaneOutputListV::GetRowChannel(int row, int& kind, int& index) const
{
    const CTargetCh ch = GetPBOutputSourceCh(row);
    switch (ch.GetKind()) {
    case kTargetChCh:
    case kTargetChAux:
    case kTargetChMain:
    case kTargetChMtx:
    case kTargetChMainC: kind = ch.GetKind(), index = ch.GetIndex(); return true;
    default: return false;
    }
}

// Entries with a label of their own draw that text at the pen; the rest, and rows without an
// entry, go through the base's channel drawing.
void CPBPaneOutputListV::DrawItemText(CHMIGraphPort& port, int n)
{
    const SPBOutputSource* entry = GetPBOutputEntry(n);
    if (!entry || !entry->label) {
        CPBPaneScrollListV::DrawItemText(port, n);
        return;
    }
    char label[32];
    if (!GetPBOutputSourceLabel(n, label, sizeof label)) return;
    port.SetFont(&gLCDTextFont14p);
    port.SetBackTransparent();
    port.DrawString(label);
}

void CPBPaneOutputListV::OnCenterBusChanged()
{
    RefreshRows();
    CHMIPane::Invalidate();
}

// ---- column lists

CPBPaneScrollListH::CPBPaneScrollListH(CDataStream& stream, CHMIPane* parent, bool output)
    : CLCDPaneMatrixScrollListH(stream, parent), CPBPortBankListener(&GetPBPortBankSelect()), mOutput(output)
{
    // The page size and mOutput must be set before OnBankChanged, which uses both. Called from a
    // constructor, it runs this class's version and not that of a derived one.
    mList.SetPageSize(kPBColumnsPerPage);
    SetPositionStore(output ? &PBPositions().outputColumns : &PBPositions().inputColumns);
    OnBankChanged();
}

// The counts come in two groups of four, inputs from 0 and outputs from 4. Within a group, 1 is
// the usable count, 2 the length of the list and 3 the selectable count, so an output list takes
// 5, 6 and 7. An unknown bank empties the list.
void CPBPaneScrollListH::OnBankChanged()
{
    SPBBankInfo info;
    const bool known = GetPBBankInfo(Bank(), &info);
    const int base = mOutput ? 4 : 0;
    const int count = known ? info.counts[base + 2] : 0;
    SetUsableCount(known ? info.counts[base + 1] : 0);
    SetSelectableCount(known ? info.counts[base + 3] : 0);
    mList.SetCount(count);
    // Keeps the page filled after a change to a shorter bank: 40 columns with a page of 16, say,
    // allow a top of 24 at most, and a list shorter than a page starts at 0.
    const int lastTop = std::max(0, count - mList.GetPageSize());
    if (mList.GetTop() > lastTop) mList.SetTop(lastTop);
    mList.RevalidateCurrent();
    mList.Update(true);
}

int CPBPaneScrollListH::GetColumnPort(int n) const
{
    const CPBPortBankSelect& bank = GetPBPortBankSelect();
    return mOutput ? bank.GetOutputPort(n) : bank.GetInputPort(n);
}

CPBPaneInputListH::CPBPaneInputListH(CDataStream& stream, CHMIPane* parent) : CPBPaneScrollListH(stream, parent, false)
{
}

void CPBPaneInputListH::DrawItemText(CHMIGraphPort& port, int n)
{
    SPBPortLabel label;
    if (!GetPBInputPortLabel(GetColumnPort(n), &label) || !label.fixedName) {
        CLCDPaneMatrixScrollListH::DrawItemText(port, n);
        return;
    }
    port.SetBackTransparent();
    // Columns 0 to 9 split the label over two lines, 9 pixels apart, in the small font; later ones
    // centre the name on one line without the prefix.
    if (n <= 9) {
        const CHMIPoint pen = port.GetPen();
        // The pen comes in at the column's centre, and half of 23 rounds down to 11: a pen at x 50
        // gives left 39 and the name at x 48.
        const int left = pen.x - kPBColumnWidth / 2;
        port.SetFont(&gLCDTextFont5x9pl);
        port.MoveTo(left, pen.y - 3);
        port.DrawString(label.prefix ? label.prefix : "");
        port.MoveTo(left + 9, pen.y + 6);
        port.DrawString(SkipBlanks(label.fixedName));
        return;
    }
    port.SetFont(&gLCDTextFont14p);
    port.DrawStringCentered(SkipBlanks(label.fixedName));
}

CPBPaneOutputListH::CPBPaneOutputListH(CDataStream& stream, CHMIPane* parent) : CPBPaneScrollListH(stream, parent, true)
{
}

void CPBPaneOutputListH::DrawItemText(CHMIGraphPort& port, int n)
{
    SPBPortLabel label;
    if (!GetPBOutputPortLabel(GetColumnPort(n), &label) || !label.fixedName) {
        CLCDPaneMatrixScrollListH::DrawItemText(port, n);
        return;
    }
    port.SetFont(&gLCDTextFont14p);
    port.SetBackTransparent();
    port.DrawStringCentered(SkipBlanks(label.fixedName));
}

// ---- labels

CPBPaneScrollLabelH::CPBPaneScrollLabelH(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CPBPortBankListener(&GetPBPortBankSelect())
{
}

void CPBPaneScrollLabelH::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    if (CHMIWindow* root = GetRootWindow()) AttachById(root, kMatrixColumnListId);
}

std::vector<SPBShownLabel> CPBPaneScrollLabelH::GetShownLabels() const
{
    std::vector<SPBShownLabel> shown;
    SHMIScrollInfo columns;
    if (!QueryScrollInfo(columns)) return shown;
    const int top = columns.top, end = top + columns.page;
    for (const SPBLabelGroup& g : GetGroups(Bank())) {
        // A group's bounds are inclusive, end is exclusive. With the top at 20 and a page of 8 on
        // the console inputs, INPUT (0 to 23) is clipped to places 0 to 3 of the page, DOCK takes
        // 4 and 5, FX1 takes 6 and 7, and FX2, starting at 28, is left out.
        if (g.last < top || g.first >= end) continue;
        const int left = (std::max(g.first, top) - top) * kPBColumnPitch;
        const int right = (std::min(g.last, end - 1) - top) * kPBColumnPitch + kPBColumnWidth;
        shown.push_back(SPBShownLabel{g.name, left, right});
    }
    return shown;
}

void CPBPaneScrollLabelH::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    const CHMIRect bounds = GetLocalBounds();
    port.SetFont(&gLCDTextFont14p);
    port.SetBackColor(kLabelBack);
    port.FillRect(bounds);
    DrawLabels(port);
}

void CPBPaneScrollLabelH::DrawLabels(CHMIGraphPort& port)
{
    SHMIScrollInfo columns;
    if (!QueryScrollInfo(columns)) return;
    const std::vector<SPBLabelGroup> groups = GetGroups(Bank());
    const int height = GetLocalBounds().Height();
    for (const SPBShownLabel& label : GetShownLabels()) {
        port.SetBackColor(kLabelBar);
        port.FillRect(label.left, 0, label.left + 2, height);
        const int middle = (label.left + label.right) / 2;
        // The shown label carries no AES/EBU flag, so it is looked up again by name. The flagged
        // group has a null name, which matches null here; the mark is 46 wide, hence 23 to the
        // left of the middle.
        for (const SPBLabelGroup& g : groups)
            if (g.name == label.name && g.aesEbu) DrawAesEbuMark(port, middle - 23, 3);
        if (!label.name) continue;
        port.SetForeColor(kLabelText);
        port.SetBackTransparent();
        port.MoveTo(middle, 3);
        port.DrawStringCentered(label.name);
    }
}

std::vector<SPBLabelGroup> CPBPaneInputLabelH::GetGroups(int bank) const
{
    if (bank == 0 || bank == 1) return {{0, 39, "Vesk", false}};
    if (bank != kPBBankConsole) return {};
    return {{0, 23, "INPUT", false}, {24, 25, "DOCK", false}, {26, 27, "FX1", false}, {28, 29, "FX2", false},
            {30, 31, "FX3", false},  {32, 33, "FX4", false},  {34, 35, "PLAY", false}};
}

// Columns 12 and 13 have no text: the null name with the flag set makes DrawLabels put the AES/EBU
// mark there.
std::vector<SPBLabelGroup> CPBPaneOutputLabelH::GetGroups(int bank) const
{
    if (bank == 0 || bank == 1) return {{0, 39, "Vesk", false}};
    if (bank != kPBBankConsole) return {};
    return {{0, 9, "ASSIGNABLE OUTPUT", false}, {10, 11, "MAIN", false}, {12, 13, nullptr, true},
            {14, 15, "DOCK", false}};
}

void DrawAesEbuMark(CHMIGraphPort& port, int x, int y)
{
    // A rounded plate in the label colour with the letters cut out of it.
    CHMIGraphPortStateSaver saved(port);
    // A 44 by 10 and a 46 by 8 rectangle overlap, which leaves the four corner pixels unpainted.
    port.SetBackColor(kLabelText);
    port.FillRect(x + 1, y, x + 45, y + 10);
    port.FillRect(x, y + 1, x + 46, y + 9);
    port.SetForeColor(kLabelBack);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(x + 23, y + 1);
    port.DrawStringCentered("AES/EBU");
}

// ---- bank name and unit box

CPBPaneBankInfo::CPBPaneBankInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CPBPortBankListener(&GetPBPortBankSelect())
{
    SetSize(72, 10);
}

void CPBPaneBankInfo::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    port.SetBackColor(kBankBack);
    // Painted before the bank is looked up, so an unknown bank leaves an empty box.
    port.FillRect(GetLocalBounds());
    SPBBankInfo info;
    if (!GetPBBankInfo(Bank(), &info)) return;
    port.SetForeColor(kBankText);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(0, 0);
    port.DrawString(PBBankName(info, Bank()));
}

CPBPaneCurPortInfo::CPBPaneCurPortInfo(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBox(stream, parent), CPBPortBankListener(&GetPBPortBankSelect())
{
}

void CPBPaneCurPortInfo::DrawInfo(CHMIGraphPort& port)
{
    const int bank = Bank();
    SPBBankInfo info;
    if (!GetPBBankInfo(bank, &info)) return;
    if (info.picture) {
        // Centres the picture on (81, 26): half sizes of 40 and 20 put its corner at (41, 6).
        port.MoveTo(81 - info.pictureHalf.halfWidth, 26 - info.pictureHalf.halfHeight);
        port.DrawImage(info.picture);
    }
    SetLCDTextStyle(port);
    port.SetBackTransparent();
    port.SetForeColor(kBankText);
    port.MoveTo(170, 5);
    port.DrawString(PBBankName(info, bank));
    if (bank == kPBBankConsole) return;
    port.SetForeColor(kUnitText);
    port.MoveTo(170, 21);
    CVeskModelInfo model(const_cast<CVeskInfoPrms*>(&GetPBVeskInfo(bank).GetInfo()), &GetVeskInfo(bank));
    port.DrawString(model.GetModelName());
    const int inputs = info.counts[0], outputs = info.counts[4];
    if (!info.present || (inputs == 0 && outputs == 0)) return;
    port.SetForeColor(kUnitText);
    port.MoveTo(160, 37);
    port.DrawNumberRight(inputs);
    port.MoveTo(167, 37);
    port.DrawString("IN /");
    port.MoveTo(215, 37);
    port.DrawNumberRight(outputs);
    port.MoveTo(222, 37);
    port.DrawString("OUT");
}

// ---- CURRENT ASSIGN

CPBPaneCurrentInfo::CPBPaneCurrentInfo(CDataStream& stream, CHMIPane* parent, int listId)
    : CLCDPaneInfoBox(stream, parent), CPrmListener(static_cast<CPrmDrawTarget*>(this)), mListId(listId), mName(this)
{
}

void CPBPaneCurrentInfo::ReadRest(CDataStream& stream)
{
    CLCDPaneInfoBox::ReadRest(stream);
    // The attachment precedes Rebind, which queries the list. Rebind is virtual and would not
    // reach the derived version from this class's constructor, so the first binding is made here.
    if (CHMIWindow* root = GetRootWindow()) AttachById(root, mListId);
    Rebind();
}

void CPBPaneCurrentInfo::OnScrollChanged()
{
    Rebind();
    CHMIPane::Invalidate();
}

CPBPaneCurInputInfo::CPBPaneCurInputInfo(CDataStream& stream, CHMIPane* parent)
    : CPBPaneCurrentInfo(stream, parent, kMatrixRowListId)
{
}

// Parameter and name move together: both follow the current row or both are cleared, and the two
// derived boxes test one each before drawing.
void CPBPaneCurInputInfo::Rebind()
{
    SHMIScrollInfo rows;
    const int ch = QueryScrollInfo(rows) ? rows.current : -1;
    if (ch < 0 || ch >= kPBInputRows) {
        ClearPrm();
        mName.ClearQuiet();
        return;
    }
    SetPrm(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource));
    mName.SetTargetCh(kTargetChCh, ch);
}

void CPBPaneCurInputInfo1::DrawInfo(CHMIGraphPort& port)
{
    SPBPortLabel label;
    if (GetPrmId() == kNoPrmId || !GetPBInputPortLabel(GetValue(), &label)) return;
    SetLCDTextStyle(port);
    port.SetBackTransparent();
    port.MoveTo(4, 5);
    if (label.bankName) {
        port.SetForeColor(kBankText);
        port.DrawString(label.bankName);
        port.Move(3, 0);
    }
    char text[32];
    FormatPBPortLabel(label, text, sizeof text, false, true);
    port.SetForeColor(kAssignText);
    port.DrawString(text);
}

void CPBPaneCurInputInfo2::DrawInfo(CHMIGraphPort& port)
{
    if (mName.IsNone()) return;
    SetLCDTextStyle(port);
    port.SetBackTransparent();
    port.SetForeColor(kAssignText);
    port.MoveTo(4, 5);
    DrawChLabel(port, mName, 0);
    const CHMIRect field(kAssignNameX, kAssignNameY, kAssignNameX + 61, kAssignNameY + 18);
    mName.DrawChName(port, field, GetBackColor());
}

CPBPaneCurOutputInfo::CPBPaneCurOutputInfo(CDataStream& stream, CHMIPane* parent)
    : CPBPaneCurrentInfo(stream, parent, kMatrixColumnListId), CPBPortBankListener(&GetPBPortBankSelect())
{
}

// The parameter depends on the port, and the port on bank and column. A negative mPort marks that
// there is no port, and GetShownRow relies on it.
void CPBPaneCurOutputInfo::Rebind()
{
    SHMIScrollInfo columns;
    const int column = QueryScrollInfo(columns) ? columns.current : -1;
    mPort = GetPBPortBankSelect().GetOutputPort(column);
    if (mPort < 0)
        ClearPrm();
    else
        SetPrm(ScenePrmId::Make(kPrmBlockOutPb, mPort, 0, kPbPrmSource));
}

int CPBPaneCurOutputInfo1::GetShownRow()
{
    if (mPort < 0 || GetPrmId() == kNoPrmId) return -1;
    return FindPBOutputIndex(GetValue());
}

void CPBPaneCurOutputInfo1::DrawInfo(CHMIGraphPort& port)
{
    const int row = GetShownRow();
    const SPBOutputSource* entry = GetPBOutputEntry(row);
    if (!entry) return;
    SetLCDTextStyle(port);
    port.SetBackTransparent();
    port.MoveTo(4, 5);
    if (entry->label) {
        char text[32];
        GetPBOutputSourceLabel(row, text, sizeof text);
        const char* rest = text;
        // The first matching prefix gets the bank colour and the rest follows at the pen. "Vesk A
        // 5" would split into "Vesk A" and " 5"; a label with none of the prefixes is drawn whole
        // in the assign colour.
        for (const char* prefix : {"Vesk A", "Vesk B", "CONSOLE"}) {
            const size_t n = std::strlen(prefix);
            if (std::strncmp(text, prefix, n) != 0) continue;
            port.SetForeColor(kBankText);
            port.DrawString(prefix);
            rest = text + n;
            break;
        }
        port.SetForeColor(kAssignText);
        port.DrawString(rest);
        return;
    }
    // The name is bound while drawing, because the source comes from the parameter's value and
    // Rebind sets the parameter alone.
    mName.SetTargetCh(entry->kind, entry->index);
    port.SetForeColor(kAssignText);
    DrawChLabel(port, mName, entry->kind == kTargetChMain ? 5 : 0);
    const CHMIRect field(kAssignNameX, kAssignNameY, kAssignNameX + 61, kAssignNameY + 18);
    mName.DrawChName(port, field, GetBackColor());
}

void CPBPaneCurOutputInfo2::DrawInfo(CHMIGraphPort& port)
{
    SPBPortLabel label;
    if (!GetPBOutputPortLabel(mPort, &label)) return;
    SetLCDTextStyle(port);
    port.SetBackTransparent();
    port.MoveTo(5, 5);
    if (label.bankName) {
        port.SetForeColor(kBankText);
        port.DrawString(label.bankName);
        port.Move(6, 0);
    }
    port.SetForeColor(kAssignText);
    // Ports with a fixed name show prefix and name apart; the others are numbered by their place
    // in the bank, counted from 1, so column 0 shows as 1 after the prefix.
    if (label.fixedName) {
        port.DrawStringSpaced(label.prefix ? label.prefix : "", 4);
        port.Move(6, 0);
        port.DrawString(SkipBlanks(label.fixedName));
        return;
    }
    int column = -1;
    GetPBOutputPortBank(mPort, &column);
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", label.prefix ? label.prefix : "", column + 1);
    port.DrawString(text);
}

// ---- meters

CPBPaneLevelMeter::CPBPaneLevelMeter(CDataStream& stream, CHMIPane* parent) : CLCDPaneLevelIndi(stream, parent)
{
    SetSize(kWidth, kHeight);
}

// Background on the left, a 2-pixel grid line at the right edge, then the base's drawing, which
// comes last or the fill would cover it.
void CPBPaneLevelMeter::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    port.SetBackColor(kMeterBack);
    port.FillRect(0, 0, kWidth - 2, kHeight);
    port.SetBackColor(kMeterGrid);
    port.FillRect(kWidth - 2, 0, kWidth, kHeight);
    CLCDPaneLevelIndi::DrawSelf(port);
}

// Moving the origin 6 right and 3 down places the base's bar inside the cell. The saver puts it
// back; otherwise the shifts would add up from one bar to the next.
void CPBPaneLevelMeter::DrawBar(CHMIGraphPort& port, CLevelMeter& meter)
{
    CHMIGraphPortOriginSaver origin(port);
    port.SetOrigin(port.GetOrigin().x + 6, port.GetOrigin().y + 3);
    CLCDPaneLevelIndi::DrawBar(port, meter);
}

CPBPaneMeters::CPBPaneMeters(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CPBPortBankListener(&GetPBPortBankSelect())
{
}

void CPBPaneMeters::AddCells(CHMIScriptBuilder& b)
{
    for (int j = 0; j < kPBColumnsPerPage; ++j) b.Add<CPBPaneLevelMeter>(HMIPt(kPBColumnPitch * j, 0));
}

void CPBPaneMeters::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    if (CHMIWindow* root = GetRootWindow()) AttachById(root, kMatrixColumnListId);
}

// Rebind needs the cells, which are children of this pane, so the first binding waits until they
// are built.
void CPBPaneMeters::OnBuilt()
{
    CHMIPaneRect::OnBuilt();
    Rebind();
}

// Counts meter cells alone, so a child of another type does not shift the numbering. Null means
// there are fewer than j + 1 cells.
CPBPaneLevelMeter* CPBPaneMeters::GetCell(int j) const
{
    int i = 0;
    for (CHMIPane* p = GetFirstChild(); p; p = p->GetNextSibling())
        if (auto* cell = dynamic_cast<CPBPaneLevelMeter*>(p))
            if (i++ == j) return cell;
    return nullptr;
}

// The cells stay in place while the columns scroll. On the inputs of bank 0 with the top at 8,
// cell 3 shows column 11 and gets meter 203 + 11 = 214. Columns without a meter give their cell
// -1.
void CPBPaneMeters::Rebind()
{
    SHMIScrollInfo columns;
    const int top = QueryScrollInfo(columns) ? columns.top : 0;
    for (int j = 0; j < kPBColumnsPerPage; ++j)
        if (CPBPaneLevelMeter* cell = GetCell(j)) cell->SetMeterIndex(GetMeterOfColumn(Bank(), top + j));
}

// The console's columns fall into three runs: 0 to 23 give 283 to 306, 26 to 33 give 171 to 178,
// and 34 and 35 give 197 and 198. Columns 24 and 25, the DOCK group, have no meter.
int CPBPaneInputMeters::GetMeterOfColumn(int bank, int c) const
{
    if (c < 0) return -1;
    switch (bank) {
    case 0: return c < 40 ? 203 + c : -1;
    case 1: return c < 40 ? 243 + c : -1;
    case kPBBankConsole:
        if (c < 24) return 283 + c;
        if (c >= 26 && c <= 33) return 145 + c;
        if (c >= 34 && c <= 35) return 163 + c;
        return -1;
    default: return -1;
    }
}

// Banks 0 and 1 run from 343 to 382 and from 383 to 422. On the console, columns 0 to 13 give 425
// to 438, and the DOCK columns 14 and 15 get -1.
int CPBPaneOutputMeters::GetMeterOfColumn(int bank, int c) const
{
    if (c < 0) return -1;
    switch (bank) {
    case 0: return c < 40 ? 343 + c : -1;
    case 1: return c < 40 ? 383 + c : -1;
    case kPBBankConsole: return c < 14 ? 425 + c : -1;
    default: return -1;
    }
}

// ---- scroll bar

void CPBPaneScrollBarHwF::DrawSelf(CHMIGraphPort& port)
{
    // With a negative thumb position the bar is painted over in the parent's colour, so that it
    // merges with the background.
    if (GetThumbPos() >= 0) {
        CLCDPaneScrollBarHwF::DrawSelf(port);
        return;
    }
    CHMIGraphPortStateSaver saved(port);
    port.SetBackColor(GetParent() ? GetParent()->GetBackColor() : GetBackColor());
    port.FillRect(GetLocalBounds());
}
