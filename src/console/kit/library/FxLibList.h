// The wide library popups of the effect and GEQ units: the list with a TYPE
// column (the entry's algorithm), rows that cannot go into the target unit
// greyed, the box naming the target unit, and the effect library's DETAIL
// view with each entry's share of the effect memory (RAM) and the memory
// the four units use.
#pragma once

#include <cstdint>
#include <functional>

#include "console/hmi/window/LCDWindow.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/FxTarget.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/kit/panes/ScrollFrame.h"
#include "console/kit/library/LibList.h"
#include "console/data/library/LibData.h"

// The four effect units' algorithms, heard together: a change of any of
// them runs the callback.
class CFxAlgoListeners : public CPrmListener {
public:
    explicit CFxAlgoListeners(std::function<void()> onChange);
    // The unit's algorithm in the current scene (-1 none).
    int GetAlgorithm(int unit);
    void OnChange() override;

private:
    CPrmListenerSub* mUnits[kFxUnitCount] = {};
    std::function<void()> mOnChange;
};

// A list of the wide frame: rows 20 apart with a gap of 1, the grid under
// the header's separators, number, name, type and status; a row that cannot
// go into the target is grey unless current.  Storing first gives the
// target unit the entry's name.
class CLCDCrsWideLibList : public CLCDCrsLibList {
public:
    CLCDCrsWideLibList(CDataStream& stream, CHMIPane* parent);
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void DrawItemText(CHMIGraphPort& port, int n) override;
    // The 12 name characters of the target (blanks after the name's end),
    // then the store.
    int ExecStore(const char* name) override;

    // The row's information word: the algorithm stored, -1 for none.
    int GetRowInfo(int row);
    virtual bool CanUseRow(int row) = 0;
    // Element `element` of the target unit's name.
    virtual PrmId GetNamePrmId(int element) = 0;

protected:
    virtual void DrawGrid(CHMIGraphPort& port, const CHMIRect& rect);
};

// The effect library's list: the target is the selected effect unit; an
// entry that would give a second St.REVERB or take the units' memory above
// 100 % is refused with a message, one of a type no effect unit runs is
// refused without one, and the preview of either does nothing.
class CLCDCrsFxLibList : public CLCDCrsWideLibList, public CTargetFxListener {
public:
    CLCDCrsFxLibList(CDataStream& stream, CHMIPane* parent);
    CLibManager* GetLibManager() override;
    int GetTargetIndex() override;
    bool RequestRecall(const uint32_t* mask) override;
    bool RequestPreview(const uint32_t* mask) override;
    bool CanUseRow(int row) override;
    PrmId GetNamePrmId(int element) override;
    // A preview ends; the F-key bar follows.
    void OnTargetFxChanged() override;

    // The memory the units other than the target use (percent).
    int GetOtherFxCost();
    bool IsRamAvailable(int algorithm);
    // False for a St.REVERB while another unit runs one.
    bool IsStereoReverbFree(int algorithm);
    // The first rule of the target unit that refuses the row's entry.
    EFxRecall CheckRow(int row);

private:
    void GetAlgorithms(int (&algorithms)[kFxUnitCount]);

    CFxAlgoListeners mAlgorithms;
};

// The DETAIL view's list: the RAM column as well.
class CLCDCrsFxLibListDetail : public CLCDCrsFxLibList {
public:
    using CLCDCrsFxLibList::CLCDCrsFxLibList;
    void DrawItemText(CHMIGraphPort& port, int n) override;

protected:
    void DrawGrid(CHMIGraphPort& port, const CHMIRect& rect) override;
};

// The box naming the target unit under "Library for".  Fields: position,
// size.
class CLCDPaneFxLibTargetInfo : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    void DrawSelf(CHMIGraphPort& port) override;
    // The name, centred at the pen.
    virtual void DrawTarget(CHMIGraphPort&) {}
};

class CLCDPaneFxLibTargetFxInfo : public CLCDPaneFxLibTargetInfo, public CTargetFxListener {
public:
    using CLCDPaneFxLibTargetInfo::CLCDPaneFxLibTargetInfo;
    void DrawTarget(CHMIGraphPort& port) override;
    void OnTargetFxChanged() override { Invalidate(); }
};

// The memory panel of the DETAIL view: each unit's algorithm and share,
// the bar of the other units' sum and what is left for the target.
// Fields: position, size.
class CLCDPaneFxLibRamAcsInfo : public CHMIPaneRect, public CTargetFxListener {
public:
    CLCDPaneFxLibRamAcsInfo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnTargetFxChanged() override { Invalidate(); }

private:
    CFxAlgoListeners mAlgorithms;
};

// The view flag of the effect library: 0 the list, 1 DETAIL.  It lives for
// the whole run, so the popup reopens in the view chosen last.
extern int8_t gFxLibDetail;

// The views' block: the list's script, the DETAIL script while the flag is
// set; a change of the flag rebuilds the children.  Fields: position, size,
// the list's script, no draw script, the DETAIL script.
class CLCDPanePrmBlkFxLibListType : public CLCDPanePrmBlk, public CPrmListenerVarChar {
public:
    CLCDPanePrmBlkFxLibListType(CDataStream& stream, CHMIPane* parent);
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    void OnChange() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* list,
                            const CHMIScript* detail)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, list, nullptr);
        w.Ref(detail);
    }

private:
    const CHMIScript* mDetailScript = nullptr;
};

// The effect library popup: closes when another unit is selected.
class CLCDWinPopupFxLib : public CLCDWindowPopup2, public CTargetFxListener {
public:
    using CLCDWindowPopup2::CLCDWindowPopup2;
    void OnTargetFxChanged() override { RequestClose(); }
};

// The frame's header of the wide lists: column titles and separators,
// "Library for" over the target box; with `detail` the RAM column.
const uint8_t* FxLibHeader(bool detail);
// The panes of a wide list view: scroll bar, the frame with the header,
// the list of 12 rows on the library of its class and the target box.
template <class List, class TargetBox>
void AddWideLibView(CHMIScriptBuilder& b, bool detail, SHMIScrollPosition* position)
{
    b.Add<CLCDPaneScrollBarVwF>(HMIPt(650, 18), HMISz(CLCDPaneScrollBarVwF::kWidth, 245));
    b.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(649, 263), FxLibHeader(detail),
                                  CLCDPaneScrollFrameTSH::kTitleBarHeight, 0);
    b.Add<List>(HMIPt(175, 20), HMISz(471, 240), 12, nullptr, nullptr, position);
    b.Add<TargetBox>(HMIPt(27, 40), HMISz(127, 30));
}

// The effect library popup's script (held by its popup word).
const CHMIScript& FxLibPopupScript();
