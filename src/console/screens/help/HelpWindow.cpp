/*
 * Shows a help page that matches what is on the LCD, in a single window that a second request
 * closes again. OpenHelpWindowFrom finds the page name from the frontmost popup or the screen,
 * reads the file into memory and hands it to the window as a stream. The pane takes that stream
 * while it is being built, lays the page out once to measure it and once to paint it into a
 * bitmap. From then on, scrolling only moves the band of the bitmap that DrawSelf copies.
 * CreateHelpWindow must come first, or nothing opens.
 */
#include "console/screens/help/HelpWindow.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/ui/UIEncoderHandler.h"
#include "host/os/os_resources.h"
#include "host/runtime/ResourceFaults.h"

// The top line when a drag began, set by OnTrackBegin and read by OnTrackMove. One variable is
// enough because there is only one help window.
int sDragTop = 0;

namespace {

std::unique_ptr<CHMIUniWinHelpBrowser> gHelpWindow;

constexpr uint32_t kPaperFill = 0x0F0F0F0Fu;  // colour 15 in every byte

// A table stream over bytes it owns (never empty: a table of length 0 has no end).
struct SPageBytes {
    std::vector<uint8_t> bytes;
};
// The bytes sit in a base class listed first, not in a member, because bases are built before
// members and the table stream needs their address in its own constructor.
class CHelpPageStream : private SPageBytes, public CDataStreamTable {
public:
    explicit CHelpPageStream(std::vector<uint8_t> page)
        : SPageBytes{std::move(page)}, CDataStreamTable(bytes.data(), static_cast<int>(bytes.size()))
    {
        OpenRead();
    }
};

// The screens' pages; the screens of the METER key share one.
struct SHelpPage {
    int screenKey;
    const char* name;
};
// Searched from the top, and the first match wins, so a key should stand here once; several keys
// may share a page.
constexpr SHelpPage kHelpPages[] = {
    {kKeyHomeMeter, "meter.html"},     // METER, LAYER VIEW, NAME LIST
    {kKeyHomeChannel, "chdisp.html"},  // CHANNEL DISPLAY
    {kPBScreenKey, "patchbay.html"},
    {kKeyDcaGroup, "groups.html"},
    {kKeyMuteGroup, "groups.html"},
    {kKeySystem, "system.html"},
    {kKeyTbOsc, "tbosc.html"},
    {kKeyMonitor, "monitor.html"},
    {kKeyScene, "scene.html"},
    {kKeyEffectsGeq, "effects.html"},  // the FX, GEQ and EXT FX tabs
};

// The popups' pages, by the title the popup shows.
struct SPopupHelpPage {
    const char* title;
    const char* name;
};
// Titles are compared whole and case by case, so a popup whose title changes needs its entry
// changed too. Without a match, HelpPageShown moves on to the window behind.
constexpr SPopupHelpPage kPopupHelpPages[] = {
    {"FX EDIT", "fxedit.html"},
    {"GEQ EDIT", "geqedit.html"},
    {"TEMPO", "tempo.html"},
    {"GATE / EXPANDER", "gate.html"},
    {"COMPRESSOR", "comp.html"},
    {"COMPRESSOR / LIMITER", "comp.html"},
    {"EQUALIZER", "eq.html"},
    {"4-BAND EQ", "eq.html"},  // the input channels' EQUALIZER
    {"AUX / MTX SENDS", "sends.html"},
    {"MTX SENDS", "sends.html"},
    {"PREAMP EDIT", "preamp.html"},
    {"NAME EDIT", "name.html"},  // channels, groups, scenes, library entries, personal mixers
    {"KEY-IN SELECT", "keyin.html"},
    {"GATE / EXPANDER OVERVIEW", "overview.html"},
    {"COMPRESSOR OVERVIEW", "overview.html"},
    {"CHANNEL COPY", "chcopy.html"},
    {"AUX/MTX/MAIN COPY", "chcopy.html"},
    {"COPY MTX MIX", "copymtx.html"},
    {"ALL CH SEND POINTS", "sendpoints.html"},
    {"GROUP ASSIGN", "groupassign.html"},
    {"DCA GROUP ASSIGN", "groups.html"},
    {"MUTE GROUP ASSIGN", "groups.html"},
    {"INPUT PATCHBAY LIBRARY", "pblibrary.html"},
    {"OUTPUT PATCHBAY LIBRARY", "pblibrary.html"},
    {"SCENE STORE", "scenestore.html"},
    {"SCENE LIST EDIT", "scenelist.html"},
    {"RECALL PARAMETER EDIT", "sceneparam.html"},
    {"GLOBAL SCOPE", "globalscope.html"},
    {"SCENE QUICKVIEW", "quickview.html"},
    {"FX INSERT/SOURCE SELECT", "srcselect.html"},
    {"GEQ INSERT SELECT", "srcselect.html"},
    {"EXT FX INSERT SELECT", "srcselect.html"},
    {"RECORDER SOURCE SELECT", "srcselect.html"},
    {"FX DESTINATION SELECT", "dstselect.html"},
    {"RECORDER DESTINATION SELECT", "dstselect.html"},
    {"METER SETUP", "meter.html"},
    {"TALKBACK MIC SELECT", "tbosc.html"},
    {"PANEL BLACKOUT", "blackout.html"},
    {"LCR SETUP", "lcr.html"},
    {"ENTER PASSWORD", "password.html"},
    {"CHANNEL LIBRARY", "library.html"},
    {"AUX/MTX/MAIN LIBRARY", "library.html"},
    {"GATE/EXP LIBRARY", "library.html"},
    {"COMP LIBRARY", "library.html"},
    {"LIMITER LIBRARY", "library.html"},
    {"EQ LIBRARY", "library.html"},
    {"FX LIBRARY", "library.html"},  // the effect and the GEQ library
    {"Pimbo MANAGER", "pmm.html"},
    {"Pimbo SETUP", "pmm.html"},
    {"Pimbo SOURCE LEV/PAN", "pmm.html"},
    {"Pimbo GROUP MIX", "pmm.html"},
    {"Pimbo SOURCE ASSIGN", "pmm.html"},
    {"Pimbo PREFERENCES", "pmm.html"},
    {"Pimbo ENGINEER'S MONITOR SETUP", "pmm.html"},
    {"Pimbo MEMORY", "pmm.html"},
    {"Pimbo MEMORY LIST", "pmm.html"},
    {"Pimbo COPY", "pmm.html"},
    {"Pimbo LIBRARY", "pmm.html"},
    {"Pimbo INITIALIZE", "pmm.html"},
    {"Pimbo MEMORY STORE", "pmm.html"},
    {"COPY MIX LEVEL", "pmm.html"},
    {"ARRANGE UNIT", "pmm.html"},
};
constexpr const char* kIndexPage = "index.html";

// The whole file when it is a regular file of at most kMaxHelpPageBytes;
// else false and why.
bool ReadPageFile(const std::string& path, std::vector<uint8_t>& out, std::string& why)
{
    // With an error code, a missing path simply counts as no regular file instead of throwing.
    // Directories are turned away here as well.
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, error)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        why = ResourceFileFault(path, "not readable");
        return false;
    }
    // One byte more than the limit, so an oversized file shows itself by filling the buffer: a
    // file of exactly kMaxHelpPageBytes passes, and one byte more is refused.
    std::vector<uint8_t> bytes(kMaxHelpPageBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto count = static_cast<size_t>(in.gcount());
    // A file shorter than the buffer ends in eof and fail, which is the normal case; only bad
    // means that reading went wrong.
    if (in.bad() || count > kMaxHelpPageBytes) {
        why = in.bad() ? "a read failed" : "larger than " + std::to_string(kMaxHelpPageBytes) + " bytes";
        return false;
    }
    bytes.resize(count);
    // The caller's vector is touched only on success, so after a failure it is still as it was.
    out = std::move(bytes);
    return true;
}

}  // namespace

// ---- the pane

CHelpPaneHelpBrowser::CHelpPaneHelpBrowser(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent),
      CHMIKeyHandler(parent ? parent->GetRootWindow() : nullptr),
      CHMIValueDialHandler(parent ? parent->GetRootWindow() : nullptr),
      CHMIMouseTracker(this),
      CHelpPageLayout(GetHelpWindow() ? GetHelpWindow()->TakePage() : nullptr),
      mScroll(this),
      mDelayDraw(this, CLCDCrsScrollDTree::kRedrawDelayMs),
      mOffScreen(0, 0)
{
    // Two pixels of height go to the border. The division drops a partly visible line, so the page
    // size counts whole lines only.
    mScroll.SetPageSize((GetRect().Height() - 2) / kLinePixels);
    CHelpPageLayout::mPort = &mNullPort;
}

void CHelpPaneHelpBrowser::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    const int width = GetRect().Width();
    CHelpPageLayout::mPort = &mNullPort;
    // The first pass draws into the null port and serves only to learn the page height, which the
    // bitmap needs before anything can be painted.
    Render(width - 2);
    const int height = GetPageHeight();

    mOffScreen.Device().SetFillValue(kPaperFill);
    mOffScreen.Resize(std::max(width - 1, 0), std::min(height, kMaxPageRows));
    mOffScreen.SetOrigin(1, 0);
    CHelpPageLayout::mPort = &mOffScreen;
    // Must use the same width as the measuring pass, or lines would break elsewhere and the page
    // would no longer fit the height just measured.
    Render(width - 2);
    mOffScreen.SetOrigin(0, 0);
    // Back to the null port, so that layout work after this cannot paint over the finished bitmap.
    CHelpPageLayout::mPort = &mNullPort;

    // Rounded up, so a page of two lines and one pixel counts as three and its last row can be
    // reached. The bitmap may be capped below this height; DrawSelf shows plain paper there.
    mScroll.SetCount(height / kLinePixels + (height % kLinePixels != 0 ? 1 : 0));
    // The bar is found by its id among the panes already built. The count is set before the bar is
    // attached and told to update, so it starts with the right proportions; without a bar the pane
    // still scrolls by keys and dial.
    if (auto* bar = dynamic_cast<CHMIPaneScrollBar*>(GetRoot()->FindPane(CLCDPaneScrollBarVwF::kPaneId))) {
        static_cast<CHMIScrollListener*>(bar)->Attach(&mScroll);
        bar->OnScrollChanged();
    }
}

void CHelpPaneHelpBrowser::DrawSelf(CHMIGraphPort& port)
{
    // A delayed redraw still waiting is met by this one, so it is dropped.
    mDelayDraw.Cancel();
    const CHMIRect local = GetLocalBounds();
    port.SetForeColor(kPaperColor);
    port.FrameRect(local);
    const int bandTop = mScroll.GetTop() * kLinePixels;
    const int bandHeight = std::max(local.Height() - 2, 0);
    const int rows = mOffScreen.Device().Height();
    // The rows of the bitmap that fall into view. With 400 rows, a band starting at row 200 and
    // 306 rows of space, 200 are copied and 106 are left for the fill below; a band starting past
    // the end gives 0 instead of a negative height.
    const int copied = std::clamp(rows - bandTop, 0, bandHeight);
    if (copied > 0) {
        // The page holds palette colours only (never the transparent 255): an opaque copy.
        CHMIBlitInfo band;
        band.mData = mOffScreen.Device().GetPixelAddress(0, bandTop);
        band.mRowBytes = mOffScreen.Device().RowBytes();
        band.mWidth = static_cast<int16_t>(mOffScreen.Device().Width());
        band.mHeight = static_cast<int16_t>(copied);
        band.mByteSwap = 1;  // the device keeps its pixels in order
        band.mOpaque = 1;
        // Starts below the top border row. The bitmap is one pixel narrower than the pane, which
        // leaves the right border column alone.
        port.MoveTo(0, 1);
        port.BlitBits8(band);
    }
    // Covers what the bitmap does not reach: the space under a short page, or the whole inside
    // when there is no page. The saver puts the port's colour back afterwards.
    if (copied < bandHeight) {
        CHMIGraphPortStateSaver state(port);
        port.SetForeColor(kPaperColor);
        port.PaintRect(CHMIRect(1, 1 + copied, local.right - 1, local.bottom - 1));
    }
}

bool CHelpPaneHelpBrowser::OnKeyDown(int code)
{
    if (code == kHMIKeyCursorUp) {
        mScroll.ScrollTo(CHMIScrollList::kLineUp, 1);
        return true;
    }
    if (code == kHMIKeyCursorDown) {
        mScroll.ScrollTo(CHMIScrollList::kLineDown, 1);
        return true;
    }
    return false;
}

bool CHelpPaneHelpBrowser::OnValueDial(int steps, int /*flag*/)
{
    if (steps > 0) mScroll.ScrollTo(CHMIScrollList::kLineUp, steps);
    // Converted to double before the sign is turned, since negating the smallest int would
    // overflow. A turn of 0 steps is reported as not handled.
    if (steps < 0) mScroll.ScrollTo(CHMIScrollList::kLineDown, -static_cast<double>(steps));
    return steps != 0;
}

void CHelpPaneHelpBrowser::OnTrackBegin()
{
    sDragTop = mScroll.GetTop();
}

bool CHelpPaneHelpBrowser::OnTrackMove(CHMIPoint point)
{
    // Measured from where the drag began, not from the last move, so slow movements shorter than a
    // line add up instead of being lost in the division. Dragging upwards gives positive lines and
    // moves further down the page.
    const int lines = (gHMIMouse.startLocal.y - point.y) / kLinePixels;
    const int top = std::min(sDragTop + lines, mScroll.GetCount() - mScroll.GetPageSize());
    mScroll.SetTopKeepCurrent(top);
    return true;
}

// ---- the window

void CHelpWindowPopup::OnOpened()
{
    CLCDWindowPopup::OnOpened();
    mReadout.Take();
}

int CHelpWindowPopup::RequestClose()
{
    const CLCDSubDispReadout readout = mReadout;  // the close deletes the window
    const int closed = CLCDWindowPopup::RequestClose();
    // A refused close keeps the readout, as the window is still there.
    if (closed) readout.GiveBack();
    return closed;
}

const CHMIScript& HelpWindowScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CHelpWindowPopup>(HMIPt(-1, -1), HMISz(-1, kHelpWindowHeight), "HELP", nullptr)
            .Add<WindowLED>(kHelpWindowLed)
            .Add<WindowInFront>()
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
                // Has to come before the frame that holds the help pane: the pane looks for the
                // bar while it is being read and would otherwise find none.
                b.Add<CLCDPaneScrollBarVwF>(HMIPt(664, 8), HMISz(CLCDPaneScrollBarVwF::kWidth, 312));
                b.Add<CLCDPaneFrameBlueSi2>(HMIPt(39, 8), HMISz(624, 312), nullptr).Children([](CHMIScriptBuilder& f) {
                    // The two extra pixels are taken off again in ReadRest, so the text is laid
                    // out at exactly kHelpTextWidth.
                    f.Add<CHelpPaneHelpBrowser>(HMIPt(3, 3), HMISz(kHelpTextWidth + 2, 308));
                });
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

CHMIUniWinHelpBrowser::CHMIUniWinHelpBrowser() : CHMIUniWindow(&HelpWindowScript()) {}

bool CHMIUniWinHelpBrowser::OpenOn(std::unique_ptr<CDataStream> page)
{
    // The page is parked here only while Open builds the pane, which fetches it through TakePage.
    // The reset afterwards drops a page nobody took, for instance when opening failed.
    mPage = std::move(page);
    const bool opened = Open(nullptr, 0);
    mPage.reset();
    return opened;
}

void CreateHelpWindow()
{
    // A repeated call keeps the existing window, and with it a page that may be open.
    if (!gHelpWindow) gHelpWindow = std::make_unique<CHMIUniWinHelpBrowser>();
}

void DestroyHelpWindow()
{
    gHelpWindow.reset();
}

CHMIUniWinHelpBrowser* GetHelpWindow()
{
    return gHelpWindow.get();
}

// ---- pages

const char* HelpPageName(int screenKey)
{
    for (const SHelpPage& page : kHelpPages)
        if (page.screenKey == screenKey) return page.name;
    return nullptr;
}

const char* HelpPageOfPopup(const char* title)
{
    if (!title) return nullptr;
    for (const SPopupHelpPage& page : kPopupHelpPages)
        if (std::strcmp(page.title, title) == 0) return page.name;
    return nullptr;
}

const char* HelpPageShown()
{
    CLCDWindowGroup* group = GetLCDWindowGroup();
    if (!group) return nullptr;
    // Front to back: the group keeps its windows in the order of their ids.
    for (CHMIWindow* window : group->GetWindows()) {
        // Ids below kWinIdScreen are popups. One without a page is passed over for the window
        // behind it, so an unlisted popup over the DCA screen gives "groups.html". The screen ends
        // the search even when it has no page.
        if (window->GetWindowId() < kWinIdScreen) {
            if (const char* name = HelpPageOfPopup(window->GetTitle())) return name;
        } else if (window->GetWindowId() == kWinIdScreen) {
            auto* screen = dynamic_cast<CLCDScreen*>(window);
            return screen ? HelpPageName(screen->mScreenKey) : nullptr;
        }
    }
    return nullptr;
}

std::vector<uint8_t> ReadHelpPage(const std::string& folder, const char* name)
{
    std::vector<uint8_t> page;
    std::string why;
    // No name goes straight to the index page without a report; a named page that cannot be read
    // is reported first. An empty result means that the index failed too, or that the file read
    // was empty.
    if (name) {
        const std::string path = folder + "/" + name;
        if (ReadPageFile(path, page, why)) return page;
        ReportResourceFault("help page", path, why, "the index page shows instead");
    }
    const std::string index = folder + "/" + kIndexPage;
    if (ReadPageFile(index, page, why)) return page;
    ReportResourceFault("help page", index, why, "the HELP window shows an empty page");
    return {};
}

std::string HelpPageFolder()
{
    return os::ResourceDir() + "/help";
}

bool OpenHelpWindowFrom(const std::string& folder)
{
    if (!gHelpWindow || IsUIConsoleLocked()) return false;
    // If the window was open, this request closes it, so true means that the request was carried
    // out, not that help is showing.
    if (gHelpWindow->Close()) return true;
    std::vector<uint8_t> page = ReadHelpPage(folder, HelpPageShown());
    // An empty page goes in as a null stream, because a table stream must not be made over zero
    // bytes.
    return gHelpWindow->OpenOn(page.empty() ? nullptr : std::make_unique<CHelpPageStream>(std::move(page)));
}

bool OpenHelpWindow()
{
    return OpenHelpWindowFrom(HelpPageFolder());
}
