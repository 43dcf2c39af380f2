// The pages of the FX EDIT popup: the current page of each effect unit (the
// page server and its listeners), the page scripts of the algorithms, the
// outer block with the unit's header strip, the page block that builds the
// page of (algorithm, page) and rebuilds it when either changes, and the
// page and command keys F1-F7.
//
// Order on an algorithm change: the outer block, the page block and the keys
// listen to the algorithm in that order, so the outer block first sends the
// unit back to page 0 quietly, the page block then rebuilds for (new
// algorithm, page 0) and the keys rebuild the bar.  A page key stores the
// page and tells the listeners in list order.
#pragma once

#include <cstdint>

#include "console/hmi/script/HMIScript.h"
#include "console/panel/UIPanelGeqFader.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/system/ModelInfo.h"
#include "console/params/target/FxTarget.h"
#include "console/runtime/ObjList.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "host/core/Hook.h"

class CUIEditFxPageListener;

// Colours of the popup's page area and of the page-key underline.
constexpr int kFxEditBackColor = 66;
constexpr int kFxEditUnderlineColor = 73;

// The current page of each effect unit; told listeners may leave while
// they are told.
class CUIEditFxPageServer {
public:
    CUIEditFxPageServer() = default;
    virtual ~CUIEditFxPageServer() = default;
    CUIEditFxPageServer(const CUIEditFxPageServer&) = delete;
    CUIEditFxPageServer& operator=(const CUIEditFxPageServer&) = delete;

    // OnPageChanged of every listener in list order.
    virtual void NotifyPageChanged();
    // The target unit's page becomes `page` when it differs and the unit's
    // algorithm has it (a page script or a page of the generic grid); then,
    // unless quiet, the listeners hear.
    bool SelectPage(int page, bool quiet);
    // The stored page of unit 0..3 (0 for another unit).
    int GetPage(int unit) const;

    CObjAnchor<CUIEditFxPageListener>& GetListeners() { return mListeners; }

private:
    uint8_t mPages[kFxUnitCount] = {};
    CObjAnchor<CUIEditFxPageListener> mListeners{true};
};

// The pages of the four units, kept for the run.
CUIEditFxPageServer& FxEditPageServer();

// Joins FxEditPageServer's list at its end for its lifetime.
class CUIEditFxPageListener : public CObjLinker<CUIEditFxPageListener> {
public:
    CUIEditFxPageListener();
    virtual ~CUIEditFxPageListener();
    CUIEditFxPageListener(const CUIEditFxPageListener&) = delete;
    CUIEditFxPageListener& operator=(const CUIEditFxPageListener&) = delete;

    virtual void OnPageChanged() {}
    CUIEditFxPageServer* GetPageServer() const { return mPageServer; }

private:
    CUIEditFxPageServer* mPageServer;
};

// The pane script of page `page` of `algorithm` (null: none, the page shows
// the generic parameter grid).  The lookup is the algorithm pages' table
// unless a test installs another.
using FxPageScriptLookup = const CHMIScript* (*)(int algorithm, int page);
extern Hook<FxPageScriptLookup> gFxPageScripts;
const CHMIScript* GetFxPageScript(int algorithm, int page);
// The algorithm has a page 1 and a page k: key k selects a page.
bool IsFxPageKey(int algorithm, int k);
// Pages of the generic parameter grid (twelve parameters a page) of an
// algorithm without a page 0 of its own; 0 for the others.
int FxEditGridPageCount(int algorithm);
// A page of its own or of the generic grid.
bool IsFxEditPage(int algorithm, int page);

// The outer block of the popup: header strip and the page block.  State
// always 1; follows the target unit and its algorithm.
class CLCDPanePrmBlkEditFx : public CLCDPanePrmBlk,
                             public CTargetFxListener,
                             public CUIEditFxPageListener,
                             public CPrmListener {
public:
    CLCDPanePrmBlkEditFx(CDataStream& stream, CHMIPane* parent);
    ~CLCDPanePrmBlkEditFx() override;

    // The page-key underline.
    void DrawSelf(CHMIGraphPort& port) override;
    const CHMIScript* GetChildScript() const override;
    int GetBlockState() const override { return 1; }
    void OnTargetFxChanged() override;
    // A new algorithm: the unit goes back to page 0 quietly, then the state.
    void OnChange() override;
    void OnPageChanged() override { UpdateBlock(); }

    int GetCachedAlgorithm() const { return mAlgorithm; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, nullptr, nullptr);
    }

private:
    // FxEditParamBlockScript as the block was made (its strip refers to the
    // controls' locks of the time).
    CHMIScript mChildren;
    int32_t mAlgorithm;
};

// The page block: state algorithm << 16 | page; builds the page's script,
// or the generic grid when the page has none.  A new state rebuilds it and
// has the panel handlers chosen again.
class CLCDPanePrmBlkEditFxPrms : public CLCDPanePrmBlk,
                                 public CTargetFxListener,
                                 public CUIEditFxPageListener,
                                 public CPrmListener {
public:
    CLCDPanePrmBlkEditFxPrms(CDataStream& stream, CHMIPane* parent);
    ~CLCDPanePrmBlkEditFxPrms() override;

    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return kFxEditBackColor; }
    const CHMIScript* GetChildScript() const override;
    void BuildChildren() override;
    // Without a script for the stored page the unit goes back to page 0
    // quietly (when the algorithm has one).
    int GetBlockState() const override;
    void UpdateBlock() override;
    virtual void RefreshState() { UpdateBlock(); }
    void OnTargetFxChanged() override;
    void OnChange() override { RefreshState(); }
    void OnPageChanged() override { RefreshState(); }

    // Rebuilds so far (a benchmark and tests count them).
    int GetBuildCount() const { return mBuilds; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, nullptr, nullptr);
    }

private:
    // The generic grid of the current state, kept while its panes exist.
    CHMIScript mGrid;
    int mBuilds = 0;
};

// The page-key underline in LCD coordinates: the line under F1-F7 and, on a
// page key, the underline image under the current page's key.
void DrawFxEditPageUnderline(CHMIPane* pane, CHMIGraphPort& port, int algorithm, int page);

// F1-F7 of the popup: the label and face by the target unit's algorithm and
// page; the bar is built again when the unit, its algorithm, its link, the
// page, the GEQ bank on the faders or the console model changes.
class CLCDFKeyCmdrEditFx : public CLCDFKeyCmdr,
                           public CTargetFxListener,
                           public CUIGeqOnFaderListener,
                           public CModelInfoListener,
                           public CUIEditFxPageListener,
                           public CPrmListener {
public:
    explicit CLCDFKeyCmdrEditFx(CDataStream& stream);

    // The script's caption, else the label table.
    const char* GetLabel() const override;
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    // Binds the listeners to the target unit and asks for a new bar.
    virtual void Refresh();
    void OnTargetFxChanged() override { Refresh(); }
    void OnGeqOnFaderChanged() override { Refresh(); }
    void OnModelInfoChanged() override { Refresh(); }
    void OnChange() override { Refresh(); }
    void OnSubChange(CPrmListener* /*sub*/) override { Refresh(); }
    void OnPageChanged() override;

    static void WriteScript(CHMIScriptWriter& w, int key)
    {
        CHMIFKeyCmdr::WriteScript(w, key, nullptr, &FKeyEditFxPageAction, 0);
    }

private:
    static bool FKeyEditFxPageAction(int32_t user, CHMIFKeyCmdr* cmdr);
    bool IsShownOnBar() const;
    CPrmListener mLinkListener{this};
};

// The label of key k (0-6) for an algorithm: the algorithm record's own
// labels, "TEMPO" at F6 where the record has a tempo key, "PARAM n" on page
// keys, "LIBRARY" at F7, else none.
const char* FxEditKeyLabel(int algorithm, int k);

// F1-F7: TEMPO opens the tempo popup, the "Dimmo" keys write their mode
// (after the unit's lock), F7 opens the effect library, on the generic grid
// of more than one page F1 and F2 step to the page before and after, any
// other key selects its page.
bool FKeyEditFxPage(int32_t user, CHMIFKeyCmdr* cmdr);
// The effect library popup over the key's owner pane.
bool FKeyOpenFxLibrary(int32_t user, CHMIFKeyCmdr* cmdr);

// The outer block's children: header background, page block, selected-effect strip.
CHMIScript FxEditParamBlockScript();
// The header's background: a line under the strip and the effect row.
const uint8_t* FxEditHeaderBackground();
