// The two PATCHBAY screens: INPUT patches a port to each of the 32 input
// channels, OUTPUT a source to each output port.  Each is an assignment
// matrix with the CURRENT ASSIGN boxes above it and the port bank chosen
// with F-keys; a patch that replaces another or takes an enabled external
// insert's port asks first.  LED 4 is lit while either is shown; the
// PATCHBAY key (0x104) opens the tab shown last and closes the screen.
#pragma once

#include <cstdint>

#include "console/hmi/window/LCDWindow.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/kit/panes/AssignMatrix.h"
#include "console/kit/patchbay/PatchConfirm.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/patchbay/PBPortBank.h"

class CHMIScript;
class CUITabScrKeyHandler;

enum : int {
    kPBScreenLed = 4,
    kPBTabInput = 0,
    kPBTabOutput = 1,
    kPBGridX = 150,
    kPBGridY = 55,
};

// The patch waiting for the questions: the destination's parameter, the new
// value (-1 removes the patch), the channel or column under the cursor and
// the external insert to switch off after the write (-1 none).
struct SPBPendingPatch {
    PrmId id = kNoPrmId;
    int16_t value = -1;
    int16_t column = -1;
    int16_t insert = -1;
};
SPBPendingPatch& PBPendingPatch();

// The patchbay's grid: the matrix's, and a double line between the meters
// and the headings.  Grid origin (150, 55).
class CPBCrsMatrixFrame : public CLCDCrsMatrixFrame {
public:
    CPBCrsMatrixFrame(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
};

// ENTER or a click patches the current column's port to the current row's
// channel (or removes the patch when it is there already).
class CPBCrsMatrixFrmInput : public CPBCrsMatrixFrame {
public:
    using CPBCrsMatrixFrame::CPBCrsMatrixFrame;
    bool OnEnterCell() override;
};

// ENTER or a click patches the current row's source to the current column's
// port (or removes the patch when it is there already).
class CPBCrsMatrixFrmOutput : public CPBCrsMatrixFrame {
public:
    using CPBCrsMatrixFrame::CPBCrsMatrixFrame;
    bool OnEnterCell() override;
};

// A row of the INPUT matrix: the input patch of the channel it shows; lit at
// the column of that port in the selected bank.  21 cells.
class CPBPaneMatrixInput : public CLCDPaneMatrixLineInput {
public:
    static constexpr int kCells = 21;
    CPBPaneMatrixInput(CDataStream& stream, CHMIPane* parent);
    void UpdateParam() override;
    int GetAssignedCell(const SHMIScrollInfo& columns) override;
};

// A column of the OUTPUT matrix: the patch of the port it shows; lit at the
// row of that source.  11 cells.
class CPBPaneMatrixOutput : public CLCDPaneMatrixLineOutput {
public:
    static constexpr int kCells = 11;
    CPBPaneMatrixOutput(CDataStream& stream, CHMIPane* parent);
    void UpdateParam() override;
    int GetAssignedCell(const SHMIScrollInfo& rows) override;
};

// The selected bank as a control (0..3): setting it selects the bank.
class CPBCtrlBank : public CHMIControl {
public:
    CPBCtrlBank(CDataStream& stream, CHMICtrlHolder* holder);
    int GetValue() override { return GetPBPortBankSelect().GetBank(); }
    void PutValue(int value) override { GetPBPortBankSelect().SelectBank(value); }
    static void WriteScript(CHMIScriptWriter& /*w*/) {}
};

// A bank key: on while its bank is selected; a press selects it (nothing
// when it is selected already).
class CPBFKeyCmdrCtrlBankSel : public CLCDFKeyCmdrCtrlSel, public CPBPortBankListener {
public:
    explicit CPBFKeyCmdrCtrlBankSel(CDataStream& stream);
    bool Execute() override;
    void OnBankChanged() override { NotifyKeyListeners(); }
};

// The screens' scripts and the tab memory of the PATCHBAY key.
const CHMIScript& PBInputScreenScript();
const CHMIScript& PBOutputScreenScript();
CLCDTabScreenMemorizer& PBTabs();

// The PATCHBAY key's handler (key 0x104), made by the start-up.
void CreatePatchbayKeyHandler();
void DestroyPatchbayKeyHandler();

// Opens INPUT on an input channel's row and its port's bank and column, or
// OUTPUT on an output channel's row and the bank and column of the port it
// feeds (the console's outputs 80..91 first); false for any other channel.
bool OpenPatchbayOnChannel(const CTargetCh& ch);
