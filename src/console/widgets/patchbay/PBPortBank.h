// Patchbay ports: the global numbering of input ports (0-117) and output
// ports (0-99) in banks (the two snake units A and B and the console's own
// ports), the bank selector with its listeners, the port and source labels,
// the output patch source table, and the listener that follows the port a
// channel is patched to.  Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/patchbay/UnitPictures.h"

class CVeskInfoPrms;

enum : int {
    kPBInputPorts = 118,
    kPBOutputPorts = 100,
    kPBBankConsole = 2,
    kPBBankCount = 7,
    kPBOutputSourceCount = 118,
};

// How a port is labelled; a text is null when the port has none.
struct SPBPortLabel {
    const char* bankName = nullptr;
    const char* shortName = nullptr;
    const char* prefix = nullptr;
    const char* fixedName = nullptr;
    int bank = -1;
    int position = 0;  // within the bank; the port's number is position + 1
};

// False (bank -1) for a port outside the tables.
bool GetPBInputPortLabel(int port, SPBPortLabel* label);
bool GetPBOutputPortLabel(int port, SPBPortLabel* label);
// "[bank ]prefix(fixed|number)"; with neither part only the bank part.
void FormatPBPortLabel(const SPBPortLabel& label, char* text, size_t size, bool withBank, bool withPort);
// short bank name, prefix, then the fixed name or the number, run together.
void FormatPBPortShortLabel(const SPBPortLabel& label, char* text, size_t size);
// The bank of an input port (banks 3 to 6 count as the console's, 2) and,
// when asked, its channel within that bank; -1 outside 0..117.
int GetPBInputPortBank(int port, int* channel);
// The bank of an output port (0 Vesk A, 1 Vesk B, 2 the console) and, when
// asked, its column within that bank (-1 for the console's LAN outputs,
// which have none); -1 outside 0..99.
int GetPBOutputPortBank(int port, int* column);

// An output patch source: a channel, or a label (with a number when index
// is not negative), and its source code.
struct SPBOutputSource {
    int8_t kind;
    int8_t index;
    const char* label;
    int16_t code;
};
int GetPBOutputSourceCount();
// Entry 0..117, or null.
const SPBOutputSource* GetPBOutputEntry(int i);
int FindPBOutputIndex(int code);
int FindPBOutputIndexOfCh(const CTargetCh& ch);
// The entry's channel; no target for a label entry or an index outside.
CTargetCh GetPBOutputSourceCh(int i);
// A label entry's label (and number), a channel entry's channel name.
bool GetPBOutputSourceLabel(int i, char* text, size_t size);
// CH n 23 + n, AUX n 7 + n, MAIN n n, MTX n 15 + n, MAIN C 2, else -1.
int GetPBSourceCode(const CTargetCh& ch);
CTargetCh GetPBSourceChannel(int code);
// The output port that carries a channel: a console output 80..91 first,
// else the first in number order; -1 when no output does (or the channel has
// no source code).  `matches`, when given, counts the ports carrying it.
int FindPBOutputPortOfCh(const CTargetCh& ch, int* matches = nullptr);
// The input port an input channel is patched to; -1 for none or for a
// channel that is no input channel.
int GetInputSourceOfCh(const CTargetCh& ch);
// An output patch source code as an input port: 68-107 ports 0-39,
// 148-171 80-103, 64-65 104-105, 56-63 106-113, 172-175 114-117, 66-67
// 118-119 (no bank), else -1.
int InputSourceToPort(int code);

class CPBPortBankListener;

class CPBPortBank {
public:
    virtual ~CPBPortBank() = default;
    virtual void NotifyBankChanged();
    CObjAnchor<CPBPortBankListener>& GetListeners() { return mListeners; }

private:
    CObjAnchor<CPBPortBankListener> mListeners;
};

// The bank the patchbay lists show (the console's at load).
class CPBPortBankSelect : public CPBPortBank {
public:
    // A bank 0..6 other than the selected one is stored and told.
    void SelectBank(int bank);
    int GetBank() const { return mBank; }
    // Channel (row) of the selected bank to port, -1 where it has none.
    int GetInputPort(int ch) const;
    int GetOutputPort(int ch) const;
    // Input port to the selected bank's channel, -1 where it has none.
    int GetBankChannel(int port) const;

private:
    uint8_t mBank = kPBBankConsole;
};
CPBPortBankSelect& GetPBPortBankSelect();

// Told of a bank change, and of the snake units' status and unit changes.
class CPBPortBankListener : public CUIVeskStatusListener, public CObjLinker<CPBPortBankListener> {
public:
    explicit CPBPortBankListener(CPBPortBank* bank);
    ~CPBPortBankListener() override;
    void OnVeskStatusChanged() override { OnBankChanged(); }
    void OnVeskUnitChanged(int) override { OnBankChanged(); }
    virtual void OnBankChanged() {}

private:
    CPBPortBank* mBank;
};

// The information records of snake unit A (0) and B (1).
class CPBVeskInfo {
public:
    explicit CPBVeskInfo(int unit) : mUnit(unit) {}
    const CVeskInfoPrms& GetInfo() const;

private:
    int mUnit;
};
CPBVeskInfo& GetPBVeskInfo(int unit);

// What a patchbay port list shows of a bank.
struct SPBBankInfo {
    bool present = false;
    const char* name = nullptr;
    const char* shortName = nullptr;
    int modelCode = -1;  // the unit's model (console: 13)
    const CHMIBitmap* picture = nullptr;  // the model's picture, null for none
    SPBPictureSize pictureHalf;
    uint32_t unitWords[4] = {};  // the first four words of the unit's record
    uint8_t counts[8] = {};
};
// False for a bank other than 0, 1, 2.
bool GetPBBankInfo(int bank, SPBBankInfo* info);

// Follows the port a channel is patched to: a CH its input patch, an output
// channel (AUX, MAIN, MTX, MAIN C) the output patches that carry it, on the
// console's outputs 80-91 first.
class CPrmListenerChPB : public CPrmListener, public CTargetCh {
public:
    explicit CPrmListenerChPB(CPrmDrawTarget* pane = nullptr) : CPrmListener(pane) {}
    // Binds to the channel's patch parameter and attaches.
    void SetChannel(int kind, int index);
    bool Update() override;
    void AttachTo(CPrmNotifier* notifier) override;

    int GetOutputPort() const { return mOutputPort; }
    bool IsPatchedToSeveral() const { return mSeveral != 0; }

private:
    bool IsOutput() const;
    int mOutputPort = -1;
    uint8_t mSeveral = 0;
};

// The short label of the channel's port ("..." after it when an output
// channel is patched to several outputs); false when it has none.
bool GetChPatchLabel(CPrmListenerChPB& listener, char* text, size_t size);
// The short label of an input port; false when it has none.
bool GetInputPortShortLabel(int port, char* text, size_t size);
