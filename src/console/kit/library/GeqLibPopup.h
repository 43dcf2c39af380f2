// The GEQ library popup (titled "FX LIBRARY", as the effect library): the
// wide list of the GEQ library aimed at the selected GEQ unit; only GEQ
// entries can be recalled or previewed.
#pragma once

#include <cstdint>

#include "console/kit/library/FxLibList.h"

class CHMIPane;

// The GEQ library's list: a row of another type (or an empty one) is grey
// unless current, and RECALL and PREVIEW on it do nothing.
class CLCDCrsGeqLibList : public CLCDCrsWideLibList, public CTargetGeqListener {
public:
    CLCDCrsGeqLibList(CDataStream& stream, CHMIPane* parent);
    CLibManager* GetLibManager() override;
    int GetTargetIndex() override;
    bool RequestRecall(const uint32_t* mask) override;
    bool RequestPreview(const uint32_t* mask) override;
    bool CanUseRow(int row) override { return IsGeqRow(row); }
    PrmId GetNamePrmId(int element) override;
    // A preview ends; the F-key bar follows.
    void OnTargetGeqChanged() override;

    // The entry's type is one the GEQ units run ("GEQ"; the legacy "Dual
    // GEQ V1" lays its bands out otherwise and is not taken).
    bool IsGeqRow(int row);
};

class CLCDPaneFxLibTargetGeqInfo : public CLCDPaneFxLibTargetInfo, public CTargetGeqListener {
public:
    using CLCDPaneFxLibTargetInfo::CLCDPaneFxLibTargetInfo;
    void DrawTarget(CHMIGraphPort& port) override;
    void OnTargetGeqChanged() override { Invalidate(); }
};

// Closes when another GEQ is selected.
class CLCDWinPopupGeqLib : public CLCDWindowPopup2, public CTargetGeqListener {
public:
    using CLCDWindowPopup2::CLCDWindowPopup2;
    void OnTargetGeqChanged() override { RequestClose(); }
};

const CHMIScript& GeqLibPopupScript();
// Opens the GEQ library popup for the selected GEQ over `pane`'s window;
// true when a window opened.
bool OpenGeqLibPopup(int32_t ignored, CHMIPane* pane);
