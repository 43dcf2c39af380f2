// The insert block of the channel display: which of the four effect units,
// graphic EQs and external inserts are inserted on the selected channel,
// read from the units' own insert parameters after every flush of
// parameter changes.  Pressing a cursor makes its first inserted unit the
// target and opens the rack screen on the matching page.
#pragma once

#include <array>
#include <cstdint>

#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"

class CHMIScript;

// The insert point the unit parameters store for a channel: CH n -> n,
// MAIN L/R -> 32/33, AUX n -> 34 + n, MTX n -> 50 + n, MAIN C -> 54, else -1.
int ChInsertPoint(int kind, int index);

// States of an effect unit: 0 not inserted; 1/2 input A only, off/on; 3/4
// input B only, off/on; 5 both inputs, not both on; 6 both inputs, both on.
int FxInsertState(int unit, int point);
// 0 not inserted, 1 inserted and off, 2 on.
int GeqInsertState(int unit, int point);
bool ExtInsInserted(int unit, int point);

class CChDispCrsInsert : public CLCDCrsEnterAction, public CTargetChListener, public CPrmListener {
public:
    static constexpr int kWidth = 42, kHeight = 15;

    CChDispCrsInsert(CDataStream& stream, CHMIPane* parent);
    ~CChDispCrsInsert() override;

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    // Recomputes the states; true when one changed.
    virtual bool UpdateInsertState() = 0;
    bool RefreshCache() override { return UpdateInsertState(); }
    void OnChange() override { Invalidate(); }
    void OnTargetChChanged() override;
    bool OnEnter() override;

    int GetState(int unit) const { return mStates[unit]; }

protected:
    int InsertPoint() const;
    // Stores the states; true when they changed.
    bool Store(const std::array<uint8_t, 4>& states);
    // The digit of unit u at (1 + 10 u, 2) in colour (or the port's own for -1).
    static void DrawDigit(CHMIGraphPort& port, int unit, int colour);
    // Makes the first inserted unit the target; the page to open.
    virtual int SelectFirstUnit() = 0;

    std::array<uint8_t, 4> mStates{};
};

class CChDispCrsFxIns : public CChDispCrsInsert {
public:
    using CChDispCrsInsert::CChDispCrsInsert;
    void DrawSelf(CHMIGraphPort& port) override;
    bool UpdateInsertState() override;

protected:
    int SelectFirstUnit() override;
};

class CChDispCrsGeqIns : public CChDispCrsInsert {
public:
    using CChDispCrsInsert::CChDispCrsInsert;
    void DrawSelf(CHMIGraphPort& port) override;
    bool UpdateInsertState() override;

protected:
    int SelectFirstUnit() override;
};

class CChDispCrsExtIns : public CChDispCrsInsert {
public:
    using CChDispCrsInsert::CChDispCrsInsert;
    void DrawSelf(CHMIGraphPort& port) override;
    bool UpdateInsertState() override;

protected:
    int SelectFirstUnit() override;
};

// The block's children and its background.
const CHMIScript& ChDispInsertScript();
const uint8_t* ChDispInsertDraw();
