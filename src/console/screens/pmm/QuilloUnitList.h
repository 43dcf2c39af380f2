// The personal mixers of one snake port, one row per unit in the port's
// order: list number, picture (with the unit's mute), name, the memory the
// unit is on, memory safe and mute.  The row cursor follows the selected unit
// both ways; a cell cursor in the current row chooses what ENTER or a click
// does: arrange the unit, edit its name, open its memories, or switch memory
// safe or mute.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

class CLCDCrsQuilloListBase : public CLCDCrsScrollListV, public CTargetQuilloListener, public CUIVeskStatusListener {
public:
    static constexpr int kRowHeight = 28;
    static constexpr int kColumns = 5;

    // The scroll list's fields, then the column and row memories (null: not kept).
    CLCDCrsQuilloListBase(CDataStream& stream, CHMIPane* parent, int rows);
    ~CLCDCrsQuilloListBase() override;

    void ReadRest(CDataStream& stream) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void DrawEmptyItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    using CHMIPaneScrollList::OnEnter;
    bool OnEnter() override { return Execute(); }
    bool OnKeyEvent(int code) override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    void OnScrollChanged() override;
    void OnUnitChanged() override;
    void OnVeskStatusChanged() override { Refresh(); }
    void OnVeskUnitChanged(int port) override;

    // Refused when unchanged or outside 0..4.
    virtual bool SetColumn(int column);
    // ENTER on the current cell of the current row.
    virtual bool Execute();

    int GetColumn() const { return mColumn; }
    int GetPort() const { return mPort; }
    int GetRows() const { return mRows; }
    // The unit of a list index, -1 when none.
    int UnitAt(int index) const;
    // The memory cell of list index n ("---" offline); answers its x.
    int GetMemoryText(int n, char* out, int size) const;
    // The column of a point of the row, -1 outside the columns.
    static int ColumnAt(int x);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int8_t* column = nullptr,
                            int16_t* row = nullptr)
    {
        CLCDPaneScrollListV::WriteScript(w, position, size);
        w.Ref(column).Ref(row);
    }

protected:
    // Counts the units, makes the selected one current, binds the rows.
    void Refresh();
    void Rebind();
    void OnMonitorChanged();
    void DrawRowBackground(CHMIGraphPort& port, int n, const CHMIRect& rect);
    void DrawRow(CHMIGraphPort& port, int n, const CHMIRect& rect);
    // The pair of the cell: focus or selection colours on the current cell.
    void CellColors(CHMIGraphPort& port, int n, int column);
    bool Toggle(CPrmListener& listener);
    int SelectedIndex() const;

    class CMonitorListener : public CPrmListenerSys {
    public:
        explicit CMonitorListener(CLCDCrsQuilloListBase* owner) : mOwner(owner) {}
        void OnChange() override { mOwner->OnMonitorChanged(); }

    private:
        CLCDCrsQuilloListBase* mOwner;
    };

    int mRows;
    CMonitorListener mMonitor;
    std::vector<std::unique_ptr<CPrmListenerQuilloName>> mNames;
    std::vector<std::unique_ptr<CPrmListenerQuillo>> mMemoryNo;
    std::vector<std::unique_ptr<CPrmListenerQuillo>> mMemorySafe;
    std::vector<std::unique_ptr<CPrmListenerQuillo>> mMute;
    int8_t* mColumnMemory = nullptr;
    int16_t* mRowMemory = nullptr;
    CTargetQuilloServer* mTarget;
    int mPort = 0;
    int mColumn = 1;
    bool mReady = false;
    bool mSelecting = false;
};

// The 8-row list of the manager popup.
class CLCDCrsQuilloList : public CLCDCrsQuilloListBase {
public:
    CLCDCrsQuilloList(CDataStream& stream, CHMIPane* parent) : CLCDCrsQuilloListBase(stream, parent, 8) {}
};

// The one-row list at the top of the setup popup: never the "NO." cell, and
// its keys move the focus as any cursor does.
class CLCDCrsQuilloListOneLine : public CLCDCrsQuilloListBase {
public:
    CLCDCrsQuilloListOneLine(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    bool SetColumn(int column) override;
    bool OnKeyEvent(int code) override;
    bool OnValueStep(int step, int flag) override { return CHMICursor::OnValueStep(step, flag); }
};

// The setup popup's column: the name column at first.
extern int8_t QuilloOneLineColumn;
