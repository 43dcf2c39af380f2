/*
 * Keeps a current page for each effect unit and turns the pair (algorithm, page) into panes and
 * function keys. A page key ends in SelectPage, which checks the page against the target unit's
 * algorithm, stores it and tells the listeners. The page block then packs algorithm and page into
 * its state word and rebuilds if that word differs, while the keys ask for a new bar. Blocks and
 * keys listen to the algorithm parameter of one unit, so they must bind again when the target
 * changes.
 */
#include "console/screens/fx/FxEditPages.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/kit/library/FxLibPopup.h"
#include "console/kit/panes/TempoPopup.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/rack/FxRackPanes.h"

namespace {

// F6 is TEMPO where the algorithm record says so; the mode keys of "Dimmo"
// write its mode parameter.
constexpr int kFxEditTempoKey = 5;
constexpr int kFxEditLibraryKey = 6;
constexpr int kFxDimmoModePrm = 2;
constexpr int kFxDimmoModeSub = 1;
// Mode key k writes 5 + k: F1 gives 5, F2 gives 6.
constexpr int kFxDimmoFirstMode = 5;
// The page-key underline: under F1-F7 (x 9 to 555), on the row above the keys.
constexpr int kFxEditUnderlineLeft = 9;

bool FxEditHasTempoKey(int algorithm)
{
    const SFxAlgoRecord* row = GetFxAlgoRecord(algorithm);
    return row && row->tempoKey;
}

// The page keys of the generic grid: the page before and the page after.
constexpr int kFxEditGridPrevKey = 0;
constexpr int kFxEditGridNextKey = 1;

int FxEditModeKeys(int algorithm)
{
    const SFxAlgoRecord* row = GetFxAlgoRecord(algorithm);
    return row ? row->modeKeys : 0;
}

int FxEditTargetUnit() { return GetTargetFxServer().GetUnit(); }

// The state word of (algorithm, page) and back.
int32_t FxEditState(int algorithm, int page)
{
    // The casts to unsigned keep the shift defined for a negative algorithm, and the mask keeps
    // the page out of the upper half. Algorithm 3, page 2 gives 0x00030002.
    return static_cast<int32_t>(static_cast<uint32_t>(algorithm) << 16 | static_cast<uint32_t>(page & 0xFFFF));
}
// Going through int16_t brings the sign back: an algorithm of -1 is packed as 0xFFFF and read as
// -1 again.
int FxEditStateAlgorithm(int32_t state) { return static_cast<int16_t>(static_cast<uint32_t>(state) >> 16); }
int FxEditStatePage(int32_t state) { return static_cast<int>(static_cast<uint32_t>(state) & 0xFFFF); }

void DrawFxEditHeader(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    CHMIDrawScript::RunScript(gHMIDrawScript, port, FxRowBackground());
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(0);
    port.FillRect(0, 90, 702, 91);
}

}  // namespace

// ---- page server

void CUIEditFxPageServer::NotifyPageChanged()
{
    // The next listener comes from the list, not from l, which may have left during its own call.
    for (CUIEditFxPageListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnPageChanged();
}

// False means nothing was stored: no valid target unit, the page already current, or a page the
// algorithm lacks. The grid keys lean on the last check, since PREV on page 0 asks for -1.
bool CUIEditFxPageServer::SelectPage(int page, bool quiet)
{
    const int unit = FxEditTargetUnit();
    if (unit < 0 || unit >= kFxUnitCount || page == mPages[unit]) return false;
    if (!IsFxEditPage(GetFxAlgorithm(unit), page)) return false;
    mPages[unit] = static_cast<uint8_t>(page);
    if (!quiet) NotifyPageChanged();
    return true;
}

int CUIEditFxPageServer::GetPage(int unit) const { return unit >= 0 && unit < kFxUnitCount ? mPages[unit] : 0; }

CUIEditFxPageServer& FxEditPageServer()
{
    static CUIEditFxPageServer server;
    return server;
}

CUIEditFxPageListener::CUIEditFxPageListener() : mPageServer(&FxEditPageServer())
{
    mPageServer->GetListeners().AddTail(this);
}

CUIEditFxPageListener::~CUIEditFxPageListener() { mPageServer->GetListeners().Remove(this); }

// ---- page table

constinit Hook<FxPageScriptLookup> gFxPageScripts{&FxEditBuiltInPageScript};

// The range check comes before the hook, so a lookup is asked only for pages 0 to kFxEditPageCount
// - 1. An empty hook gives null, which leaves the algorithm to the grid.
const CHMIScript* GetFxPageScript(int algorithm, int page)
{
    if (page < 0 || page >= kFxEditPageCount || !gFxPageScripts) return nullptr;
    return gFxPageScripts(algorithm, page);
}

// Page 1 is required for every k, so an algorithm with page 0 alone has no page keys, not even F1.
bool IsFxPageKey(int algorithm, int k) { return GetFxPageScript(algorithm, 1) && GetFxPageScript(algorithm, k); }

int FxEditGridPageCount(int algorithm)
{
    if (GetFxPageScript(algorithm, 0)) return 0;
    // Rounds up: 12 parameters fill 1 page, 13 take 2, and 0 give no page at all.
    return (GetFxAlgoPrmCount(algorithm) + kFxEditGridCells - 1) / kFxEditGridCells;
}

bool IsFxEditPage(int algorithm, int page)
{
    return GetFxPageScript(algorithm, page) || (page >= 0 && page < FxEditGridPageCount(algorithm));
}

// ---- outer block

CLCDPanePrmBlkEditFx::CLCDPanePrmBlkEditFx(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), mChildren(FxEditParamBlockScript())
{
    InitPrm(CTargetFxListener::GetServer()->GetPrmId(kUnitPrmAlgorithm, 0));
    mAlgorithm = CPrmListener::GetValue();
}

// The children go before the script they were built from.
CLCDPanePrmBlkEditFx::~CLCDPanePrmBlkEditFx() { DestroyChildren(); }

void CLCDPanePrmBlkEditFx::DrawSelf(CHMIGraphPort& port)
{
    CLCDPanePrmBlk::DrawSelf(port);
    const int unit = FxEditTargetUnit();
    DrawFxEditPageUnderline(this, port, mAlgorithm, FxEditPageServer().GetPage(unit));
}

const CHMIScript* CLCDPanePrmBlkEditFx::GetChildScript() const
{
    return mState == 1 ? &mChildren : nullptr;
}

void CLCDPanePrmBlkEditFx::OnTargetFxChanged()
{
    InitPrm(CTargetFxListener::GetServer()->GetPrmId(kUnitPrmAlgorithm, 0));
    // The cached value must follow the new unit at once. With the old unit's algorithm left here,
    // the next OnChange could see a difference and throw the new unit back to page 0.
    mAlgorithm = CPrmListener::GetValue();
    UpdateBlock();
}

void CLCDPanePrmBlkEditFx::OnChange()
{
    const int algorithm = CPrmListener::GetValue();
    if (algorithm != mAlgorithm) {
        mAlgorithm = algorithm;
        FxEditPageServer().SelectPage(0, true);
    }
    UpdateBlock();
}

// ---- page block

CLCDPanePrmBlkEditFxPrms::CLCDPanePrmBlkEditFxPrms(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent)
{
    InitPrm(CTargetFxListener::GetServer()->GetPrmId(kUnitPrmAlgorithm, 0));
}

// The children go before the grid script they were built from.
CLCDPanePrmBlkEditFxPrms::~CLCDPanePrmBlkEditFxPrms() { DestroyChildren(); }

void CLCDPanePrmBlkEditFxPrms::DrawSelf(CHMIGraphPort& port)
{
    CLCDPanePrmBlk::DrawSelf(port);
    DrawFxEditPageUnderline(this, port, FxEditStateAlgorithm(mState), FxEditStatePage(mState));
}

const CHMIScript* CLCDPanePrmBlkEditFxPrms::GetChildScript() const
{
    if (const CHMIScript* script = GetFxPageScript(FxEditStateAlgorithm(mState), FxEditStatePage(mState)))
        return script;
    return &mGrid;
}

void CLCDPanePrmBlkEditFxPrms::BuildChildren()
{
    ++mBuilds;
    const int algorithm = FxEditStateAlgorithm(mState);
    const int page = FxEditStatePage(mState);
    // The grid must be ready before the base class builds, because GetChildScript hands out the
    // address of mGrid. A page with a script of its own leaves mGrid untouched.
    if (!GetFxPageScript(algorithm, page)) mGrid = BuildFxEditGridScript(algorithm, page);
    CLCDPanePrmBlk::BuildChildren();
}

// Const for the pane only: when the algorithm lacks the unit's stored page, the call tries to move
// the unit to page 0. That is done quietly, since a notification would come back through
// OnPageChanged and UpdateBlock into this method. GetPage is asked again afterwards, so the state
// carries the page that is really stored.
int CLCDPanePrmBlkEditFxPrms::GetBlockState() const
{
    auto* self = const_cast<CLCDPanePrmBlkEditFxPrms*>(this);
    const int algorithm = self->CPrmListener::GetValue();
    const int unit = FxEditTargetUnit();
    CUIEditFxPageServer& pages = FxEditPageServer();
    if (!IsFxEditPage(algorithm, pages.GetPage(unit))) pages.SelectPage(0, true);
    return FxEditState(algorithm, pages.GetPage(unit));
}

void CLCDPanePrmBlkEditFxPrms::UpdateBlock()
{
    const int32_t state = GetBlockState();
    if (state == mState) return;
    // The state goes in before the rebuild, as BuildChildren and GetChildScript read algorithm and
    // page from it. The comparison above keeps a notification that changes neither from tearing
    // down the panes.
    mState = state;
    RebuildKeepingBuild();
    if (CHMIWindow* window = GetRootWindow())
        if (CHMIWindowGroup* group = window->GetWindowGroup()) group->OnWindowsChanged();
}

void CLCDPanePrmBlkEditFxPrms::OnTargetFxChanged()
{
    InitPrm(CTargetFxListener::GetServer()->GetPrmId(kUnitPrmAlgorithm, 0));
    UpdateBlock();
}

void DrawFxEditPageUnderline(CHMIPane* pane, CHMIGraphPort& port, int algorithm, int page)
{
    const CHMIBitmap* image = GetLCDTabLineImage(true);
    const int height = image ? image->Height() : 1;
    const CHMIPoint origin = pane->GetClientOrigin();
    // Turns LCD coordinates into the pane's own, so both blocks draw the line at the same place
    // although their origins differ.
    const int bottom = kLCDFKeyTop - origin.y;
    const int left = kFxEditUnderlineLeft - origin.x;
    // The line lies on the popup's bottom row, below the blocks; panes draw
    // unclipped within their window, so the blocks reach it.
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(kFxEditUnderlineColor);
    // A single row, level with the top of the image, which is then laid over it at the current
    // page's key. For page 2 the image starts two key widths right of the line's left end.
    port.FillRect(left, bottom - height, left + kLCDFKeyWidth * kFxEditKeyCount, bottom - height + 1);
    if (image && IsFxPageKey(algorithm, page)) {
        port.MoveTo(left + kLCDFKeyWidth * page, bottom - height);
        port.DrawImage(image);
    }
}

// ---- keys

const char* FxEditKeyLabel(int algorithm, int k)
{
    static const char* const kParams[] = {"PARAM 1", "PARAM 2", "PARAM 3", "PARAM 4",
                                          "PARAM 5", "PARAM 6", "PARAM 7", "PARAM 8"};
    // The first match wins: the record's own label beats TEMPO, then come PARAM n, PREV and NEXT,
    // and LIBRARY last.
    if (k < 0) return nullptr;
    const SFxAlgoRecord* row = GetFxAlgoRecord(algorithm);
    if (row && k < kFxEditKeyCount && row->keys[static_cast<std::size_t>(k)])
        return row->keys[static_cast<std::size_t>(k)];
    if (k == kFxEditTempoKey && FxEditHasTempoKey(algorithm)) return "TEMPO";
    if (k < 8 && IsFxPageKey(algorithm, k)) return kParams[k];
    if (FxEditGridPageCount(algorithm) > 1 && k == kFxEditGridPrevKey) return "PREV\rPAGE";
    if (FxEditGridPageCount(algorithm) > 1 && k == kFxEditGridNextKey) return "NEXT\rPAGE";
    if (k == kFxEditLibraryKey) return "LIBRARY";
    return nullptr;
}

CLCDFKeyCmdrEditFx::CLCDFKeyCmdrEditFx(CDataStream& stream) : CLCDFKeyCmdr(stream)
{
    InitPrm(CTargetFxListener::GetServer()->GetPrmId(kUnitPrmAlgorithm, 0));
    // A change of the link arrives through OnSubChange, one of the algorithm through OnChange;
    // both end in Refresh.
    mLinkListener.InitPrm(CTargetFxListener::GetServer()->GetLinkPrmId());
}

const char* CLCDFKeyCmdrEditFx::GetLabel() const
{
    const char* caption = CLCDFKeyCmdr::GetLabel();
    if (caption && *caption) return caption;
    const char* label = FxEditKeyLabel(GetFxAlgorithm(FxEditTargetUnit()), GetKeyNumber());
    return label ? label : "";
}

void CLCDFKeyCmdrEditFx::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    const int k = GetKeyNumber();
    const int unit = FxEditTargetUnit();
    int face = kFKeyFacePlain;
    if (IsFxPageKey(GetFxAlgorithm(unit), k))
        face = k == FxEditPageServer().GetPage(unit) ? kFKeyFaceTabCurrentG : kFKeyFaceTabOthersG;
    DrawFaceAndCaption(port, rect, face, GetLCDFKeyCaptionColor(face));
}

bool CLCDFKeyCmdrEditFx::IsShownOnBar() const
{
    if (GetShownPosition() < 0) return false;
    const CHMIPane* owner = GetOwnerPane();
    return owner && owner->IsVisible();
}

void CLCDFKeyCmdrEditFx::Refresh()
{
    if (GetShownPosition() < 0) return;
    // Both parameter ids belong to one unit, so they are fetched again from the target server
    // before a new bar is asked for.
    InitPrm(CTargetFxListener::GetServer()->GetPrmId(kUnitPrmAlgorithm, 0));
    mLinkListener.InitPrm(CTargetFxListener::GetServer()->GetLinkPrmId());
    if (IsShownOnBar()) HMIFKeyManager().RequestUpdate();
}

void CLCDFKeyCmdrEditFx::OnPageChanged()
{
    if (IsShownOnBar()) HMIFKeyManager().RequestUpdate();
}

bool CLCDFKeyCmdrEditFx::FKeyEditFxPageAction(int32_t user, CHMIFKeyCmdr* cmdr) { return FKeyEditFxPage(user, cmdr); }

// The order of the tests matters: tempo, mode keys and library come before paging, so a key taken
// by a command does not select a page as well.
bool FKeyEditFxPage(int32_t user, CHMIFKeyCmdr* cmdr)
{
    if (!cmdr) return false;
    const int k = cmdr->GetKeyNumber();
    const int unit = FxEditTargetUnit();
    const int algorithm = GetFxAlgorithm(unit);
    if (k == kFxEditTempoKey && FxEditHasTempoKey(algorithm)) return OpenWindowScriptFor(TempoPopupUserValue(), cmdr);
    if (k < FxEditModeKeys(algorithm)) {
        // The write is reached only when the lock is open; otherwise the lock is shown and the key
        // reports false.
        CUICtrlLockSelFx lock;
        if (lock.IsLocked()) {
            lock.ShowLocked();
            return false;
        }
        return gCurSceneRW &&
               gCurSceneRW->SetChecked(GetFxPrmId(unit, kFxDimmoModePrm, kFxDimmoModeSub), kFxDimmoFirstMode + k,
                                       kPrmWriteEdit);
    }
    if (k == kFxEditLibraryKey) return FKeyOpenFxLibrary(user, cmdr);
    if (FxEditGridPageCount(algorithm) > 1 && (k == kFxEditGridPrevKey || k == kFxEditGridNextKey)) {
        const int page = FxEditPageServer().GetPage(unit);
        return FxEditPageServer().SelectPage(k == kFxEditGridPrevKey ? page - 1 : page + 1, false);
    }
    return FxEditPageServer().SelectPage(k, false);
}

bool FKeyOpenFxLibrary(int32_t user, CHMIFKeyCmdr* cmdr)
{
    return cmdr && OpenFxLibPopup(user, cmdr->GetOwnerPane());
}

// ---- scripts

const uint8_t* FxEditHeaderBackground() { return HMINativeDrawScript<&DrawFxEditHeader>(); }

CHMIScript FxEditParamBlockScript()
{
    CHMIScriptBuilder b;
    b.Add<CHMIPaneScript>(HMIPt(0, 0), FxEditHeaderBackground()).Children([](CHMIScriptBuilder& c) {
        // 236 rows from y 91 end at 327, the height the popup gives the outer block.
        c.Add<CLCDPanePrmBlkEditFxPrms>(HMIPt(0, 91), HMISz(702, 236));
    });
    AddSelFxStrip(b);
    return b.Build();
}
