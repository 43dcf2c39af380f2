#include "console/screens/help/HelpWindow.h"

#include <algorithm>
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

int sDragTop = 0;

namespace {

std::unique_ptr<CHMIUniWinHelpBrowser> gHelpWindow;

constexpr uint32_t kPaperFill = 0x0F0F0F0Fu;  // colour 15 in every byte

// A table stream over bytes it owns (never empty: a table of length 0 has no end).
struct SPageBytes {
    std::vector<uint8_t> bytes;
};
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
};
constexpr const char* kIndexPage = "index.html";

// The whole file when it is a regular file of at most kMaxHelpPageBytes.
bool ReadPageFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes(kMaxHelpPageBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return false;
    const auto count = static_cast<size_t>(in.gcount());
    if (count > kMaxHelpPageBytes) return false;
    bytes.resize(count);
    out = std::move(bytes);
    return true;
}

int ScreenKeyShown()
{
    CLCDWindowGroup* group = GetLCDWindowGroup();
    auto* screen = group ? dynamic_cast<CLCDScreen*>(group->FindWindow(kWinIdScreen)) : nullptr;
    return screen ? screen->mScreenKey : -1;
}

}  // namespace

// ---- the pane

CHelpPaneHelpBrowser::CHelpPaneHelpBrowser(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent),
      CHMIKeyHandler(parent ? parent->GetRootWindow() : nullptr),
      CHMIValueDialHandler(parent ? parent->GetRootWindow() : nullptr),
      CHMIMouseTracker(this),
      mScroll(this),
      mDelayDraw(this, CLCDCrsScrollDTree::kRedrawDelayMs),
      mOffScreen(0, 0)
{
    mScroll.SetPageSize((GetRect().Height() - 2) / kLinePixels);
    CHelpPageLayout::mPort = &mNullPort;
}

void CHelpPaneHelpBrowser::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    const int width = GetRect().Width();
    CHelpPageLayout::mPort = &mNullPort;
    Render(width - 2);
    const int height = GetPageHeight();

    mOffScreen.Device().SetFillValue(kPaperFill);
    mOffScreen.Resize(std::max(width - 1, 0), std::min(height, kMaxPageRows));
    mOffScreen.SetOrigin(1, 0);
    CHelpPageLayout::mPort = &mOffScreen;
    Render(width - 2);
    mOffScreen.SetOrigin(0, 0);
    CHelpPageLayout::mPort = &mNullPort;

    mScroll.SetCount(height / kLinePixels + (height % kLinePixels != 0 ? 1 : 0));
    if (auto* bar = dynamic_cast<CHMIPaneScrollBar*>(GetRoot()->FindPane(CLCDPaneScrollBarVwF::kPaneId))) {
        static_cast<CHMIScrollListener*>(bar)->Attach(&mScroll);
        bar->OnScrollChanged();
    }
}

void CHelpPaneHelpBrowser::DrawSelf(CHMIGraphPort& port)
{
    mDelayDraw.Cancel();
    const CHMIRect local = GetLocalBounds();
    port.SetForeColor(kPaperColor);
    port.FrameRect(local);
    const int bandTop = mScroll.GetTop() * kLinePixels;
    const int bandHeight = std::max(local.Height() - 2, 0);
    const int rows = mOffScreen.Device().Height();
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
        port.MoveTo(0, 1);
        port.BlitBits8(band);
    }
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
    if (steps < 0) mScroll.ScrollTo(CHMIScrollList::kLineDown, -static_cast<double>(steps));
    return steps != 0;
}

void CHelpPaneHelpBrowser::OnTrackBegin()
{
    sDragTop = mScroll.GetTop();
}

bool CHelpPaneHelpBrowser::OnTrackMove(CHMIPoint point)
{
    const int lines = (gHMIMouse.startLocal.y - point.y) / kLinePixels;
    const int top = std::min(sDragTop + lines, mScroll.GetCount() - mScroll.GetPageSize());
    mScroll.SetTopKeepCurrent(top);
    return true;
}

// ---- the window

const CHMIScript& HelpWindowScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, kHelpWindowHeight), "HELP", nullptr)
            .Add<WindowLED>(kHelpWindowLed)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
                b.Add<CLCDPaneScrollBarVwF>(HMIPt(664, 8), HMISz(CLCDPaneScrollBarVwF::kWidth, 312));
                b.Add<CLCDPaneFrameBlueSi2>(HMIPt(39, 8), HMISz(624, 312), nullptr).Children([](CHMIScriptBuilder& f) {
                    f.Add<CHelpPaneHelpBrowser>(HMIPt(3, 3), HMISz(kHelpTextWidth + 2, 308));
                });
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

CHMIUniWinHelpBrowser::CHMIUniWinHelpBrowser() : CHMIUniWindow(&HelpWindowScript()) {}

void CreateHelpWindow()
{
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

std::vector<uint8_t> ReadHelpPage(const std::string& folder, const char* name)
{
    std::vector<uint8_t> page;
    if (name && ReadPageFile(folder + "/" + name, page)) return page;
    if (ReadPageFile(folder + "/" + kIndexPage, page)) return page;
    return {};
}

std::string HelpPageFolder()
{
    return std::string(YUBO_RESOURCE_DIR) + "/help";
}

bool OpenHelpWindowFrom(const std::string& folder)
{
    if (!gHelpWindow || IsUIConsoleLocked()) return false;
    if (gHelpWindow->Close()) return true;
    std::vector<uint8_t> page = ReadHelpPage(folder, HelpPageName(ScreenKeyShown()));
    delete sHTMLPendingStream;
    sHTMLPendingStream = page.empty() ? nullptr : new CHelpPageStream(std::move(page));
    const bool opened = gHelpWindow->Open(nullptr, 0);
    // A window that did not open leaves its page behind.
    delete sHTMLPendingStream;
    sHTMLPendingStream = nullptr;
    return opened;
}

bool OpenHelpWindow()
{
    return OpenHelpWindowFrom(HelpPageFolder());
}
