// The panes around the patchbay matrix: the row lists (input channels, or
// the output patch sources), the column lists (ports of the selected bank),
// the port-group labels above the columns, a row of level meters for the
// visible ports, the bank name, the unit box, the two CURRENT ASSIGN boxes
// and a scroll bar that hides itself.  Each follows the shared port bank and
// the matrix lists.
#pragma once

#include <memory>
#include <vector>

#include "console/hmi/pane/PrmListenerChName.h"
#include "console/params/target/CenterBus.h"
#include "console/kit/panes/AssignMatrix.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/patchbay/PBPortBank.h"

enum : int {
    kPBRowsPerPage = 11,
    kPBColumnsPerPage = 21,
    kPBColumnPitch = 25,
    kPBInputRows = kInputChannelCount,
};

// Where the four lists stand, kept for the whole run so that the screens
// reopen where they were left.
struct SPBPositions {
    SHMIScrollPosition inputRows, inputColumns, outputRows, outputColumns;
};
SPBPositions& PBPositions();

// The name "CONSOLE" the console bank shows: its bank record has none.
const char* PBBankName(const SPBBankInfo& info, int bank);

// ---- row lists

class CPBPaneScrollListV : public CLCDPaneMatrixScrollListV {
public:
    CPBPaneScrollListV(CDataStream& stream, CHMIPane* parent);
    // The channel of a row; false when the row has none.
    virtual bool GetRowChannel(int row, int& kind, int& index) const = 0;
    // Kind word, 6 pixels on the number, the name at 62.
    void DrawItemText(CHMIGraphPort& port, int n) override;
    // Points each shown row's name listener at its channel.
    void RefreshRows() override;
    const CPrmListenerChName& GetRowName(int i) const { return *mNames[i]; }

protected:
    void DrawChannelRow(CHMIGraphPort& port, int n, CHMIPoint origin);

    std::unique_ptr<CPrmListenerChName> mNames[kPBRowsPerPage];
};

// CH 1 to 32.
class CPBPaneInputListV : public CPBPaneScrollListV {
public:
    CPBPaneInputListV(CDataStream& stream, CHMIPane* parent);
    bool GetRowChannel(int row, int& kind, int& index) const override;
};

// The rows of the output patch source table: channels and fixed labels.
class CPBPaneOutputListV : public CPBPaneScrollListV, public CUICenterBusListener {
public:
    CPBPaneOutputListV(CDataStream& stream, CHMIPane* parent);
    bool GetRowChannel(int row, int& kind, int& index) const override;
    void DrawItemText(CHMIGraphPort& port, int n) override;
    void OnCenterBusChanged() override;
};

// ---- column lists

// The ports of the selected bank: count, usable and selectable columns
// follow the bank.
class CPBPaneScrollListH : public CLCDPaneMatrixScrollListH, public CPBPortBankListener {
public:
    CPBPaneScrollListH(CDataStream& stream, CHMIPane* parent, bool output);
    // Counts from the bank, the page kept full, the current column
    // selectable; every listener is told even when nothing changed.
    void OnBankChanged() override;
    // The global port of a column of the selected bank, -1 for none.
    int GetColumnPort(int n) const;

protected:
    bool mOutput;
};

class CPBPaneInputListH : public CPBPaneScrollListH {
public:
    CPBPaneInputListH(CDataStream& stream, CHMIPane* parent);
    void DrawItemText(CHMIGraphPort& port, int n) override;
};

class CPBPaneOutputListH : public CPBPaneScrollListH {
public:
    CPBPaneOutputListH(CDataStream& stream, CHMIPane* parent);
    void DrawItemText(CHMIGraphPort& port, int n) override;
};

// ---- port-group labels

// A group of columns with its name (null: none) and whether it shows the
// AES/EBU mark.
struct SPBLabelGroup {
    int first, last;
    const char* name;
    bool aesEbu;
};
// A group as shown: its name and its x range in the strip.
struct SPBShownLabel {
    const char* name;
    int left, right;
};

class CPBPaneScrollLabelH : public CHMIPaneRect, public CHMIScrollListener, public CPBPortBankListener {
public:
    CPBPaneScrollLabelH(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    // Colour 67, then the labels, clipped to the strip.
    void DrawSelf(CHMIGraphPort& port) override;
    virtual void DrawLabels(CHMIGraphPort& port);
    // The groups of the selected bank's columns.
    virtual std::vector<SPBLabelGroup> GetGroups(int bank) const = 0;
    // The groups overlapping the page and where they are drawn.
    std::vector<SPBShownLabel> GetShownLabels() const;

    void OnScrollChanged() override { CHMIPane::Invalidate(); }
    void OnBankChanged() override { CHMIPane::Invalidate(); }
};

class CPBPaneInputLabelH : public CPBPaneScrollLabelH {
public:
    using CPBPaneScrollLabelH::CPBPaneScrollLabelH;
    std::vector<SPBLabelGroup> GetGroups(int bank) const override;
};

class CPBPaneOutputLabelH : public CPBPaneScrollLabelH {
public:
    using CPBPaneScrollLabelH::CPBPaneScrollLabelH;
    std::vector<SPBLabelGroup> GetGroups(int bank) const override;
};

// ---- bank name and unit box

// 72 x 10: the bank's name in colour 35 on 66.
class CPBPaneBankInfo : public CHMIPane, public CPBPortBankListener {
public:
    CPBPaneBankInfo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnBankChanged() override { CHMIPane::Invalidate(); }
};

// The unit of the selected bank: its picture, the bank's name, the unit's
// model, and its input and output counts.
class CPBPaneCurPortInfo : public CLCDPaneInfoBox, public CPBPortBankListener {
public:
    CPBPaneCurPortInfo(CDataStream& stream, CHMIPane* parent);
    void DrawInfo(CHMIGraphPort& port) override;
    void OnBankChanged() override { CHMIPane::Invalidate(); }
};

// ---- CURRENT ASSIGN

// A box that follows the matrix's current row (input) or column (output)
// and the patch parameter there.
class CPBPaneCurrentInfo : public CLCDPaneInfoBox, public CPrmListener, public CHMIScrollListener {
public:
    CPBPaneCurrentInfo(CDataStream& stream, CHMIPane* parent, int listId);
    void ReadRest(CDataStream& stream) override;
    // Binds the parameter (and the name) of the current row or column.
    virtual void Rebind() {}
    void OnScrollChanged() override;

protected:
    int mListId;
    CPrmListenerChName mName;
};

// The current row's channel and its input patch.
class CPBPaneCurInputInfo : public CPBPaneCurrentInfo {
public:
    CPBPaneCurInputInfo(CDataStream& stream, CHMIPane* parent);
    void Rebind() override;
};
// The source: the port's bank and name.
class CPBPaneCurInputInfo1 : public CPBPaneCurInputInfo {
public:
    using CPBPaneCurInputInfo::CPBPaneCurInputInfo;
    void DrawInfo(CHMIGraphPort& port) override;
};
// The destination: the channel's label and name.
class CPBPaneCurInputInfo2 : public CPBPaneCurInputInfo {
public:
    using CPBPaneCurInputInfo::CPBPaneCurInputInfo;
    void DrawInfo(CHMIGraphPort& port) override;
};

// The current column's port and its source.
class CPBPaneCurOutputInfo : public CPBPaneCurrentInfo, public CPBPortBankListener {
public:
    CPBPaneCurOutputInfo(CDataStream& stream, CHMIPane* parent);
    void Rebind() override;
    void OnBankChanged() override { OnScrollChanged(); }
    int GetPort() const { return mPort; }

protected:
    int mPort = -1;
};
// The source: the row of the port's source (nothing without one).
class CPBPaneCurOutputInfo1 : public CPBPaneCurOutputInfo {
public:
    using CPBPaneCurOutputInfo::CPBPaneCurOutputInfo;
    void DrawInfo(CHMIGraphPort& port) override;
    // The source row shown, -1 for none.
    int GetShownRow();
};
// The destination: the output port's bank and name.
class CPBPaneCurOutputInfo2 : public CPBPaneCurOutputInfo {
public:
    using CPBPaneCurOutputInfo::CPBPaneCurOutputInfo;
    void DrawInfo(CHMIGraphPort& port) override;
};

// ---- meters

// One meter cell, 25 x 16: colour 67 with the grid line at its right edge
// and, with a meter, the level indicator at (6, 3).
class CPBPaneLevelMeter : public CLCDPaneLevelIndi {
public:
    static constexpr int kWidth = kPBColumnPitch, kHeight = 16;
    CPBPaneLevelMeter(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawBar(CHMIGraphPort& port, CLevelMeter& meter) override;
};

// The 21 meter cells of the visible columns (the script places them as the
// pane's children), bound again on every column and bank change.
class CPBPaneMeters : public CHMIPaneRect, public CHMIScrollListener, public CPBPortBankListener {
public:
    CPBPaneMeters(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void OnBuilt() override;
    void OnScrollChanged() override { Rebind(); }
    void OnBankChanged() override { Rebind(); }
    // The meter slot of column c of the selected bank, -1 for none.
    virtual int GetMeterOfColumn(int bank, int c) const = 0;
    CPBPaneLevelMeter* GetCell(int j) const;
    // The script of the cells.
    static void AddCells(CHMIScriptBuilder& b);

private:
    void Rebind();
};

class CPBPaneInputMeters : public CPBPaneMeters {
public:
    using CPBPaneMeters::CPBPaneMeters;
    int GetMeterOfColumn(int bank, int c) const override;
};

class CPBPaneOutputMeters : public CPBPaneMeters {
public:
    using CPBPaneMeters::CPBPaneMeters;
    int GetMeterOfColumn(int bank, int c) const override;
};

// ---- scroll bar

// Without a thumb (the columns all fit) the bar is only the parent's colour.
class CPBPaneScrollBarHwF : public CLCDPaneScrollBarHwF {
public:
    using CLCDPaneScrollBarHwF::CLCDPaneScrollBarHwF;
    void DrawSelf(CHMIGraphPort& port) override;
};

// The AES/EBU mark, 46 x 10, drawn by code with its top-left corner at (x, y).
void DrawAesEbuMark(CHMIGraphPort& port, int x, int y);
