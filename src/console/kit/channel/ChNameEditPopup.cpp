/*
 * Builds the popup that edits one channel's name and colour label, and carries each edit to that
 * channel. OpenChNameEdit puts the channel server in gChNameTarget before the window opens,
 * because the panes take their listener, parameter and lock from that global in their
 * constructors. A typed name passes from the edit buffer through StoreName to the channel, and a
 * change of the channel's name comes back through NameWatch and ReloadName. A template takes the
 * same road: the category list fills the name list, whose OnEnter hands the chosen text to the
 * name edit.
 */
#include "console/kit/channel/ChNameEditPopup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneScrollFrame.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmNames.h"
#include "host/core/RefRegistry.h"
#include "console/kit/channel/ChDispBlocks.h"

CTargetChServer* gChNameTarget = nullptr;

namespace {

constexpr int kPrmColorLabel = 1;
// The category list sets no id of its own, so the name list looks it up under the id of its list
// class.
constexpr int kCategoryListId = CLCDPaneScrollListV::kPaneId;
constexpr int kLabelColors[8] = {40, 41, 42, 43, 27, 28, 29, 47};

// clang-format off
const char* const kNames0[] = {"A.Bass", "A.Bs", "Bass", "Bs", "DI", "E.Bass", "E.Bs", "W.Bass", "W.Bs", nullptr};  // "Bass"
const char* const kNames1[] = {"A.Sax", "B.Sax", "Brass", "Horn", "S.Sax", "Sax", "T.Sax", "Tb", "Tp", nullptr};  // "Brass"
const char* const kNames2[] = {"B.Dr", "BassDr", "Dr L", "Dr R", "Drums", "E.Dr", "E.Dr L", "E.Dr R", "F-Tom", "Floor", "Foot", "H-Tom", "HH", "Hi-Hat", "HiHat", "Kick", "M-Tom", "OH L", "OH R", "Over L", "Over R", "S.Dr", "SN Top", "SN Btm", "Snare", "Tom", "Top L", "Top R", nullptr};  // "Drums"
const char* const kNames3[] = {"Cho", "Chorus", "Comp", "Delay", "Dly", "Effect", "EQ", "FX", "Gate", "GEQ", "Reverb", "Rtn", "Rtn L", "Rtn R", "Rv", nullptr};  // "Effect"
const char* const kNames4[] = {"All", "Brass", "Cho", "Drums", "Fx", "Keys", "Perc", nullptr};  // "Group"
const char* const kNames5[] = {"A.Gt", "AcGtr", "DI", "E.Gt", "Gt", "Guitar", "Lead", nullptr};  // "Guitar"
const char* const kNames6[] = {"HH", "Hi-Hat", "HiHat", nullptr};  // "HiHat"
const char* const kNames7[] = {"EP L", "EP R", "Key", "Key L", "Key R", "Lead", "Pad L", "Pad R", "Pf L", "Pf R", "PianoL", "PianoR", "Pno L", "Pno R", "Syn L", "Syn R", nullptr};  // "Keyboard"
const char* const kNames8[] = {"B.Dr", "BassDr", "Foot", "Kick", nullptr};  // "Kick"
const char* const kNames9[] = {"Org", "Org L", "Org R", "Organ", nullptr};  // "Organ"
const char* const kNames10[] = {"Amb", "Amb L", "Amb R", "Seq", "Seq L", "Seq R", "Smp", "Smp L", "Smp R", nullptr};  // "Other"
const char* const kNames11[] = {"Bongo", "Conga", "Jambe", "Perc", "Perc L", "Perc R", "POh L", "POh R", "Tamb", nullptr};  // "Perc"
const char* const kNames12[] = {"Pf", "Pf L", "Pf R", "Pf Lo", "Pf Hi", "Piano", "PianoL", "PianoR", "Pno L", "Pno R", "Pno Lo", "Pno Hi", nullptr};  // "Piano"
const char* const kNames13[] = {"BGM", "BGM L", "BGM R", "CD", "CD L", "CD R", "DVD", "DVD L", "DVD R", "MP3", "MP3 L", "MP3 R", "VCR", "VCR L", "VCR R", "VIDEO", "VideoL", "VideoR", "VTR", "VTR L", "VTR R", nullptr};  // "Playback"
const char* const kNames14[] = {"Pastor", "Podium", "Priest", "Speech", nullptr};  // "Podium"
const char* const kNames15[] = {"S.Dr", "SN Top", "SN Btm", "Snare", nullptr};  // "Snare"
const char* const kNames16[] = {"Bs Mon", "ChoMon", "Dr Mom", "Ear", "Foot", "Gt Mon", "KeyMon", "Ld Mon", "Main", "Main L", "Main R", "Mon", "Side", "Side L", "Side R", "Sub", "VoxMon", "Wedge", nullptr};  // "Stage"
const char* const kNames17[] = {"AcBs", "Cello", "Str", "Va", "Viola", "Violin", "Vn", nullptr};  // "Strings"
const char* const kNames18[] = {"F-Tom", "Floor", "H-Tom", "M-Tom", "Tom", nullptr};  // "Tom"
const char* const kNames19[] = {"Alto", "BkGnd", "Cho", "Choir", "Lead F", "Lead M", "Sop", "Spare", "Tnr", "Vo", "Vocal", "Vox", nullptr};  // "Vocal"
// The order here is the order in the category list. The number of rows must equal
// kChNameTemplateCategories in the header, since the loop that builds the tree counts by that
// constant. Each name array must end with nullptr, the only thing that stops the inner loop.
const ChNameTemplateCategory kCategories[] = {
    {"Bass", kNames0},
    {"Brass", kNames1},
    {"Drums", kNames2},
    {"Effect", kNames3},
    {"Group", kNames4},
    {"Guitar", kNames5},
    {"HiHat", kNames6},
    {"Keyboard", kNames7},
    {"Kick", kNames8},
    {"Organ", kNames9},
    {"Other", kNames10},
    {"Perc", kNames11},
    {"Piano", kNames12},
    {"Playback", kNames13},
    {"Podium", kNames14},
    {"Snare", kNames15},
    {"Stage", kNames16},
    {"Strings", kNames17},
    {"Tom", kNames18},
    {"Vocal", kNames19},
};
// clang-format on

void DrawPopupBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->DrawHStretch(port, 5, 203, 5 + 698);
    SetLCDTextStyle(port);
    port.MoveTo(493, 96);
    port.DrawString("NAME");
    port.MoveTo(206, 15);
    port.DrawString("TEMPLATE");
    // FillRect paints in the back colour, so the text colour is copied there to give the two rules
    // beside "TEMPLATE" the colour of the word. They run from 122, the left edge of the category
    // list, to 362, the right edge of the name list (266 + 96).
    port.SetBackColor(port.GetForeColor());
    port.FillRect(122, 19, 204, 21);
    port.FillRect(278, 19, 362, 21);
}

CLCDCrsNameEdit* FindNameEdit(CHMIPane* pane)
{
    // The edit in the pane's own window comes first. The current edit is the fallback when there
    // is no pane, no window or no edit inside it.
    if (CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr)
        if (CLCDCrsNameEdit* edit = CLCDCrsNameEdit::FindInPane(window)) return edit;
    return CLCDCrsNameEdit::GetCurrent();
}

CChNameCrsTemplateN* FindNameList(CHMIPane* pane)
{
    CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr;
    // The cast gives null when the id belongs to a pane of another type, so callers need only the
    // one null test.
    return window ? dynamic_cast<CChNameCrsTemplateN*>(window->FindPane(CChNameCrsTemplateN::kPaneId)) : nullptr;
}

}  // namespace

// Value 5 gives colour 28, while -1 or 8 falls back to entry 0, colour 40, so a stored value out
// of range cannot index past the table.
int ChNameLabelColor(int value) { return kLabelColors[value >= 0 && value < 8 ? value : 0]; }

const ChNameTemplateCategory* ChNameTemplates() { return kCategories; }

// ---- the name edit

CChNameCrsNameEdit::CChNameCrsNameEdit(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsNameEdit(stream, parent, kChNameLength), CTargetChListener(gChNameTarget), mLock(gChNameTarget)
{
    // Without a server the name watch gets no channel here, and the edit is still built.
    if (gChNameTarget) mName.SetTargetCh(gChNameTarget->GetKind(), gChNameTarget->GetIndex());
    if (CHMIControl* control = GetControl()) control->SetLock(&mLock);
    SetHistory(&GetNameEditHistory());
}

void CChNameCrsNameEdit::LoadName(char* buffer, int length)
{
    // Zeroed first, so strlen below finds an end even if nothing is written into it.
    char name[8] = {};
    GetTargetChName(mName.GetKind(), mName.GetIndex(), name);
    // The field is filled with spaces and gets no terminator: "DI" in a field of six becomes "DI"
    // and four spaces. A longer name is cut at the field's length.
    std::memset(buffer, ' ', static_cast<size_t>(length));
    std::memcpy(buffer, name, std::min(std::strlen(name), static_cast<size_t>(length)));
}

void CChNameCrsNameEdit::StoreName(const char* buffer, int length)
{
    // A copy: the writes may reload the field while they run.
    char name[kChNameLength + 1];
    // A buffer shorter than kChNameLength is padded with spaces and a longer one is cut, so the
    // channel is always handed a full-length, terminated name.
    std::memset(name, ' ', kChNameLength);
    std::memcpy(name, buffer, static_cast<size_t>(std::min(length, kChNameLength)));
    name[kChNameLength] = '\0';
    SetTargetChName(name, mName.GetKind(), mName.GetIndex());
}

void CChNameCrsNameEdit::ReloadName()
{
    CLCDCrsNameEdit::ReloadName();
    Invalidate();
}

void CChNameCrsNameEdit::NameWatch::OnChange()
{
    // The base class handles the change first, then the edit loads the name again. StoreName's own
    // write can lead here too, which is why it works on a copy.
    CPrmListenerChName::OnChange();
    mOwner->ReloadName();
}

void CChNameCrsNameEdit::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    if (!server) return;
    // The watch moves to the new channel first because LoadName and StoreName both address the
    // channel held in mName. The edit buffer is not reloaded until further down.
    mName.SetTargetCh(server->GetKind(), server->GetIndex());
    CUINameEditHistory& history = GetNameEditHistory();
    // Taken before ReloadName replaces the buffer, as this is the last chance to keep the name
    // typed for the previous channel.
    std::string typed(GetBuffer(), static_cast<size_t>(GetLength()));
    std::string last(history.GetEntry(1));
    // History entries may lack the padding the buffer has. Padded to the same length, an entry
    // "Kick" equals a typed "Kick  " and is not added a second time.
    last.resize(typed.size(), ' ');
    if (typed != last) history.Add(typed.c_str());
    ReloadName();
    // Must follow the reload: by now mName and the buffer both belong to the new channel, so the
    // old channel's text cannot be committed to it.
    CommitName();
    SetCharPos(0);
}

// ---- label and colour buttons

CChNamePaneChInfo::CChNamePaneChInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CTargetChListener(gChNameTarget)
{
}

void CChNamePaneChInfo::DrawSelf(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetBackColor(GetBackColor());
    // The whole box is cleared before the label is drawn, so a short label leaves nothing of a
    // longer one behind. With no server the box stays blank.
    port.FillRect(GetLocalRect());
    const CTargetChServer* server = GetServer();
    if (!server) return;
    char label[16] = {};
    server->GetName(label);
    port.MoveTo(GetLocalRect().right, 0);
    port.DrawStringRight(label);
}

CChNameCrsColorSel::CChNameCrsColorSel(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioBlue(stream, parent), mLock(gChNameTarget)
{
    // Each button has a lock of its own on the edited channel, separate from the one held by the
    // name edit.
    if (CHMIControl* control = GetControl()) control->SetLock(&mLock);
}

void CChNameCrsColorSel::DrawTitle(CHMIGraphPort& port)
{
    port.SetForeColor(0);
    // The radio value is the label value 0 to 7 given in the script, so each button shows the
    // colour it sets. The fill lies one pixel inside the frame, leaving the border visible.
    port.SetBackColor(ChNameLabelColor(GetRadioValue()));
    port.FrameRect(20, -2, 53, 18);
    port.FillRect(21, -1, 52, 17);
}

// ---- templates

CChNameCrsTemplateC::CChNameCrsTemplateC(CDataStream& stream, CHMIPane* parent) : CLCDCrsScrollDTree(stream, parent)
{
    // Builds a tree of two levels: the categories hang under mTree and the names under their
    // category. The name list shows the children of the chosen category, so both lists work from
    // this one tree.
    for (int c = 0; c < kChNameTemplateCategories; ++c) {
        auto* category = new CDataTree(RefRegistry::Register(kCategories[c].title), &mTree);
        for (const char* const* n = kCategories[c].names; *n; ++n) new CDataTree(RefRegistry::Register(*n), category);
    }
    mList.SetPageSize(6);
}

void CChNameCrsTemplateC::ReadRest(CDataStream& stream)
{
    CLCDCrsScrollDTree::ReadRest(stream);
    // The tree is filled in the constructor but attached only after the base class has read its
    // part of the stream.
    SetTree(&mTree);
}

bool CChNameCrsTemplateC::OnEnter()
{
    // ENTER in the category list acts on the current row of the name list, exactly as ENTER there
    // would. It returns false only when the window has no name list.
    CChNameCrsTemplateN* names = FindNameList(this);
    return names ? names->OnEnter() : false;
}

CChNameCrsTemplateN::CChNameCrsTemplateN(CDataStream& stream, CHMIPane* parent) : CLCDCrsScrollDTree(stream, parent)
{
    // This id is how FindNameList reaches the list, and the scroll bar id must match the one given
    // to the second scroll bar in the script.
    SetId(kPaneId);
    SetScrollBarId(kScrollBarId);
    // No rows until a category is followed in ReadRest.
    mList.SetCount(0);
    mList.SetPageSize(6);
}

void CChNameCrsTemplateN::ReadRest(CDataStream& stream)
{
    CLCDCrsScrollDTree::ReadRest(stream);
    // The category list is found by id in the same window, and the script adds it ahead of this
    // list. Following it once right away shows the names of the category that is current at
    // opening, without waiting for a move of the cursor.
    if (CHMIWindow* window = GetRootWindow()) GetWatch().AttachById(window, kCategoryListId);
    FollowWatchedList();
}

bool CChNameCrsTemplateN::OnEnter()
{
    CDataTree* tree = GetTree();
    const int row = mList.GetCurrent();
    // Without a tree, or with a row outside it, the name is null and nothing is set. The result is
    // true in either case.
    const char* name = tree && row >= 0 && row < tree->GetCount() ? tree->GetItemText(tree->MapIndex(row)) : nullptr;
    if (!name) return true;
    // SetName goes through the name edit, so a template is stored in the same way as typed text.
    if (CLCDCrsNameEdit* edit = FindNameEdit(this)) edit->SetName(name);
    return true;
}

bool RecallChNameTemplate(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    // Works from the pane that owns the key and returns true even when no list is found.
    if (CChNameCrsTemplateN* names = FindNameList(command ? command->GetOwnerPane() : nullptr)) names->OnEnter();
    return true;
}

// ---- the window

const CHMIScript& ChNameEditPopupScript()
{
    // Built once and kept, which works for every channel because the script holds no channel: the
    // panes read gChNameTarget each time the window is created.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 327), "NAME EDIT", nullptr).Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), HMINativeDrawScript<&DrawPopupBackground>())
                .Children([](CHMIScriptBuilder& c) {
                    c.Add<CLCDPaneScrollBarVwF>(HMIPt(219, 67), HMISz(19, 130));
                    // The first bar keeps its default id and serves the category list; this one
                    // gets 1000 so that the name list can claim it.
                    c.Add<CLCDPaneScrollBarVwF>(HMIPt(363, 67), HMISz(19, 130)).Add<PaneId>(
                        CChNameCrsTemplateN::kScrollBarId);
                    c.Add<CChNamePaneChInfo>(HMIPt(426, 96), HMISz(60, 12));
                    c.Add<CLCDPaneNameEditFrame>(HMIPt(410, 116), HMISz(169, 28)).Children([](CHMIScriptBuilder& f) {
                        f.Add<CChNameCrsNameEdit>(HMIPt(57, 8));
                    });
                    c.Add<CLCDPaneScrollFrame>(HMIPt(122, 35), HMISz(96, 162), "CATEGORY")
                        .Children([](CHMIScriptBuilder& f) { f.Add<CChNameCrsTemplateC>(HMIPt(0, 0), HMISz(96, 162)); });
                    c.Add<CLCDPaneScrollFrame>(HMIPt(266, 35), HMISz(96, 162), "NAME")
                        .Children([](CHMIScriptBuilder& f) { f.Add<CChNameCrsTemplateN>(HMIPt(0, 0), HMISz(96, 162)); });
                    c.Add<CLCDPaneSelBtnBoxCT>(HMIPt(39, 212), HMISz(623, 53), "COLOR LABEL")
                        .Children([](CHMIScriptBuilder& s) {
                            // One button per label value, 80 apart: value 0 stands at x 5 and
                            // value 7 at x 565. All eight share one parameter of the edited
                            // channel, so choosing one releases the others.
                            for (int v = 0; v < 8; ++v)
                                s.Add<CChNameCrsColorSel>(HMIPt(5 + 80 * v, 30),
                                                          HMICtrl<CUICtrlPrmChName>(PrmId{kPrmColorLabel}),
                                                          static_cast<const char*>(nullptr), v);
                        });
                });
            w.Add<CLCDFKeyCmdr>(0, "Recall\rTemplate", &RecallChNameTemplate, 0);
            w.Add<CLCDFKeyCmdr>(1, "HISTORY", &CLCDCrsNameEdit::FKeyHistory, 0);
            w.Add<CLCDFKeyCmdr>(2, "INSERT", &CLCDCrsNameEdit::FKeyInsert, 0);
            w.Add<CLCDFKeyCmdr>(3, "A/a", &CLCDCrsNameEdit::FKeyCase, 0);
            w.Add<CLCDFKeyCmdr>(4, "NUM", &CLCDCrsNameEdit::FKeyNum, 0);
            w.Add<CLCDFKeyCmdr>(5, "DELETE", &CLCDCrsNameEdit::FKeyDelete, 0);
            w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        });
        return b.Build();
    }();
    return script;
}

bool OpenChNameEdit(CTargetChServer* server, CHMIPane* from)
{
    // Must come before the window is opened, as the pane constructors read it. Only the pointer is
    // kept, so the server has to outlive the popup. With no `from` pane the window opens without
    // an owner.
    gChNameTarget = server;
    CHMIWindow* owner = from ? from->GetRootWindow() : nullptr;
    return OpenWindowScriptWithArg(&ChNameEditPopupScript(), owner) != nullptr;
}
