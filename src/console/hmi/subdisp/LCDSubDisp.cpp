/*
 * Renders a small status area as a set of off-screen layers, of which one is visible at a time. A
 * layer asks to be seen through its mode; any change of mode makes the manager pick the first
 * asking layer again, and the manager's periodic tick hands that layer's changed rectangle to the
 * listeners. The drawers at the end paint a title and a value onto the parameter layer, then show
 * it, which restarts its timeout. All of this hangs on one global manager: the entry points do
 * nothing until it is created, and listeners must be constructed after it to be linked.
 */
#include "console/hmi/subdisp/LCDSubDisp.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "console/runtime/DataStream.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "console/hmi/subdisp/TransportCtrl.h"
#include "host/core/RefRegistry.h"
#include "console/params/id/PrmNames.h"

namespace {

constexpr int kBack = 32;
constexpr int kFore = 34;
constexpr int kTitleFore = 35;
constexpr CHMIRect kWhole(0, 0, kSubDispWidth, kSubDispHeight);

CLCDSubDispManager* gManager = nullptr;

// The manager's own layers are constructed before gManager is assigned, hence the null test.
void Reselect()
{
    if (gManager) gManager->SelectLayer();
}

// Font, colours 35 on 32, the whole layer cleared.
void BeginParamText(CHMIGraphPort& port)
{
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(kTitleFore);
    port.SetBackColor(kBack);
    port.FillRect(kWhole);
}

}  // namespace

// ---------------------------------------------------------------------------

CLCDSubDispLayer::CLCDSubDispLayer() : CHMIOffScreen8(kSubDispWidth, kSubDispHeight)
{
    SetDefaultColors(kFore, kBack);
    SetForeColor(kFore);
    SetBackColor(kBack);
    ClearLayer();
}

void CLCDSubDispLayer::ClearLayer()
{
    SetBackColor(kBack);
    FillRect(kWhole);
}

void CLCDSubDispLayer::Show()
{
    // Already shown: the selection cannot change, so new pixels reach the listeners through the
    // dirty rectangle alone.
    if (mMode == 1) return;
    mMode = 1;
    Reselect();
}

// The mode is kept in one byte, so callers must stay within 0 to 255.
void CLCDSubDispLayer::SetMode(int mode)
{
    if (mMode == mode) return;
    mMode = static_cast<uint8_t>(mode);
    Reselect();
}

CLCDSubDispLayerPRM::CLCDSubDispLayerPRM() : CHMIPeriodical(false) {}

void CLCDSubDispLayerPRM::Show()
{
    // The count lets a readout notice that something else was shown after it was taken.
    ++mShows;
    mRunOut = false;
    // Every Show extends the time.
    Register(true);
    // Restarting moves the end: shows at 0 and 1500 ms hide the layer at about 3500 ms.
    SetPeriodAndRestart(2000);
    CLCDSubDispLayer::Show();
}

void CLCDSubDispLayerPRM::OnPeriodical()
{
    // One shot: without this the timeout would keep firing after the layer is hidden. mRunOut is
    // worked out before SetMode(0), which clears the mode it looks at.
    Unregister();
    mRunOut = mMode != 0;  // not when a control hid it before
    SetMode(0);
}

void CLCDSubDispReadout::Take()
{
    // Forget the earlier readout first, so that a take from a hidden layer leaves GiveBack with
    // nothing to restore.
    mTaken = false;
    mPixels.clear();
    if (!gManager) return;
    const CLCDSubDispLayerPRM& layer = gManager->GetPrmLayer();
    if (layer.GetMode() == 0) return;
    mTaken = true;
    mShows = layer.GetShowCount();
    // Copied row by row through the row address, 143 x 31 = 4433 bytes, so the device's row length
    // need not equal the width.
    for (int y = 0; y < kSubDispHeight; ++y) {
        const uint8_t* row = layer.Device().GetPixelAddress(0, y);
        mPixels.insert(mPixels.end(), row, row + kSubDispWidth);
    }
}

void CLCDSubDispReadout::GiveBack() const
{
    if (!mTaken || !gManager) return;
    CLCDSubDispLayerPRM& layer = gManager->GetPrmLayer();
    // Taken at count 5, the readout comes back if the count is still 5 and the time ran out; one
    // more show makes it 6 and drops the readout.
    if (layer.GetShowCount() != mShows || !layer.HasRunOut()) return;
    for (int y = 0; y < kSubDispHeight; ++y)
        std::memcpy(layer.Device().GetPixelAddress(0, y), &mPixels[static_cast<size_t>(y) * kSubDispWidth],
                    kSubDispWidth);
    // The memcpy goes past the port's drawing calls, so the changed area is reported by hand. Show
    // then raises the count, and a second GiveBack of the same readout does nothing.
    layer.Device().AddDirty(0, 0, kSubDispWidth - 1, kSubDispHeight - 1);
    layer.Show();
}

CLCDSubDispLayerOSC::CLCDSubDispLayerOSC() = default;

// The id is tested before the value, so a listener that is not bound yet keeps the layer hidden.
void CLCDSubDispLayerOSC::Evaluate() { SetMode(GetPrmId() != kNoPrmId && GetValue() != 0 ? 1 : 0); }

void CLCDSubDispLayerOSC::OnChange() { Evaluate(); }

// ---- recorder layers

CLCDSubDispLayerREC::CLCDSubDispLayerREC() : CHMIPeriodical(true)
{
    // The timer has its period but stands still until Show starts it.
    SetPeriod(100);
    CHMIPeriodical::Stop();
    SetFont(&gLCDTextFont14pl);
}

constinit Hook<TransportLookup> gTransportLookup;

CTransportCtrl* CLCDSubDispLayerREC::GetTransport() { return gTransportLookup ? gTransportLookup(kUITransportKind) : nullptr; }

void CLCDSubDispLayerREC::Show()
{
    // A running timer is left alone, so frequent shows do not postpone its ticks; the display time
    // is extended through mHold instead.
    if (!CHMIPeriodical::IsRunning()) SetPeriodAndRestart(100);
    CLCDSubDispLayer::Show();
}

// Counts the text's hold down, one per 100 ms tick. When it is 0, the layer hides unless a state
// icon is set; with an icon the timer keeps running, so the layer goes on the first tick after
// both the hold has ended and Clear has reset the flag.
void CLCDSubDispLayerREC::OnPeriodical()
{
    if (mHold > 0) {
        --mHold;
        return;
    }
    if (mStateFlag == 0) {
        CHMIPeriodical::Stop();
        SetMode(0);
    }
}

// Wipes icon and text but does not hide the layer; OnPeriodical does that once the hold is over.
void CLCDSubDispLayerREC::Clear()
{
    mStateFlag = 0;
    SetBackColor(kBack);
    FillRect(4, 3, 143, 28);
}

// A negative state refreshes the text and leaves the flag alone. The icon is drawn without erasing
// an earlier one, so a change of icon needs Clear first, as OnRecorderChanged does.
void CLCDSubDispLayerREC::SetState(int state)
{
    if (state >= 0) mStateFlag = 1;
    RefreshText();
    SetBackColor(kBack);
    if (state == 0) {
        // A triangle pointing right, 7 x 13: row r has min(r, 12 - r) + 1 pixels.
        SetForeColor(kFore);
        // Rows 0 and 12 end at x 5, row 6 at x 11, which is the tip.
        for (int r = 0; r < 13; ++r) DrawHLine(5, 10 + r, 5 + (r < 12 - r ? r : 12 - r));
    } else if (state == 1) {
        // A disc of 8 x 8.
        static constexpr uint8_t kRows[8] = {0x3C, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C};
        SetForeColor(20);
        // The top bit of a row byte is the leftmost pixel.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (kRows[r] & (0x80 >> c)) DrawPoint(4 + c, 13 + r);
    }
    Show();
}

// Virtual GetTransport decides whose title is shown. With no transport or no title the text
// becomes empty, which is still drawn and so erases the old one.
void CLCDSubDispLayerREC::RefreshText()
{
    char text[16] = {};
    CTransportCtrl* t = GetTransport();
    if (!t || !t->GetTitle(text, sizeof text)) text[0] = 0;
    SetText(text);
}

void CLCDSubDispLayerREC::SetText(const char* text)
{
    // Null counts as empty, and longer text is cut to 16 characters.
    std::snprintf(mText, sizeof mText, "%s", text ? text : "");
    DrawText();
}

void CLCDSubDispLayerREC::DrawText()
{
    SetBackColor(kBack);
    // Starts at x 19, right of the icon, so new text leaves the icon standing.
    FillRect(19, 3, 143, 15);
    MoveTo(19, 3);
    SetForeColor(kTitleFore);
    SetFont(&gLCDTextFont14pl);
    DrawString(mText);
    // 40 ticks of 100 ms; a new text starts the hold again.
    mHold = 40;
    Show();
}

CLCDSubDispLayerRECExt::CLCDSubDispLayerRECExt() : CPrmListenerSys(static_cast<CPrmDrawTarget*>(nullptr)) {}

CTransportCtrl* CLCDSubDispLayerRECExt::GetTransport()
{
    // The listener's cached value is the kind to look up, so an unbound listener has no transport.
    return GetPrmId() == kNoPrmId || !gTransportLookup ? nullptr : gTransportLookup(GetCachedValue());
}

// Unlike the oscillator layer's Evaluate, this binds the listener and does not set the mode.
void CLCDSubDispLayerRECExt::Evaluate() { InitPrm(SysPrmId(kSysPrmRecCtrlKind)); }

void CLCDSubDispLayerRECExt::OnRecorderChanged()
{
    // Clearing first removes the old icon and flag. A stopped transport then sets neither, and the
    // layer can hide.
    Clear();
    CTransportCtrl* t = gTransportLookup ? gTransportLookup(GetCachedValue()) : nullptr;
    if (!t) return;
    const int state = t->GetState();
    // Maps transport states to icons: pause and play give the triangle, both record states the
    // disc. State 4, for example, becomes SetState(1).
    if (state == 1 || state == 2)
        SetState(0);
    else if (state == 3 || state == 4)
        SetState(1);
}

void InitRecLayers()
{
    if (gManager) gManager->GetRecExtLayer().Evaluate();
}

CLCDSubDispListener::CLCDSubDispListener()
{
    if (gManager) gManager->GetListeners().AddTail(this);
}

CLCDSubDispListener::~CLCDSubDispListener()
{
    // After DestroyLCDSubDisp the pointer is null, so a listener that outlives the manager leaves
    // the freed list alone.
    if (gManager) gManager->GetListeners().Remove(this);
}

// ---------------------------------------------------------------------------

CLCDSubDispManager::CLCDSubDispManager()
    : mLayers{&mPrm, &mUbChEd, &mMute, &mOsc, &mRec, &mRecExt, &mBTMode}, mCurrent(&mDefault)
{
    SetPeriod(40);
}

CLCDSubDispManager::~CLCDSubDispManager()
{
    while (CLCDSubDispListener* l = mListeners.GetTop()) mListeners.Remove(l);
}

// The order of mLayers is the priority and must match the SubDispLayer enum, since GetLayer
// indexes the same array. With the parameter and oscillator layers both asking, the parameter
// layer wins, and the oscillator layer returns when it times out. mDefault is outside the array
// and is the fallback.
void CLCDSubDispManager::SelectLayer()
{
    CLCDSubDispLayer* next = &mDefault;
    for (CLCDSubDispLayer* l : mLayers) {
        if (l->GetMode() != 0) {
            next = l;
            break;
        }
    }
    if (next == mCurrent) return;
    mCurrent = next;
    // The listeners last received pixels of another layer, so the whole area counts as changed.
    mCurrent->Device().AddDirty(0, 0, kSubDispWidth - 1, kSubDispHeight - 1);
}

void CLCDSubDispManager::RedrawCurrent() { mCurrent->Device().AddDirty(0, 0, kSubDispWidth - 1, kSubDispHeight - 1); }

void CLCDSubDispManager::OnPeriodical()
{
    CHMIRect dirty;
    if (!mCurrent->Device().TakeDirty(dirty)) return;
    // Held by reference, so all listeners get the same layer even if one of them causes a new
    // selection.
    CLCDSubDispLayer& layer = *mCurrent;
    for (CLCDSubDispListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnLayerUpdate(layer, dirty);
}

void CreateLCDSubDisp()
{
    if (!gManager) gManager = new CLCDSubDispManager;
}

void DestroyLCDSubDisp()
{
    delete gManager;
    // Cleared after the delete, so the pointer is still set while the manager's destructor runs.
    gManager = nullptr;
}

CLCDSubDispManager* GetLCDSubDispManager() { return gManager; }

// Draws the text ahead of time without showing it; the layer appears when its mode is set.
void DrawMuteLayer()
{
    if (!gManager) return;
    CLCDSubDispLayer& l = *gManager->GetLayer(kSubDispMUTE);
    SetLCDTextStyle(l);
    l.MoveTo(9, 2);
    l.DrawString("ALL OUTPUTS ARE");
    l.MoveTo(49, 17);
    l.DrawString("MUTED");
}

void InitOscLayer()
{
    if (!gManager) return;
    CLCDSubDispLayerOSC& l = gManager->GetOscLayer();
    SetLCDTextStyle(l);
    l.MoveTo(19, 10);
    l.DrawString("OSCILLATOR ON");
    l.InitPrm(ScenePrmId::Make(kPrmBlockOsc, 0, 0, 0));
    // Sets the mode from the value at start, instead of waiting for the first change.
    l.Evaluate();
}

// ---------------------------------------------------------------------------

CLCDSubDispPrmDraw::CLCDSubDispPrmDraw(const char* name, const char* suffix, CUIValueFormatter* formatter)
    : mName(name), mSuffix(suffix), mFormatter(formatter)
{
}

void CLCDSubDispPrmDraw::ReadStream(CDataStream& stream)
{
    uint32_t name = 0, formatter = 0;
    // Both references are read before either is stored, so a short stream leaves name and
    // formatter as they were.
    if (stream.Read(&name, 4) != 4 || stream.Read(&formatter, 4) != 4) return;
    mName = RefRegistry::Resolve<const char>(name);
    mFormatter = RefRegistry::Resolve<CUIValueFormatter>(formatter);
}

// Draws the title from the left on the first line and the value right-aligned to x 139 on the
// second. Both steps are virtual, so derived drawers change the content and keep the layout. The
// colours are set again between them because the title uses its own.
void CLCDSubDispPrmDraw::Show(int value)
{
    if (!gManager) return;
    CLCDSubDispLayerPRM& port = gManager->GetPrmLayer();
    BeginParamText(port);
    port.MoveTo(3, 3);
    DrawTitle(port);
    port.SetForeColor(kFore);
    port.SetBackColor(kBack);
    port.MoveTo(139, 18);
    DrawValue(port, value);
    port.Show();
}

void CLCDSubDispPrmDraw::DrawTitle(CHMIGraphPort& port)
{
    if (mName) port.DrawString(mName);
    if (mSuffix) {
        port.DrawString(" ");
        port.DrawString(mSuffix);
    }
}

void CLCDSubDispPrmDraw::DrawValue(CHMIGraphPort& port, int value)
{
    // Formatted values have room for 15 characters.
    char text[16] = {};
    if (mFormatter)
        mFormatter->Format(value, text, sizeof text);
    else
        std::snprintf(text, sizeof text, "%d", value);
    port.DrawStringRight(text);
}

CLCDSubDispDrawSelCh::CLCDSubDispDrawSelCh(CTargetChServer* server) : mServer(server) {}

void CLCDSubDispDrawSelCh::DrawTitle(CHMIGraphPort& port)
{
    // Looked up at each draw, so a drawer without a server of its own follows the selected
    // channel.
    CTargetChServer* server = mServer ? mServer : gSelTargetCh;
    if (server) {
        server->DrawLongName(port);
        port.DrawString(" ");
    }
    CLCDSubDispPrmDraw::DrawTitle(port);
}

namespace {
// The suffix reference that follows name and formatter.
void ReadSuffix(CDataStream& stream, const char*& suffix)
{
    uint32_t ref = 0;
    if (stream.Read(&ref, 4) == 4) suffix = RefRegistry::Resolve<const char>(ref);
}
}  // namespace

void CLCDSubDispPrmDraw2S::ReadStream(CDataStream& stream)
{
    // The base call consumes the first two references, which leaves the stream at the suffix.
    CLCDSubDispPrmDraw::ReadStream(stream);
    ReadSuffix(stream, mSuffix);
}

void CLCDSubDispDrawSelCh2S::ReadStream(CDataStream& stream)
{
    CLCDSubDispPrmDraw::ReadStream(stream);
    ReadSuffix(stream, mSuffix);
}

namespace {
// The switches' OFF/ON text (a constant object without state).
constinit CUIValueFormatterOffOn gSwitchFormatter;
}  // namespace

CLCDSubDispDrawSelChSW::CLCDSubDispDrawSelChSW(CTargetChServer* server, int featureMask)
    : CLCDSubDispDrawSelCh(server), mFeatureMask(featureMask)
{
    // The name stays null until someone sets it, and Toggle shows nothing without one.
    mSuffix = "SW";
    mFormatter = &gSwitchFormatter;
}

// Any shared bit between section mask and feature mask is enough; a mask of 0, or no server, skips
// that test. Any non-zero value turns to 0, and 0 to 1. The value is read back because the store
// may not accept it, and *value is written on success alone.
bool CLCDSubDispDrawSelChSW::Toggle(const SPrmRef& ref, int* value)
{
    CTargetChServer* server = mServer ? mServer : gSelTargetCh;
    if (mFeatureMask && server && !(server->GetSectionMask() & mFeatureMask)) return false;
    if (!ref.IsValid()) return false;
    CPrmRW* store = gCurSceneRW;
    if (!store) return false;
    const int next = ref.Get(store) == 0 ? 1 : 0;
    ref.Set(store, next);
    if (ref.Get(store) != next) return false;
    if (mName) Show(next);
    if (value) *value = next;
    return true;
}

// Puts the suffix on the second line, where the value would be, centred on x 69: a width of 60
// starts at x 39.
void CLCDSubDispDrawTbAlert::DrawTitle(CHMIGraphPort& port)
{
    if (mName) port.DrawString(mName);
    if (!mSuffix) return;
    const CHMITextFont* font = port.GetFont();
    const int width = port.GetStringFieldWidth(mSuffix, static_cast<int>(std::strlen(mSuffix))) +
                      (font ? font->GetCenterGap() : 0);
    port.MoveTo(69 - width / 2, 18);
    port.DrawString(mSuffix);
}

CLCDSubDispDrawLocked& GetSubDispDrawDenied()
{
    // DrawValue is empty for this type, so the value passed to Show has no effect.
    static CLCDSubDispDrawLocked drawer("OPERATION DENIED", nullptr, nullptr);
    return drawer;
}

CLCDSubDispDrawTbAlert& GetSubDispDrawTbAlert()
{
    static CLCDSubDispDrawTbAlert drawer("OPERATION DENIED", "(TALKBACK MIC)", nullptr);
    return drawer;
}

void CLCDSubDispDrawVeskError::ShowError(int unit, int form)
{
    // Both units show the same text; the console's test mode shows nothing.
    if (IsTestMode() || unit < 0 || unit > 1) return;
    DrawError(form);
}

void CLCDSubDispDrawVeskError::DrawError(int form)
{
    if (!gManager) return;
    CLCDSubDispLayerPRM& port = gManager->GetPrmLayer();
    BeginParamText(port);
    port.MoveTo(3, 3);
    port.DrawString("Vesk");
    port.DrawString(" Error");
    port.MoveTo(139, 18);
    // Any form other than 0 gets the longer text.
    port.DrawStringRight(form == 0 ? "Packet." : "Packet. (I/O unit Rx)");
    port.Show();
}

void DrawSubDispSelText(CLCDSubDispLayer& layer, const char* text)
{
    BeginParamText(layer);
    const int sel = layer.GetStringFieldWidth("[SEL]:", 6);
    const int width = text ? layer.GetStringFieldWidth(text, static_cast<int>(std::strlen(text))) : 0;
    // Label and text are centred as one line: widths of 40 and 51 give (143 - 40 - 51) / 2 = 26.
    // Null text centres the label alone.
    layer.MoveTo((kSubDispWidth - sel - width) / 2, 10);
    layer.DrawString("[SEL]:");
    if (text) layer.DrawString(text);
    layer.Show();
}
