// The board records of a mixer scene: the input board "IBRD" (head-amp
// settings of the 22 console inputs, the RCA pair and the 80 channels of the
// two Vesk snake ports) and the output board "OBRD" (mode and sample rate of
// the 80 Vesk output channels).
//
//   "IBRD" { "ANLG" { "CNSL" 22 x "CH  ", "RCA " 2 x "CH  " }, "Vesk" 2 x "PORT" 40 x "CH  " }
//   "OBRD" { "Vesk" 2 x "PORT" 40 x "CH  " }
//
// Each port is a record of the board block (16 bytes); its type byte (low 7
// bits; the top bit is a flag) says which settings it holds.  A channel
// record carries settings only when its port is of the conversion's type.
#pragma once

#include <cstdint>

#include "console/params/system/VeskInfoPrms.h"
#include "console/project/format/DLPJListPrm.h"
#include "console/project/sections/MixRecBinding.h"

// ---------------------------------------------------------------------------
// Input board.

// Body of "CH  ": present (1: settings follow), a length byte (3 or 0, not
// kept), then gain, pad and phantom.
struct SMixInPortChBody {
    uint8_t mPresent = 0;
    int8_t mGain = 0;  // in the file's numbering
    uint8_t mPad = 0;
    uint8_t mPhantom = 0;
};

class CDLPJMixInPortChPrm : public CDLPJPrm {
public:
    static constexpr uint8_t kPresent = 1;

    explicit CDLPJMixInPortChPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "CH  ") {}

    void Clear() override { mBody = SMixInPortChBody{}; }
    // A length above 3 has its surplus skipped; a shorter one keeps the
    // later settings at 0.
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    SMixInPortChBody mBody{};
};

// One port type's numbering: the file's gain is offset - memory index (a
// padded XLR gain is 20 dB higher); the pad and phantom parameters, or -1.
struct SMixInPortKind {
    int type;
    int gainPrm;
    int padPrm;
    int phantomPrm;
    int gainOffset;
    bool padRaisesGain;
};

// A channel of one port type, bound to the port its list chooses.  Saving
// writes settings only for a port of the type; loading settings re-types
// the port.
class CDLPJConvMixInPortChPrm : public CDLPJMixInPortChPrm {
public:
    void Import() override;
    void Export() override;

protected:
    CDLPJConvMixInPortChPrm(CDLPJPrm* parent, const CMixRecBinding* port, const SMixInPortKind& kind);

private:
    const CMixRecBinding* mPort;
    const SMixInPortKind* mKind;
};

// Console inputs 1-16: type 3, gain prm 11 (0..69, file +4 .. -65, a padded
// gain 20 dB higher), phantom prm 13.
class CDLPJConvMixInPortChCnslXLRPrm : public CDLPJConvMixInPortChPrm {
public:
    CDLPJConvMixInPortChCnslXLRPrm(CDLPJPrm* parent, const CMixRecBinding* port);
};

// Console inputs 17-24: type 5, gain prm 17 (0..32, file +4 .. -28); pad
// and phantom are neither saved nor loaded.
class CDLPJConvMixInPortChCnslTRSPrm : public CDLPJConvMixInPortChPrm {
public:
    CDLPJConvMixInPortChCnslTRSPrm(CDLPJPrm* parent, const CMixRecBinding* port);
};

// Vesk snake channels: type 1, gain prm 1 (0..55, file -10 .. -65), pad
// prm 2, phantom prm 3.
class CDLPJConvMixInPortChVeskPrm : public CDLPJConvMixInPortChPrm {
public:
    CDLPJConvMixInPortChVeskPrm(CDLPJPrm* parent, const CMixRecBinding* port);
};

// A port: a counted list of channels, under a tag its owner gives.
class CDLPJMixInPortPrm : public CDLPJListPrm {
public:
    CDLPJMixInPortPrm(CDLPJPrm* parent, const char* tag) : CDLPJListPrm(parent, tag) {}
};

// A port of count channels from input-board port firstPort on; GetElement
// re-binds the channel of the item's kind to that port.
class CDLPJConvMixInPortPrm : public CDLPJMixInPortPrm {
public:
    CDLPJPrm* GetElement(int index) override;
    int GetElementCount() override { return mCount; }
    void SetFirstPort(int port) { mFirstPort = port; }

protected:
    enum ChKind : int { kXLR, kTRS, kVesk };
    // inBrd: the 104 records of the input board block, or null.
    CDLPJConvMixInPortPrm(CDLPJPrm* parent, const char* tag, uint8_t* inBrd, int firstPort, int count);
    virtual ChKind KindOf(int index) = 0;

private:
    uint8_t* mInBrd;
    int mFirstPort;
    int mCount;
    CMixRecBinding mPort;
    CDLPJConvMixInPortChCnslXLRPrm mXLR;
    CDLPJConvMixInPortChCnslTRSPrm mTRS;
    CDLPJConvMixInPortChVeskPrm mVesk;
};

// Console inputs 1-22 (ports 80-101): XLR items 0-15, TRS items 16-21.
class CDLPJConvMixInPortConsolePrm : public CDLPJConvMixInPortPrm {
public:
    CDLPJConvMixInPortConsolePrm(CDLPJPrm* parent, uint8_t* inBrd);

protected:
    ChKind KindOf(int index) override;
};

// The RCA pair (ports 102-103), TRS.
class CDLPJConvMixInPortRcaPrm : public CDLPJConvMixInPortPrm {
public:
    CDLPJConvMixInPortRcaPrm(CDLPJPrm* parent, uint8_t* inBrd);

protected:
    ChKind KindOf(int) override { return kTRS; }
};

// One Vesk port of 40 channels (ports 0-39 or 40-79).
class CDLPJConvMixInPortVeskPrm : public CDLPJConvMixInPortPrm {
public:
    CDLPJConvMixInPortVeskPrm(CDLPJPrm* parent, uint8_t* inBrd);

protected:
    ChKind KindOf(int) override { return kVesk; }
};

// "ANLG": the console port, the RCA port and a talkback port, read and
// written under "CNSL", "RCA " and "TB  ".
class CDLPJMixInBrdAnalogPrm : public CDLPJPrm {
public:
    explicit CDLPJMixInBrdAnalogPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "ANLG") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mConsole = nullptr;
    CDLPJPrm* mRca = nullptr;
    CDLPJPrm* mTalkback = nullptr;
};

// No talkback port: its settings live in the system part, not in scenes.
class CDLPJConvMixInBrdAnalogPrm : public CDLPJMixInBrdAnalogPrm {
public:
    CDLPJConvMixInBrdAnalogPrm(CDLPJPrm* parent, uint8_t* inBrd);

private:
    CDLPJConvMixInPortConsolePrm mConsoleConv;
    CDLPJConvMixInPortRcaPrm mRcaConv;
};

// "Vesk": a counted list of ports under "PORT".
class CDLPJMixInBrdVeskPrm : public CDLPJListPrm {
public:
    explicit CDLPJMixInBrdVeskPrm(CDLPJPrm* parent) : CDLPJListPrm(parent, "Vesk") {}
};

// Ports A and B through one port object.
class CDLPJConvMixInBrdVeskPrm : public CDLPJMixInBrdVeskPrm {
public:
    CDLPJConvMixInBrdVeskPrm(CDLPJPrm* parent, uint8_t* inBrd);
    CDLPJPrm* GetElement(int index) override;
    int GetElementCount() override { return kVeskPortCount; }

private:
    CDLPJConvMixInPortVeskPrm mPort;
};

// "IBRD": the analog board, then the Vesk board.
class CDLPJMixInBrdPrm : public CDLPJPrm {
public:
    // About a hundred small port chunks in under 4 KB: walked in memory.
    explicit CDLPJMixInBrdPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "IBRD") { SetInMemory(true); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mAnalog = nullptr;
    CDLPJPrm* mVesk = nullptr;
};

// The whole input board; inBrd: the 104 records of block 1, or null.
class CDLPJConvMixInBrdPrm : public CDLPJMixInBrdPrm {
public:
    CDLPJConvMixInBrdPrm(CDLPJPrm* parent, uint8_t* inBrd);

private:
    CDLPJConvMixInBrdAnalogPrm mAnalogConv;
    CDLPJConvMixInBrdVeskPrm mVeskConv;
};

// ---------------------------------------------------------------------------
// Output board.

// The settings of "CH  ", in file order: mode, reserved, rate in 100 Hz.
struct SMixOutPortChSettings {
    uint8_t mMode = 0;
    uint8_t mReserved = 0;
    uint16_t mRate = 0;
};
static_assert(sizeof(SMixOutPortChSettings) == 4);

// Body: present (2: settings follow), a length byte (4 or 0, not kept), then
// the settings.
class CDLPJMixOutPortChPrm : public CDLPJPrm {
public:
    static constexpr uint8_t kPresent = 2;

    explicit CDLPJMixOutPortChPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "CH  ") {}

    void Clear() override;
    // The rate is reversed only when settings are present.
    void SwapOrder() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    uint8_t mPresent = 0;
    SMixOutPortChSettings mSettings{};
};

// The rate of rate index i (0..5), or 0; the index of a rate, or -1.
int OutPortRateToFile(int index);
int OutPortRateFromFile(int rate);

// A Vesk output channel: port type 2 with mode prm 5 (0..2) and rate index
// prm 6 (0..4).  Loading stores into ports of type 2 only and never changes
// the type; a rate whose index lies outside the parameter's range (320 or
// one not in the table) keeps the index as it was.
class CDLPJConvMixOutPortChVeskPrm : public CDLPJMixOutPortChPrm {
public:
    CDLPJConvMixOutPortChVeskPrm(CDLPJPrm* parent, const CMixRecBinding* port);
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mPort;
};

class CDLPJMixOutPortPrm : public CDLPJListPrm {
public:
    explicit CDLPJMixOutPortPrm(CDLPJPrm* parent) : CDLPJListPrm(parent, "PORT") {}
};

// 40 channels from output-board port firstPort on.
class CDLPJConvMixOutPortVeskPrm : public CDLPJMixOutPortPrm {
public:
    // outBrd: the 100 records of block 2, or null.
    CDLPJConvMixOutPortVeskPrm(CDLPJPrm* parent, uint8_t* outBrd, int firstPort);
    CDLPJPrm* GetElement(int index) override;
    int GetElementCount() override { return kVeskOutputsPerPort; }

private:
    uint8_t* mOutBrd;
    int mFirstPort;
    CMixRecBinding mPort;
    CDLPJConvMixOutPortChVeskPrm mChannel;
};

class CDLPJMixOutBrdVeskPrm : public CDLPJListPrm {
public:
    explicit CDLPJMixOutBrdVeskPrm(CDLPJPrm* parent) : CDLPJListPrm(parent, "Vesk") {}
};

// Ports A (0-39) and B (40-79).
class CDLPJConvMixOutBrdVeskPrm : public CDLPJMixOutBrdVeskPrm {
public:
    CDLPJConvMixOutBrdVeskPrm(CDLPJPrm* parent, uint8_t* outBrd);
    CDLPJPrm* GetElement(int index) override;
    int GetElementCount() override { return kVeskPortCount; }

private:
    CDLPJConvMixOutPortVeskPrm mPortA;
    CDLPJConvMixOutPortVeskPrm mPortB;
};

// "OBRD": the Vesk board.
class CDLPJMixOutBrdPrm : public CDLPJPrm {
public:
    explicit CDLPJMixOutBrdPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "OBRD") { SetInMemory(true); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mVesk = nullptr;
};

class CDLPJConvMixOutBrdPrm : public CDLPJMixOutBrdPrm {
public:
    CDLPJConvMixOutBrdPrm(CDLPJPrm* parent, uint8_t* outBrd);

private:
    CDLPJConvMixOutBrdVeskPrm mVeskConv;
};
