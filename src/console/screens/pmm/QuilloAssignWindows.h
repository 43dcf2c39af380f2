// The personal-mixer source assign screen ("Pimbo SOURCE ASSIGN"): a matrix
// of the selected unit's 40 sources (rows, 10 shown) against its groups
// (columns, 8 per window); a cell press puts the row's source into the
// column's group or takes it out again.  Two tab windows show groups 1-8 and
// 9-16.  The header shows the current source and its group and the "MIX only
// Assigned Sources" switch; CLEAR ALL takes every source out of its group.
#pragma once

#include <cstdint>
#include <memory>

#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/target/CenterBus.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/kit/panes/AssignMatrix.h"

// The first group of the window being built (0 or 8); each window's script
// sets it before its panes, which copy it when built.
extern int8_t QuilloAssignGroupOffset;
CHMIPane* SetQuilloAssignGroupOffsetItem(CDataStream& stream, CHMIPane* parent);
struct QuilloAssignOffset {
    static constexpr HMIItemProc* kItem = &SetQuilloAssignGroupOffsetItem;
    static void WriteScript(CHMIScriptWriter& w, int offset) { w.I8(static_cast<int8_t>(offset)); }
};

// Tab 0 groups 1-8, tab 1 groups 9-16.
CUITabWindowMemorizer& QuilloAssignTabs();
const CHMIScript& QuilloAssignWindow(int tab);

// The matrix: cells 72 x 20 from (91, 41); ENTER on a cell assigns.
class CLCDCrsQuilloGrpAsgnFrame : public CLCDCrsMatrixFrame, public CTargetQuilloListener {
public:
    static constexpr int kColumnPitch = 72;
    static constexpr int kMatrixRowPitch = 20;

    CLCDCrsQuilloGrpAsgnFrame(CDataStream& stream, CHMIPane* parent);
    // The current source goes into the current column's group, or out of it
    // when it is there already.  Nothing without a current column or without
    // the row's line.
    bool OnEnterCell() override;
    int GetGroupOffset() const { return mGroupOffset; }

private:
    int mGroupOffset = 0;
};

// The 40 sources, 10 shown: the number and the name of the console signal
// feeding each.
class CLCDPaneQuilloGrpAsgnListV : public CLCDPaneMatrixScrollListV,
                                   public CTargetQuilloListener,
                                   public CUICenterBusListener {
public:
    static constexpr int kSources = kQuilloSourceCount;
    static constexpr int kRows = 10;

    CLCDPaneQuilloGrpAsgnListV(CDataStream& stream, CHMIPane* parent);
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void DrawItemText(CHMIGraphPort& port, int n) override;
    // The shown rows take the channels of their sources again.
    void RefreshRows() override;
    void OnUnitChanged() override;
    void OnCenterBusChanged() override { CHMIPane::Invalidate(); }

    // The text after a row's number: the signal's short label (with its
    // number) or the name of the channel it carries; empty for none.
    void GetRowText(int source, char* out, int size) const;
    // The console channel that feeds source r of the selected unit's port;
    // false when that is no input, AUX, MAIN, matrix or centre channel.
    static bool GetRowChannel(int r, int& kind, int& index);

private:
    struct SRow {
        std::unique_ptr<CPrmListenerName> name;
        int kind = -1;
        int index = -1;
        int source = -1;
    };
    SRow mRows[kRows];
};

// The 8 group columns: number and name of group offset + i.
class CLCDPaneQuilloGrpAsgnListH : public CLCDPaneMatrixScrollListH, public CPrmListenerQuillo, public CTargetQuilloListener {
public:
    CLCDPaneQuilloGrpAsgnListH(CDataStream& stream, CHMIPane* parent);
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void OnUnitChanged() override;
    void OnSubChange(CPrmListener*) override { CHMIPane::Invalidate(); }
    // The group column i shows (0-based).
    int GetColumnGroup(int i) const { return mGroupOffset + i; }
    // Column i's group name as shown (trailing blanks cut).
    void GetColumnName(int i, char* out) const;

private:
    void BindNames();

    int mGroupOffset = 0;
    std::unique_ptr<CPrmListenerQuilloGrpName> mNames[kQuilloGroupColumns];
};

// One shown row k of cells: their states follow the row's assignment and the
// two lists; a click moves both lists there and presses the matrix.
class CLCDPaneQuilloGrpAsgnLine : public CHMIPaneRect,
                                  public CHMIMouseCommander,
                                  public CHMIScrollListener,
                                  public CHMIScrollClient,
                                  public CTargetQuilloListener,
                                  public CPrmListenerQuillo {
public:
    static constexpr int kCells = 8;
    static constexpr int kCellPitch = 72;
    static constexpr int kCellWidth = 70;

    // Fields: position, size, the row k (signed byte).
    CLCDPaneQuilloGrpAsgnLine(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    void OnScrollChanged() override;
    void OnUnitChanged() override { OnScrollChanged(); }
    void OnChange() override;

    // Binds the listener to the assignment of the row's source, or unbinds.
    void BindLine();
    void ComputeCellStates();
    int GetCellState(int i) const { return i >= 0 && i < kCells ? mStates[i] : -1; }
    int GetRow() const { return mRowK; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int k)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I8(static_cast<int8_t>(k));
    }

private:
    void DrawCell(CHMIGraphPort& port, int i, int state);
    // Recomputes and draws the cells whose state changed.
    void Refresh();

    int mRowK = 0;
    int mGroupOffset = 0;
    CHMIScrollListener mGroups;
    uint8_t mStates[kCells] = {};
    uint8_t mDrawn[kCells] = {};
};

// The current source with its signal and, when it is assigned, its group.
class CLCDPaneQuilloGrpAsgnSrc : public CHMIPane,
                                 public CHMIScrollListener,
                                 public CPrmListenerQuillo,
                                 public CTargetQuilloListener {
public:
    CLCDPaneQuilloGrpAsgnSrc(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnScrollChanged() override;
    void OnUnitChanged() override { OnScrollChanged(); }
    void OnChange() override { CHMIPane::Invalidate(); }

    // The two lines as drawn ("SRC" line and "GRP" line; empty when not shown).
    void GetLines(char* source, char* group, int size);

private:
    // The source list's current item, -1 for none.
    int GetCurrentSource() const;
    // The current source's group, -1 when it has none.
    int GetCurrentGroup();
    // The signal's long label with its number, else the channel's name.
    static void GetSignalName(int source, char* out, int size);
};

// "MIX only Assigned Sources": a unit of system version 0x1002 or older
// (taken when the window opens) cannot have it: the switch stays dark and a
// press explains why.
class CLCDCrsMixOnlyAsgnSrcsSelBtn : public CLCDCrsSelBtnBlue, public CTargetQuilloListener {
public:
    CLCDCrsMixOnlyAsgnSrcsSelBtn(CDataStream& stream, CHMIPane* parent);
    int GetImageIndex() override;
    bool Push() override;
    void OnValueChanged(int position) override;
    bool IsSupported() const { return mSupported; }

private:
    bool mSupported = false;
};

// CLEAR ALL: asks, then every source of the selected unit leaves its group,
// sent to the unit as one memory section.
bool ConfirmClearQuilloAssign(int32_t user, CHMIFKeyCmdr* key);
int ClearQuilloAssign(intptr_t user, CHMIFKeyCmdr* key);
