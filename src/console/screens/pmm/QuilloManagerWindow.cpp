/*
 * Draws and drives the popup that manages the units of one port, plus the popup that resets chosen
 * sections of one unit. A console key picks the port in gTargetQuilloServer and toggles the
 * window; the list, texts and keys then read port and unit from that server. Windows are described
 * by scripts built on first use, whose panes share a few system parameters and file-level
 * variables. Actions that change data go through a confirmation box: the opening step packs its
 * argument into the request's user data, and the OK callback does the write. The callbacks look up
 * the stores again and skip the write when one is absent.
 */
#include "console/screens/pmm/QuilloManagerWindow.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/QuilloEngMonPrmManager.h"
#include "console/data/pmm/QuilloMemory.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloScreenLinks.h"
#include "console/screens/pmm/QuilloSetupWindow.h"
#include "console/screens/pmm/QuilloUnitList.h"
#include "console/kit/panes/ModelPanes.h"
#include "console/kit/panes/ScrollFrame.h"
#include "console/widgets/ui/UICtrlPrm.h"

// The list is given the addresses of these two variables, so they need to outlive every opening of
// the window; that is how column and row survive a close and reopen.
int8_t QuilloManagerColumn = 1;
int16_t QuilloManagerRow = 0;
// The tick buttons of the initialize popup flip bits of this byte directly, and nothing here
// clears it again, so ticks left from one opening are still set at the next.
uint8_t QuilloInitializeSelection = kQuilloInitializeAtStart;

namespace {

// The two codes must stay consecutive: ToggleQuilloManager gets the port by subtracting the first
// from the key.
constexpr int kManagerPort0Key = 396;
constexpr int kManagerPort1Key = 397;
// Unit 1 never serves as the engineer's monitor.
constexpr int kNotMonitorUnit = 1;

// Port 0 stands in while there is no target server, so drawing and counting code can call this
// without a check of its own.
int ManagerSelectedPort() { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0; }

// --- drawing ------------------------------------------------------------------------------------

// The 14-pixel label font in `fore` on `back`, drawn transparent.
void TextStyle(CHMIGraphPort& port, int fore, int back)
{
    // The colours and font stay set on the port afterwards, so code that draws lines after text
    // has to set its own fore colour again, as the list header does.
    port.SetForeColor(fore);
    port.SetBackColor(back);
    port.SetFont(&gLCDTextFont14pl);
    port.SetBackTransparent();
}

void ManagerDrawText(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawString(text);
}

// The list frame over the manager's list: the header, the frame, and left
// of the list the unit's picture joined to the port's label.
void ManagerDrawListFrame(CHMIGraphPort& port, CDataStream&)
{
    // The header spans y 3 to 31 from x 133, which puts it right above the list pane the window
    // script places at (132, 32); move one and the other has to follow.
    DrawQuilloListHeader(port, 133, 3);
    port.SetForeColor(0);
    port.SetBackColor(32);
    port.DrawLine(132, 3, 132, 31);
    port.FrameRect(CHMIRect(2, 2, 486, 258));
    port.SetForeColor(32);
    port.DrawLine(3, 32, 3, 255);
    port.DrawLine(4, 255, 131, 255);
    port.MoveTo(36, 41);
    port.DrawImage(GetQuilloImage(kQuilloImgUnit));
    port.SetForeColor(49);
    // Two small triangles standing on y 126 either side of the bar's top.
    for (int y = 123; y <= 126; ++y) {
        // Each pass widens both lines by one pixel: at y 123 they are the single points 70 and 71,
        // at y 126 they run from 67 to 70 and from 71 to 74, meeting the bar that starts at y 127.
        port.DrawLine(70 - (y - 123), y, 70, y);
        port.DrawLine(71, y, 71 + (y - 123), y);
    }
    port.FillRect(CHMIRect(70, 127, 73, 160));
    TextStyle(port, 34, 0);
    port.MoveTo(70, 88);
    port.DrawStringCentered("Pimbo");
}

// The engineer's-monitor strip: its label box, then the picture and the name.
void DrawEngMonStrip(CHMIGraphPort& port, CDataStream&)
{
    port.SetForeColor(32);
    port.SetBackColor(0);
    port.FillRect(CHMIRect(2, 2, 486, 34));
    port.FrameRect(CHMIRect(3, 3, 485, 33));
    port.SetBackColor(32);
    port.FillRect(CHMIRect(4, 4, 170, 32));
    // This divider at x 244 sits just left of the name pane, which the window script puts at x
    // 245; the picture at x 185, 43 wide, ends well before it.
    port.DrawLine(244, 4, 244, 31);
    TextStyle(port, 34, 32);
    ManagerDrawText(port, 17, 13, "ENGINEER'S MONITOR");
}

void DrawEditHint(CHMIGraphPort& port, CDataStream&)
{
    TextStyle(port, 15, 67);
    ManagerDrawText(port, 0, 0, "Press [ENTER] to edit NAME, MEMORY, MUTE.");
}

// The initialize box's row captions.
void DrawInitializeCaptions(CHMIGraphPort& port, CDataStream&)
{
    TextStyle(port, 34, 64);
    ManagerDrawText(port, 25, 51, "CURRENT");
    ManagerDrawText(port, 91, 51, "MEMORY");
    ManagerDrawText(port, 195, 51, "MEMORY");
    ManagerDrawText(port, 295, 51, "SYSTEM");
    ManagerDrawText(port, 353, 51, "PARAMETER");
}

}  // namespace

// All positions are offsets from (x, y), so other unit lists can reuse the header. With the
// manager's x of 133 the column lines fall at 168, 244, 336 and 434, and "MEMORY" is underlined
// from 336 to 433 to head its two sub-columns.
void DrawQuilloListHeader(CHMIGraphPort& port, int x, int y)
{
    TextStyle(port, 34, 32);
    ManagerDrawText(port, x + 8, y + 10, "NO.");
    ManagerDrawText(port, x + 122, y + 10, "UNIT NAME");
    ManagerDrawText(port, x + 226, y + 2, "MEMORY");
    ManagerDrawText(port, x + 218, y + 17, "NO.");
    ManagerDrawText(port, x + 260, y + 17, "SAFE");
    ManagerDrawText(port, x + 308, y + 10, "MUTE");
    // TextStyle left the text colour as the fore colour; without this the column lines would be
    // drawn in it.
    port.SetForeColor(0);
    for (int cx : {35, 111, 203, 301}) port.DrawLine(x + cx, y, x + cx, y + 28);
    port.DrawLine(x + 252, y + 15, x + 252, y + 28);
    port.DrawLine(x + 204, y + 14, x + 300, y + 14);
}

// --- window and panes ---------------------------------------------------------------------------

CLCDWinPopupQuilloManager::CLCDWinPopupQuilloManager(CDataStream& stream, CHMIPane* parent)
    : CLCDWinStatusPopup(stream, parent)
{
    mCloseRange = -1;
}

CLCDPaneTargetQuillo::CLCDPaneTargetQuillo(CDataStream& stream, CHMIPane* parent, int width, int height)
    : CHMIPane(stream, parent), CUIVeskStatusListener(nullptr)
{
    SetSize(width, height);
}

void CLCDPaneTargetQuillo::OnVeskUnitChanged(int port)
{
    // The notice names the port whose units changed; a change on the port not on show needs no
    // redraw.
    if (port == ManagerSelectedPort()) CHMIPane::Draw();
}

void CLCDPaneTargetQuillo::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(0);
    // The text is drawn transparent, so the old one must be wiped first; otherwise "10 units"
    // would show through a following "9 units".
    port.FillRect(GetLocalBounds());
    char text[32];
    FormatText(text, sizeof text);
    TextStyle(port, 34, 0);
    port.MoveTo(GetLocalBounds().Width() / 2, 0);
    port.DrawStringCentered(text);
}

void CLCDPaneQuilloNumOfUnits::FormatText(char* out, int size) const
{
    // The list is built anew at each draw, so the number follows the port selected at that moment.
    // Only counts above 1 take the plural: 0 gives "0 unit", 2 gives "2 units".
    const int count = CTargetQuilloList(ManagerSelectedPort()).GetCount();
    std::snprintf(out, static_cast<size_t>(size), count > 1 ? "%d units" : "%d unit", count);
}

void CLCDPaneTargetQuilloPort::FormatText(char* out, int size) const
{
    std::snprintf(out, static_cast<size_t>(size), "Vesk");
}

CLCDPaneQuilloEngMonIcon::CLCDPaneQuilloEngMonIcon(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneCtrlHolder(stream, parent)
{
    SetSize(43, 26);
}

void CLCDPaneQuilloEngMonIcon::DrawSelf(CHMIGraphPort& port)
{
    CHMIControl* control = GetControl();
    // Unit numbers start at 0, so the test is for not negative; a missing control and -1 both fall
    // through to the blank fill, which also erases an earlier picture.
    if (control && control->GetStepValue() >= 0) {
        port.MoveTo(0, 0);
        port.DrawImageRows(GetQuilloImage(kQuilloImgUnitMute), 0, 26);
        return;
    }
    port.SetBackColor(0);
    port.FillRect(CHMIRect(0, 0, 43, 26));
}

// --- engineer's-monitor key ---------------------------------------------------------------------

CLCDFKeyCmdrQuilloEngMon::CLCDFKeyCmdrQuilloEngMon(CDataStream& stream)
    : CLCDFKeyCmdrCtrl(stream), CUIVeskStatusListener(nullptr)
{
}

int CLCDFKeyCmdrQuilloEngMon::GetMonitorUnit() const
{
    // A key without a control reports -1, the same as no monitor set, so callers have a single
    // case to handle.
    CHMIControl* control = CHMICtrlHolder::GetControl();
    return control ? control->GetStepValue() : -1;
}

// Called from the const availability query, hence the mutable flag and the const_cast. The flag
// takes the result of the attach, so a key without a window yet, or whose list is not found, tries
// again at the next query; once joined, later calls return at once.
void CLCDFKeyCmdrQuilloEngMon::AttachList() const
{
    if (mAttached) return;
    CHMIWindow* window = FKeyCmdrWindow(this);
    if (!window) return;
    auto* self = const_cast<CLCDFKeyCmdrQuilloEngMon*>(this);
    mAttached = self->AttachById(window, CLCDPaneScrollListV::kPaneId);
}

// Decides from the list's current row. With a monitor set, neither an empty list nor the selected
// port blocks the key, since it then opens the setup popup; without one, a row on the monitor port
// is needed. The joining of the list has to come first, as the scroll query depends on it.
bool CLCDFKeyCmdrQuilloEngMon::IsAvailable(int monitor) const
{
    AttachList();
    SHMIScrollInfo info;
    if (!QueryScrollInfo(info)) return false;
    if (info.count == 0 && monitor < 0) return false;
    // Only a unit of port 1 can be made the monitor: the number alone names it.
    if (monitor < 0 && ManagerSelectedPort() != kEngMonPort) return false;
    const int index = info.current;
    const CTargetQuilloList list(ManagerSelectedPort());
    // The row is checked against a freshly built list, because units may have gone since the
    // scroll position was set. An index outside it yields -1, which differs from the barred unit
    // and so does not block the key by itself.
    const int unit = index >= 0 && index < list.GetCount() ? list.GetUnit(index) : -1;
    return unit != kNotMonitorUnit;
}

const char* CLCDFKeyCmdrQuilloEngMon::GetLabel() const
{
    // Read once and passed on, so the availability test and the choice of caption work from the
    // same value.
    const int monitor = GetMonitorUnit();
    if (!IsAvailable(monitor)) return nullptr;
    return monitor < 0 ? "SET AS\rENG MON" : "ENG MON\rSETUP";
}

void CLCDFKeyCmdrQuilloEngMon::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    // An unavailable key has no label, so only the bare face is drawn and the base class's drawing
    // is left out.
    if (!IsAvailable()) {
        DrawFace(port, rect, kFKeyFacePlain);
        return;
    }
    CLCDFKeyCmdr::Draw(port, rect);
}

void CLCDFKeyCmdrQuilloEngMon::OnControlChanged()
{
    // A new parameter value can change both the caption and the availability, so listeners are
    // told and the key bar is asked to update as well.
    NotifyKeyListeners();
    RequestBarUpdate();
}

// Availability is tested again here, since list or monitor may have changed since the key was
// drawn. With a monitor set it just opens the setup popup; otherwise it checks the unit's version,
// builds the question with the unit's name and leaves the actual setting to SetQuilloEngMon.
bool CLCDFKeyCmdrQuilloEngMon::Execute()
{
    const int monitor = GetMonitorUnit();
    if (!IsAvailable(monitor)) return false;
    CHMIWindow* window = FKeyCmdrWindow(this);
    if (monitor >= 0) return OpenWindowScriptFor(HMIScriptUserValue(QuilloEngMonSetupPopup()), this);
    const int port = ManagerSelectedPort();
    const int unit = gTargetQuilloServer ? gTargetQuilloServer->GetUnit() : -1;
    const uint8_t* image = gQuilloCurStore ? gQuilloCurStore->GetUnitImage(port, unit) : nullptr;
    uint16_t version = 0;
    // Copied bytewise because the field's place in the byte image need not be aligned for a 16-bit
    // read. A unit without an image is refused with the same message as one whose version is too
    // old.
    if (image) std::memcpy(&version, image + kQuilloImageVersionOffset, sizeof version);
    if (!image || version <= kQuilloLastOldVersion) {
        CUIMsgWinReqMessage refusal;
        refusal.mText = "This function is not supported in this Pimbo.";
        refusal.mText2 = "Please update this Pimbo.";
        return refusal.Open(window);
    }
    char text[kQuilloUnitNameSize + 1] = {};
    for (int i = 0; i < kQuilloUnitNameSize; ++i)
        text[i] = static_cast<char>(gQuilloCurStore->Get(QuilloUnitNamePrm(port, unit, i)));
    // Trailing blanks are cut so the closing quote follows the name directly: "AB" padded with
    // blanks becomes "AB". The loop stops before index 0, so an all-blank name keeps one blank.
    // The buffer is one byte longer than the name and zeroed, which keeps a full-length name
    // terminated.
    for (int i = kQuilloUnitNameSize - 1; i >= 1 && text[i] == ' '; --i) text[i] = 0;
    char question[80];
    std::snprintf(question, sizeof question, "Are you sure you want to Set \"%s\"", text);
    CUIMsgWinReqConfirm request;
    request.mText = question;
    request.mText2 = "as ENGINEER'S MONITOR?";
    request.mBtnLabel = "SET";
    request.mOnOK = &SetQuilloEngMon;
    // Only the unit number travels to the callback; the port needs no passing, because IsAvailable
    // let through only the monitor port.
    request.mUserData = unit;
    return request.Open(window);
}

// The manager's strip picture, its name pane and the key are bound to this same parameter, so
// nothing is redrawn from here. Without a system store the write is skipped, but the box still
// closes.
int SetQuilloEngMon(intptr_t unit, CHMIFKeyCmdr* key)
{
    // A system store's Set is its checked, transmitted write.
    if (gLocalSysPrmRW) gLocalSysPrmRW->Set(SysPrmId(kSysPrmEngMonDevId), static_cast<int>(unit));
    return MsgBoxCloseWindow(0, key);
}

// --- opening ------------------------------------------------------------------------------------

CUIActionRangeKeyHandler QuilloManagerKeys(kManagerPort0Key, kManagerPort1Key, &ToggleQuilloManager);

bool ToggleQuilloManager(int key)
{
    // Key 396 gives port 0 and 397 gives port 1; anything else is reported as not handled.
    const int port = key - kManagerPort0Key;
    if (port < 0 || port > 1) return false;
    CLCDUniStatusWindow& manager = QuilloManagerWindow();
    if (manager.FindOpenWindow() && port == ManagerSelectedPort()) return manager.Close();
    // The port is selected before the opening, so that the window comes up on the new port's
    // units. This path also serves an open manager showing the other port, which switches over
    // instead of closing.
    if (gTargetQuilloServer) gTargetQuilloServer->SetPortUnit(port, -1);
    return manager.Open(nullptr, 0);
}

bool OpenQuilloSetup(int32_t, CHMIFKeyCmdr*)
{
    // A negative list index means the selected unit is not among the listed ones, so there is
    // nothing to set up.
    if (!gTargetQuilloServer || gTargetQuilloServer->GetListIndex() < 0) return false;
    return QuilloSetupWindow().Open(nullptr, 0);
}

bool OpenQuilloInitialize()
{
    if (!gTargetQuilloServer || gTargetQuilloServer->GetListIndex() < 0) return false;
    return OpenWindowScriptWithArg(&QuilloInitializePopup(), nullptr) != nullptr;
}

bool OpenQuilloCopy(int32_t, CHMIFKeyCmdr* key)
{
    if (!gTargetQuilloServer || gTargetQuilloServer->GetListIndex() < 0) return false;
    // A copy needs a second unit to go to, so a list of one or none refuses.
    if (CTargetQuilloList(ManagerSelectedPort()).GetCount() <= 1) return false;
    return OpenWindowScriptWithArg(&QuilloCopyPopup(), FKeyCmdrWindow(key)) != nullptr;
}

// --- initialize ---------------------------------------------------------------------------------

bool ConfirmQuilloInitialize(int32_t, CHMIFKeyCmdr* key)
{
    CUIMsgConfirmCreator question("Initialize", nullptr, false);
    CUIMsgWinReqConfirm request;
    request.mText = question.Create();
    request.mBtnLabel = "INITIALIZE";
    request.mOnOK = &InitializeSelectedQuillo;
    // The ticks are captured as they stand when the question is asked, and the callback works from
    // this value, not from the variable. Ticking SOURCE LEV/PAN (bit 0) and UNIT NAME (bit 4)
    // passes 1 + 16 = 17.
    request.mUserData = QuilloInitializeSelection;
    return request.Open(FKeyCmdrWindow(key));
}

// Works on a private copy of the unit's image: copy out, reset the chosen sections, write the
// whole image back once. Sections not chosen are thus written back as they were. Returns 1 when
// the image was written, 0 when a store is absent or the unit's image could not be copied, in
// which case the memories are left alone too.
int InitializeSelectedQuillo(intptr_t selection, CHMIFKeyCmdr* key)
{
    // The initialize popup the box was opened over goes, and the box with it
    // (the key is gone then).
    if (CHMIWindow* popup = HMIOpenerWindow(FKeyCmdrWindow(key)))
        popup->RequestClose();
    else
        MsgBoxCloseWindow(0, key);
    if (!gTargetQuilloServer || !gQuilloCurStore) return 0;
    const int port = gTargetQuilloServer->GetPort(), unit = gTargetQuilloServer->GetUnit();
    auto image = std::make_unique<uint8_t[]>(kQuilloImageSize);
    if (!gQuilloCurStore->CopyUnitImage(port, unit, image.get())) return 0;
    InitializeQuilloSections(image.get(), static_cast<int>(selection));
    // The unit's name and memories are the unit's own: the sections leave them to us.
    if (selection & kQuilloSectionUnitName)
        for (int i = 0; i < kQuilloUnitNameSize; ++i)
            image[kQuilloUnitNameOffset + i] = uint8_t(gQuilloCurStore->GetDefault(QuilloUnitNamePrm(port, unit, i)));
    gQuilloCurStore->SetUnitImage(port, unit, image.get());
    // Clears stored memories only after the image has been written, so an early return above can't
    // wipe them.
    if (selection & kQuilloSectionAllUnits)
        for (int memory = 0; memory < kQuilloMemoryCount; ++memory)
            GetQuilloMemoryManager().ClearMemory(port, unit, memory);
    return 1;
}

// --- scripts ------------------------------------------------------------------------------------

CLCDUniStatusWindow& QuilloManagerWindow()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupQuilloManager>(HMIPt(-1, -1), HMISz(-1, 381), "Pimbo MANAGER", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneQuilloDisplayed>(HMIPt(97, 7),
                                                   HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonSelect)));
                    f.Children([](CHMIScriptBuilder& l) {
                        l.Add<CLCDPaneQuilloListScrollBar>(HMIPt(488, 16), HMISz(CLCDPaneScrollBarVwF::kWidth, 243));
                        l.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(487, 259),
                                                      HMINativeDrawScript<&ManagerDrawListFrame>(), 29, 0);
                        l.Add<CLCDPaneModelIcon>(HMIPt(45, 184), HMISz(50, 32));
                        l.Add<CLCDPaneModelName>(HMIPt(5, 236), HMISz(130, 14), 34, 255);
                        // The addresses, not the values, are passed: the list reads and updates
                        // the remembered column and row in place.
                        l.Add<CLCDCrsQuilloList>(HMIPt(132, 32), HMISz(352, 224), &QuilloManagerColumn,
                                                 &QuilloManagerRow);
                        l.Add<CLCDPaneQuilloNumOfUnits>(HMIPt(39, 103));
                        l.Add<CLCDPaneTargetQuilloPort>(HMIPt(46, 167));
                    });
                });
                b.Add<CLCDPaneFrameBlueSi2>(HMIPt(97, 271), HMISz(487, 35), HMINativeDrawScript<&DrawEngMonStrip>())
                    .Children([](CHMIScriptBuilder& e) {
                        e.Add<CLCDPaneQuilloEngMonIcon>(HMIPt(185, 5),
                                                        HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonDevId)));
                        e.Add<CLCDPaneEngMonQuilloName>(HMIPt(245, 9),
                                                        HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonDevId)),
                                                        HMIPt(91, 17), 9);
                    });
                b.Add<CHMIPaneScript>(HMIPt(215, 310), HMINativeDrawScript<&DrawEditHint>());
                b.Add<CLCDFKeyCmdrQuilloCtrl>(0, HMICtrl<CUICtrlPrmQuillo>(kQuilloUnitMutePrm), "MUTE\rCLEAR");
                b.Add<CLCDFKeyCmdr>(1, "SETUP", &OpenQuilloSetup, 0);
                b.Add<CLCDFKeyCmdr>(2, "COPY", &OpenQuilloCopy, 0);
                // A key carries only a 32-bit user value, so the popup's script is handed over
                // through HMIScriptUserValue instead of as a plain pointer.
                b.Add<CLCDFKeyCmdr>(3, "LIBRARY", &OpenWindowScriptFor, HMIScriptUserValue(QuilloLibraryPopup()));
                b.Add<CLCDFKeyCmdrQuilloEngMon>(5, HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonDevId)), "");
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    static CLCDUniStatusWindow window(&script);
    return window;
}

// The popup only edits QuilloInitializeSelection; OK asks first and InitializeSelectedQuillo does
// the work.
const CHMIScript& QuilloInitializePopup()
{
    struct SChoice {
        int x, y, bit;
        const char* caption;
    };
    // Each bit must match the section masks tested in InitializeSelectedQuillo; the order here is
    // by screen place, not by bit. The x values 5, 175 and 275 form three columns under the
    // captions drawn at y 51, so moving a column means moving its caption too.
    static constexpr SChoice kChoices[] = {
        {5, 68, 0, "SOURCE LEV/PAN"}, {5, 88, 1, "SOURCE ASSIGN"}, {5, 108, 2, "GROUP MIX"},
        {175, 68, 5, "1-128"},        {275, 68, 4, "UNIT NAME"},   {275, 88, 3, "PREFERRENCES"},
    };
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupSelQuillo>(HMIPt(-1, -1), HMISz(-1, 265), "Pimbo INITIALIZE", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Include(QuilloFramedSelUnitHeader());
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 65), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneSelBtnBox>(HMIPt(132, 9), HMISz(438, 128), "Select Section for Initialize");
                    f.Children([](CHMIScriptBuilder& box) {
                        box.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawInitializeCaptions>());
                        for (const SChoice& c : kChoices)
                            box.Add<CLCDCrsSelBtnBlue>(HMIPt(c.x, c.y),
                                                       HMICtrl<CHMICtrlBitChar>(&QuilloInitializeSelection, c.bit),
                                                       c.caption);
                        box.Add<CLCDCrsSelBtnALL>(HMIPt(345, 5));
                        box.Add<CLCDCrsSelBtnCLR>(HMIPt(393, 5));
                    });
                });
                b.Add<CLCDFKeyCmdr>(6, "CANCEL", &FKeyCloseWindow, 0);
                b.Add<CLCDFKeyCmdr>(7, "OK", &ConfirmQuilloInitialize, 0);
            })
            .Build();
    return script;
}
