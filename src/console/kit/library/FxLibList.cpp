/*
 * Draws and runs the wide library lists and the panes beside them. The algorithm stored with an
 * entry is read through GetRowInfo; it supplies the TYPE text and, in the effect list, goes with
 * the units' live algorithms to CheckFxRecall, whose verdict both greys the row and gates recall
 * and preview. CFxAlgoListeners supplies those live algorithms and repaints the list and the
 * memory panel when one changes. The block at the end is bound to gFxLibDetail and swaps the plain
 * list for the DETAIL view when that flag changes.
 */
#include "console/kit/library/FxLibList.h"

#include <algorithm>
#include <cstdio>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"

int8_t gFxLibDetail = 0;

namespace {

// Colours of the wide frame.
constexpr int kGridColor = 32;
constexpr int kLabelColor = 34;
// Marks the units other than the target in the memory panel, and the bar of their sum.
constexpr int kOtherUnitColor = 93;
constexpr int kPanelBack = 0;

// The row's columns (x from the row's left edge).
constexpr int kNumberX = 7, kNameX = 54, kTypeX = 218, kRamX = 378, kStatusX = 413;
// The grid's lines.
constexpr int kGridLines[] = {0, 44, 208, 408};
// Drawn by the DETAIL list only. The list pane stands at x 175 in the frame, so 175 + 372 = 547
// meets the header's RAM separator.
constexpr int kRamLine = 372;

void DrawText(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawString(text);
}

void DrawFxHeader(CHMIGraphPort& port, bool detail)
{
    SetLCDTextStyle(port);
    port.SetForeColor(kPanelBack);
    port.SetBackColor(kGridColor);
    // Frame coordinates: these are kGridLines moved by the list pane's x of 175, so 0, 44, 208 and
    // 408 become 175, 219, 383 and 583. If one set changes without the other, the titles no longer
    // line up with their columns.
    for (int x : {175, 219, 383, 583}) port.DrawLine(x, 3, x, 18);
    port.SetForeColor(kLabelColor);
    port.SetBackTransparent();
    DrawText(port, 188, 6, "NO.");
    DrawText(port, 284, 6, "NAME");
    DrawText(port, 448, 6, "TYPE");
    DrawText(port, 589, 6, "STATUS");
    port.SetForeColor(kGridColor);
    port.DrawLine(3, 19, 3, 259);
    for (int x : {175, 219, 383, 547, 583}) port.DrawLine(x, 19, x, 19);
    port.DrawLine(3, 259, 174, 259);
    port.SetForeColor(kLabelColor);
    port.SetBackColor(kPanelBack);
    DrawText(port, 53, 25, "Library for");
    if (detail) {
        port.SetForeColor(kPanelBack);
        port.SetBackColor(kGridColor);
        port.DrawLine(547, 3, 547, 18);
        port.SetForeColor(kLabelColor);
        port.SetBackTransparent();
        DrawText(port, 551, 6, "RAM");
        port.SetForeColor(kGridColor);
        port.DrawPoint(547, 19);
    }
    port.SetForeColor(kGridColor);
    port.DrawLine(3, 79, 174, 79);
}

// The draw function is a template argument of HMINativeDrawScript and receives no view flag, so
// each view needs a function that fixes `detail`.
void DrawListHeader(CHMIGraphPort& port, CDataStream&) { DrawFxHeader(port, false); }
void DrawDetailHeader(CHMIGraphPort& port, CDataStream&) { DrawFxHeader(port, true); }

}  // namespace

const uint8_t* FxLibHeader(bool detail)
{
    return detail ? HMINativeDrawScript<&DrawDetailHeader>() : HMINativeDrawScript<&DrawListHeader>();
}

// ---- the units' algorithms

CFxAlgoListeners::CFxAlgoListeners(std::function<void()> onChange) : mOnChange(std::move(onChange))
{
    for (int i = 0; i < kFxUnitCount; ++i) {
        // Each unit has its own sub-listener, but all are given this one object, so OnChange does
        // not learn which unit changed and the callback has to read the algorithms again.
        mUnits[i] = new CPrmListenerSub(this);
        mUnits[i]->InitPrm(ScenePrm(kPrmBlockFx, i, kUnitPrmAlgorithm));
    }
}

int CFxAlgoListeners::GetAlgorithm(int unit)
{
    return unit >= 0 && unit < kFxUnitCount && mUnits[unit] ? mUnits[unit]->GetValue() : -1;
}

void CFxAlgoListeners::OnChange()
{
    if (mOnChange) mOnChange();
}

// ---- the wide list

CLCDCrsWideLibList::CLCDCrsWideLibList(CDataStream& stream, CHMIPane* parent) : CLCDCrsLibList(stream, parent)
{
    SetItemGap(1);
}

int CLCDCrsWideLibList::GetRowInfo(int row)
{
    // ResolveRow gives the manager and the entry number within it; range and use are checked
    // before the entry's information is read, and a failure at any step gives -1.
    int entry = -1;
    CLibManager* manager = ResolveRow(row, &entry);
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    if (!data || entry < 0 || entry >= data->GetEntryCount() || !data->IsUsed(entry)) return -1;
    uint8_t info[CLibData::kEntryInfoMax] = {};
    if (!data->GetEntryInfo(entry, info)) return -1;
    int16_t word = 0;
    // The first two bytes are taken as a signed word in the machine's byte order; the copy avoids
    // reading the byte buffer through a misaligned pointer.
    std::copy(info, info + sizeof word, reinterpret_cast<uint8_t*>(&word));
    return word;
}

void CLCDCrsWideLibList::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    DrawRowBackground(port, n, rect);
    if (n != mList.GetCurrent() && !CanUseRow(n)) port.SetForeColor(kEmptyRowColor);
    // The text colour is settled by the row background and the greying above. It is kept here
    // because the grid needs its own colour, and put back before DrawItemText.
    const int text = port.GetForeColor();
    port.SetForeColor(kGridColor);
    DrawGrid(port, rect);
    port.SetForeColor(text);
    DrawItemText(port, n);
}

void CLCDCrsWideLibList::DrawGrid(CHMIGraphPort& port, const CHMIRect& rect)
{
    for (int x : kGridLines) port.DrawLine(rect.left + x, rect.top, rect.left + x, rect.bottom);
    port.DrawLine(rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    port.DrawLine(rect.left, rect.bottom, rect.right - 1, rect.bottom);
}

void CLCDCrsWideLibList::DrawItemText(CHMIGraphPort& port, int n)
{
    char text[40];
    port.SetFont(&gLCDTextFont12f);
    port.SetBackTransparent();
    // Preset entry 7 reads P007 and user entry 12 reads U012. The remainder keeps the number to
    // three digits, so 1000 would read 000.
    std::snprintf(text, sizeof text, "%c%03d", IsPresetRow(n) ? 'P' : 'U', GetEntryNumber(n) % 1000);
    DrawText(port, kNumberX, kLibRowTextY, text);
    GetRowName(n, text);
    DrawText(port, kNameX, kLibRowTextY, text);
    const int info = GetRowInfo(n);
    if (const char* type = info >= 0 ? GetFxAlgoName(info) : nullptr) DrawText(port, kTypeX, kLibRowTextY, type);
    // The rectangle passed below carries the row's size from 0, 0, not its columns; the status
    // column's x comes from the pen set here.
    port.MoveTo(kStatusX, kLibRowTextY);
    DrawRowStatus(port, n, CHMIRect(0, 0, GetSize().x, kRowPitch));
}

int CLCDCrsWideLibList::ExecStore(const char* name)
{
    bool ended = name == nullptr;
    for (int i = 0; i < kUnitNameLength; ++i) {
        // Once the end is met `ended` stays true and cuts the test short, so the name is not read
        // past its terminator. A null name starts as ended and gives blanks throughout; "Hall"
        // gives H, a, l, l and then blanks.
        ended = ended || name[i] == '\0';
        // With no current scene the unit's name is left alone, yet the store below still runs.
        if (gCurSceneRW) gCurSceneRW->SetChecked(GetNamePrmId(i), ended ? ' ' : name[i], kPrmWriteEdit);
    }
    return CLCDCrsLibList::ExecStore(name);
}

// ---- the effect list

CLCDCrsFxLibList::CLCDCrsFxLibList(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsWideLibList(stream, parent), mAlgorithms([this] { CHMIPane::Invalidate(); })
{
}

CLibManager* CLCDCrsFxLibList::GetLibManager()
{
    // AddWideLibView passes a null manager, so those lists fall back to the effect library's
    // manager; one named in the script takes precedence.
    return mManager ? mManager : CLibManagerServer::GetManager(kLibKindFx);
}

int CLCDCrsFxLibList::GetTargetIndex() { return GetTargetFxServer().GetUnit(); }

PrmId CLCDCrsFxLibList::GetNamePrmId(int element) { return GetFxPrmId(GetTargetIndex(), kUnitPrmName, element); }

void CLCDCrsFxLibList::GetAlgorithms(int (&algorithms)[kFxUnitCount])
{
    for (int i = 0; i < kFxUnitCount; ++i) algorithms[i] = mAlgorithms.GetAlgorithm(i);
}

int CLCDCrsFxLibList::GetOtherFxCost()
{
    int algorithms[kFxUnitCount];
    GetAlgorithms(algorithms);
    // The scope operator reaches the free function; without it the name would resolve to this
    // member.
    return ::GetOtherFxCost(GetTargetIndex(), algorithms);
}

bool CLCDCrsFxLibList::IsRamAvailable(int algorithm)
{
    // Filling the memory exactly is accepted: with the others at 60, an entry of 40 fits and one
    // of 41 does not. The target's present algorithm does not count, as the entry would replace
    // it.
    return GetFxAlgoCost(algorithm) + GetOtherFxCost() <= kFxMemoryCapacity;
}

bool CLCDCrsFxLibList::IsStereoReverbFree(int algorithm)
{
    int algorithms[kFxUnitCount];
    GetAlgorithms(algorithms);
    return IsFxStereoReverbFree(GetTargetIndex(), algorithm, algorithms);
}

// An empty row has no algorithm: it is not greyed for that.
EFxRecall CLCDCrsFxLibList::CheckRow(int row)
{
    int algorithms[kFxUnitCount];
    GetAlgorithms(algorithms);
    // A used entry whose information cannot be read still goes to the check, with -1 as its
    // algorithm.
    return IsRowUsed(row) ? CheckFxRecall(GetTargetIndex(), GetRowInfo(row), algorithms) : EFxRecall::kAllowed;
}

bool CLCDCrsFxLibList::CanUseRow(int row)
{
    return CheckRow(row) == EFxRecall::kAllowed;
}

// The unit's rules are asked again when the recall runs (a confirmation
// may come between); an entry of a type no effect unit runs is greyed, and
// RECALL does nothing on it, as in the GEQ library.
bool CLCDCrsFxLibList::RequestRecall(const uint32_t* mask)
{
    CUIMsgWinReqMessage message;
    switch (CheckRow(mList.GetCurrent())) {
    // An empty row comes this way too, since CheckRow allows it; its handling is left to the base
    // list.
    case EFxRecall::kAllowed: return CLCDCrsWideLibList::RequestRecall(mask);
    case EFxRecall::kType: return false;
    case EFxRecall::kSecondStReverb: message.mText = "Only one St.REVERB can be active at a time."; break;
    case EFxRecall::kMemory:
        message.mText = "Total memory (RAM) usage by effects cannot exceed 100%.";
        message.mText2 = "Press DETAIL for more information.";
        break;
    }
    // Only the two cases that set a text get here; the refused recall never reaches the base list.
    message.Open(GetRootWindow());
    return false;
}

bool CLCDCrsFxLibList::RequestPreview(const uint32_t* mask)
{
    // The check comes first, so the base list is not asked to preview a refused entry.
    return CanUseRow(mList.GetCurrent()) && CLCDCrsWideLibList::RequestPreview(mask);
}

void CLCDCrsFxLibList::OnTargetFxChanged()
{
    EndListPreview();
    RequestFKeyUpdate();
}

void CLCDCrsFxLibListDetail::DrawGrid(CHMIGraphPort& port, const CHMIRect& rect)
{
    CLCDCrsFxLibList::DrawGrid(port, rect);
    port.DrawLine(rect.left + kRamLine, rect.top, rect.left + kRamLine, rect.bottom);
}

void CLCDCrsFxLibListDetail::DrawItemText(CHMIGraphPort& port, int n)
{
    CLCDCrsFxLibList::DrawItemText(port, n);
    char text[16];
    // An empty row has no guard here: GetFxAlgoCost receives -1 and its result is printed, so that
    // function has to accept -1.
    std::snprintf(text, sizeof text, "%2d%%", GetFxAlgoCost(GetRowInfo(n)));
    DrawText(port, kRamX, kLibRowTextY, text);
}

// ---- the target box

void CLCDPaneFxLibTargetInfo::DrawSelf(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetForeColor(kLabelColor);
    port.SetBackColor(kGridColor);
    const CHMIPoint size = GetSize();
    port.FillRect(0, 0, size.x, size.y);
    port.SetBackTransparent();
    // Leaves the pen at the middle of the box, raised by 5 for the text's height, which DrawTarget
    // relies on. A box of 127 by 30 puts it at 63, 10.
    port.MoveTo(size.x / 2, size.y / 2 - 5);
    DrawTarget(port);
}

void CLCDPaneFxLibTargetFxInfo::DrawTarget(CHMIGraphPort& port)
{
    char text[24];
    std::snprintf(text, sizeof text, "%s%d", "FX", GetTargetFxServer().GetUnit() + 1);
    port.DrawStringCentered(text);
}

// ---- the memory panel

CLCDPaneFxLibRamAcsInfo::CLCDPaneFxLibRamAcsInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), mAlgorithms([this] { Invalidate(); })
{
}

void CLCDPaneFxLibRamAcsInfo::DrawSelf(CHMIGraphPort& port)
{
    const CHMIPoint size = GetSize();
    port.SetBackColor(kPanelBack);
    port.FillRect(0, 0, size.x, size.y);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackTransparent();
    const int target = GetTargetFxServer().GetUnit();
    int sum = 0;
    char text[40];
    for (int i = 0; i < kFxUnitCount; ++i) {
        const int y = 12 * i;
        const int algorithm = mAlgorithms.GetAlgorithm(i);
        const int cost = GetFxAlgoCost(algorithm);
        port.SetForeColor(i == target ? kLabelColor : kOtherUnitColor);
        // The target's cost is listed but not summed, because a recall would replace it. With FX2
        // selected and costs of 20, 30, 25 and 10, the sum is 55 and 45 is left for FX2.
        if (i != target) sum += cost;
        std::snprintf(text, sizeof text, "FX%d:", i + 1);
        DrawText(port, 26, y, text);
        if (const char* name = GetFxAlgoName(algorithm)) DrawText(port, 49, y, name);
        port.MoveTo(143, y);
        port.DrawNumberRight(cost);
        DrawText(port, 143, y, "%");
    }
    port.SetForeColor(kLabelColor);
    DrawText(port, 26, 64, "Total used by other FX");
    port.SetForeColor(kGridColor);
    // The frame is 102 wide so that 100 pixels remain inside it, one for each percent: a sum of 55
    // fills from x 24 to 79.
    port.FrameRect(23, 74, 23 + 102, 74 + 14);
    // A sum above 100 (from the console or a project) still fills the box
    // and no more.
    const int bar = std::clamp(sum, 0, kFxMemoryCapacity);
    port.SetForeColor(kOtherUnitColor);
    port.SetSolidPattern();
    if (bar > 0) port.PaintRect(CHMIRect(24, 75, 24 + bar, 75 + 12));
    port.MoveTo(143, 77);
    port.DrawNumberRight(sum);
    DrawText(port, 143, 77, "%");
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(kLabelColor);
    port.MoveTo(29, 110);
    // Takes the sum itself, not the clamped bar: with the other units at 110 this reads -10 while
    // the bar is just full.
    port.DrawNumberRight(kFxMemoryCapacity - sum);
    std::snprintf(text, sizeof text, "%% Available for FX%d", target + 1);
    DrawText(port, 29, 110, text);
}

// ---- the views' block

CLCDPanePrmBlkFxLibListType::CLCDPanePrmBlkFxLibListType(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent)
{
    // The base constructor must have taken its fields from the stream first; WriteScript appends
    // this reference last, and the two orders have to agree.
    mDetailScript = HMIReadRef<const CHMIScript>(stream);
    BindVar(&gFxLibDetail);
}

int CLCDPanePrmBlkFxLibListType::GetBlockState() const { return gFxLibDetail != 0 ? 2 : 1; }

const CHMIScript* CLCDPanePrmBlkFxLibListType::GetChildScript() const
{
    // The choice follows the block's own mState, not the flag directly; a state other than 1 or 2
    // has no child script.
    return mState == 2 ? mDetailScript : mState == 1 ? mChildScript : nullptr;
}

void CLCDPanePrmBlkFxLibListType::OnChange()
{
    // The block is updated before the F-key bar is asked to follow, so the request comes once the
    // view has been switched.
    UpdateBlock();
    HMIFKeyManager().RequestUpdate();
}
