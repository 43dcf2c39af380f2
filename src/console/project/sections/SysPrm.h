// The console's system settings in a project file: the "SYS " section and the
// meter record "METR" of the "MIX " section, both bound to the system record
// (block 0x17, sys prm N below).
//
//   "SYS "  { "CONF",
//             "RMT "  { "SCI ", "MIDI" { "COM ", "PORT" { "MIDI", "USB ", "Vesk" } },
//                       "MRVA" { "COM ", "CTRL" (16 x "CH  ") } },
//             "PREF" { "PNL ", "UI  ", "REC "?, "PBKO"? { "COM ", "EXCL"? } },
//             "REC ",
//             "EMON"? { "COM ", "PREF" } }
//
// Every child but "CONF" is built only while the console is online when the
// section is constructed: offline, "SYS " is written with "CONF" alone and
// loading leaves the rest of the record as it was.  The records marked ? may
// be missing from any file.
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJListPrm.h"
#include "console/project/sections/DLPJGroupPrm.h"
#include "console/project/sections/DLPJRecConv.h"
#include "console/project/sections/MixRecBinding.h"

struct SSysConfigBody {
    uint32_t mSampleRate = 48000;  // sys prm 0: 0 is 48000 Hz, 1 is 44100 Hz
    uint8_t mMode = 0;             // sys prm 1 in its file numbering
    uint8_t mPrm2 = 1;
    uint8_t mPrm3 = 1;
    uint8_t mFixed[5] = {0, 3, 13, 0, 0};  // written as they are, never loaded
    void Swap() { SwapField(mSampleRate); }
};
static_assert(sizeof(SSysConfigBody) == 12);

struct SSysSciBody {
    uint32_t mBaud = 115200;  // sys prm 30
    void Swap() { SwapField(mBaud); }
};
static_assert(sizeof(SSysSciBody) == 4);

struct SSysMorvaChBody {
    uint8_t mKind = 255;      // sys prm 33, the source as {kind, index}
    uint8_t mIndex = 0;
    int16_t mLevel35 = -32768;  // sys prm 35
    int16_t mLevel34 = 0;       // sys prm 34
    void Swap()
    {
        SwapField(mLevel35);
        SwapField(mLevel34);
    }
};
static_assert(sizeof(SSysMorvaChBody) == 6);

struct SMeterBody {
    int16_t mPrm5 = 0;
    uint8_t mBytes[6] = {1, 0, 0, 8, 0, 0};  // sys prm 6..10 in file numbering, then a reserved 0
    void Swap() { SwapField(mPrm5); }
};
static_assert(sizeof(SMeterBody) == 8);

// File numbering of the value tables.
int SysModeToFile(int mode);          // sys prm 1
int SysModeFromFile(int value);
int SysBaudToFile(int index);         // sys prm 30
int SysBaudFromFile(uint32_t baud);
int SysLinkSourceFromFile(int kind, int index);  // sys prm 33: -1 for a pair it has no number for

// --- data classes ------------------------------------------------------------

class CDLPJSysConfigPrm : public CDLPJFixedPrm<SSysConfigBody> {
public:
    explicit CDLPJSysConfigPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "CONF") {}
};

class CDLPJSysRemoteSciPrm : public CDLPJFixedPrm<SSysSciBody> {
public:
    explicit CDLPJSysRemoteSciPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "SCI ") {}
};

class CDLPJSysMidiComPrm : public CDLPJFixedPrm<SDLPJBytes<16, 0>> {
public:
    explicit CDLPJSysMidiComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJSysMidiPortSwPrm : public CDLPJFixedPrm<SDLPJBytes<0, 0, 0, 0, 0>> {
public:
    CDLPJSysMidiPortSwPrm(CDLPJPrm* parent, const char* tag) : CDLPJFixedPrm(parent, tag) {}
};

class CDLPJSysMidiPortPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJSysMidiPortPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "PORT") {}
};

// A u16 big-endian port count, then the "PORT" records; reading takes at most
// the pack's own count.
class CDLPJSysMidiPortPackPrm : public CDLPJPrm {
public:
    CDLPJSysMidiPortPackPrm(CDLPJPrm* parent, const char* tag, int portCount)
        : CDLPJPrm(parent, tag), mPortCount(portCount)
    {
    }
    // Port i of the pack, or null.
    virtual CDLPJPrm* GetPort(int index) = 0;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    int mPortCount;
};

class CDLPJSysMidiPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJSysMidiPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "MIDI") {}
};

class CDLPJSysMorvaComPrm : public CDLPJFixedPrm<SDLPJBytes<0>> {
public:
    explicit CDLPJSysMorvaComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJSysMorvaChPrm : public CDLPJFixedPrm<SSysMorvaChBody> {
public:
    explicit CDLPJSysMorvaChPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "CH  ") {}
};

// "COM ", then the counted list "CTRL" of the link channels, each looked for
// after the previous one and, failing that, from the start of the body.
class CDLPJSysMorvaPrm : public CDLPJPrm {
public:
    static constexpr int kChannelCount = 16;

    explicit CDLPJSysMorvaPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "MRVA"), mList(this) {}
    // Channel i of the list, or null.
    virtual CDLPJPrm* GetChannel(int index) = 0;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mCom = nullptr;
    int mChannelCount = kChannelCount;

private:
    class CList : public CDLPJListPrm {
    public:
        explicit CList(CDLPJSysMorvaPrm* owner) : CDLPJListPrm(owner, "CTRL"), mOwner(owner) {}
        CDLPJPrm* GetElement(int index) override { return mOwner->GetChannel(index); }
        int GetElementCount() override { return mOwner->mChannelCount; }

    private:
        CDLPJSysMorvaPrm* mOwner;
    };
    CList mList;
};

class CDLPJSysRemotePrm : public CDLPJGroupPrm {
public:
    explicit CDLPJSysRemotePrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "RMT ") {}
};

class CDLPJSysPrefPanelPrm : public CDLPJFixedPrm<SDLPJBytes<100, 70, 0>> {
public:
    explicit CDLPJSysPrefPanelPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "PNL ") {}
};

class CDLPJSysPrefUIPrm : public CDLPJFixedPrm<SDLPJBytes<0, 0, 0, 0, 0, 0, 0>> {
public:
    explicit CDLPJSysPrefUIPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "UI  ") {}
};

class CDLPJSysPrefExtRecPrm : public CDLPJFixedPrm<SDLPJBytes<255, 255, 255, 0, 0, 0>> {
public:
    explicit CDLPJSysPrefExtRecPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "REC ") {}
    bool IsRequired(uint16_t, int16_t) override { return false; }
};

class CDLPJSysBlackoutComPrm : public CDLPJFixedPrm<SDLPJBytes<0>> {
public:
    explicit CDLPJSysBlackoutComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
    bool IsRequired(uint16_t, int16_t) override { return false; }
};

class CDLPJSysBlackoutExcludePrm : public CDLPJFixedPrm<SDLPJBytes<1, 0, 0, 0>> {
public:
    explicit CDLPJSysBlackoutExcludePrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "EXCL") {}
    bool IsRequired(uint16_t, int16_t) override { return false; }
};

class CDLPJSysPrefBlackoutPrm : public CDLPJOptionalGroupPrm {
public:
    explicit CDLPJSysPrefBlackoutPrm(CDLPJPrm* parent) : CDLPJOptionalGroupPrm(parent, "PBKO") {}
};

class CDLPJSysPrefPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJSysPrefPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "PREF") {}
};

class CDLPJSysRecPrm : public CDLPJFixedPrm<SDLPJBytes<0>> {
public:
    explicit CDLPJSysRecPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "REC ") {}
};

class CDLPJSysEngMonComPrm : public CDLPJFixedPrm<SDLPJBytes<255, 255, 255, 255, 255, 255>> {
public:
    explicit CDLPJSysEngMonComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJSysEngMonPrefPrm : public CDLPJFixedPrm<SDLPJBytes<1>> {
public:
    explicit CDLPJSysEngMonPrefPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "PREF") {}
};

class CDLPJSysEngMonPrm : public CDLPJOptionalGroupPrm {
public:
    explicit CDLPJSysEngMonPrm(CDLPJPrm* parent) : CDLPJOptionalGroupPrm(parent, "EMON") {}
};

class CDLPJSysPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJSysPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "SYS ") {}
};

class CDLPJMeterPrm : public CDLPJFixedPrm<SMeterBody> {
public:
    explicit CDLPJMeterPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "METR") {}
};

// --- conversions ---------------------------------------------------------------

// The system record (copy 0 of every parameter, or the copy of a MIDI port).
class CSysRecBinding : public CMixRecBinding {
public:
    // port: the copy of sys prm 26 and 27 (0..3).
    explicit CSysRecBinding(uint8_t* record, int port = 0);
};

// sys prm 0 by the sampling frequency (below 45000 Hz: 1), sys prm 1 through
// its file numbering (every value 0..7 comes back), sys prm 2 and 3.
class CDLPJConvSysConfigPrm : public CDLPJRecConv<CDLPJSysConfigPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

class CDLPJConvSysRemoteSciPrm : public CDLPJRecConv<CDLPJSysRemoteSciPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// sys prm 28, 29.
class CDLPJConvSysMidiComPrm : public CDLPJRecConv<CDLPJSysMidiComPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// The five switches of sys prm 26 (transmit) or 27 (receive) of one port.
class CDLPJConvSysMidiTxSwPrm : public CDLPJRecConv<CDLPJSysMidiPortSwPrm> {
public:
    CDLPJConvSysMidiTxSwPrm(CDLPJPrm* parent, const CMixRecBinding* port, int prm = 26, const char* tag = "TX  ")
        : CDLPJRecConv(parent, port, tag), mPrm(prm)
    {
    }
    void Import() override;
    void Export() override;

private:
    int mPrm;
};

class CDLPJConvSysMidiRxSwPrm : public CDLPJConvSysMidiTxSwPrm {
public:
    CDLPJConvSysMidiRxSwPrm(CDLPJPrm* parent, const CMixRecBinding* port)
        : CDLPJConvSysMidiTxSwPrm(parent, port, 27, "RX  ")
    {
    }
};

// One MIDI port: its own copy of the switches.
class CDLPJConvSysMidiPortPrm : public CDLPJSysMidiPortPrm {
public:
    CDLPJConvSysMidiPortPrm(CDLPJPrm* parent, uint8_t* record, int port);

private:
    CSysRecBinding mPort;
    CDLPJConvSysMidiTxSwPrm mTx;
    CDLPJConvSysMidiRxSwPrm mRx;
};

// The packs "MIDI" (port 0) and "USB " (port 1).
class CDLPJConvSysMidiPortPackPrm : public CDLPJSysMidiPortPackPrm {
public:
    CDLPJConvSysMidiPortPackPrm(CDLPJPrm* parent, const char* tag, uint8_t* record, int port);
    CDLPJPrm* GetPort(int index) override { return index == 0 ? &mPort : nullptr; }

private:
    CDLPJConvSysMidiPortPrm mPort;
};

// The pack "Vesk": ports 2 and 3.
class CDLPJConvSysMidiPortPackVeskPrm : public CDLPJSysMidiPortPackPrm {
public:
    CDLPJConvSysMidiPortPackVeskPrm(CDLPJPrm* parent, uint8_t* record);
    CDLPJPrm* GetPort(int index) override;

private:
    CDLPJConvSysMidiPortPrm mPorts[2];
};

class CDLPJConvSysMidiPrm : public CDLPJSysMidiPrm {
public:
    CDLPJConvSysMidiPrm(CDLPJPrm* parent, uint8_t* record, const CMixRecBinding* sys);

private:
    CDLPJConvSysMidiComPrm mCom;
    CDLPJGroupPrm mPortChunk;
    CDLPJConvSysMidiPortPackPrm mMidi;
    CDLPJConvSysMidiPortPackPrm mUsb;
    CDLPJConvSysMidiPortPackVeskPrm mVesk;
};

// sys prm 32.
class CDLPJConvSysMorvaComPrm : public CDLPJRecConv<CDLPJSysMorvaComPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// Element mChannel of sys prm 33 (the source), 35 and 34.
class CDLPJConvSysMorvaChPrm : public CDLPJRecConv<CDLPJSysMorvaChPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;

    int mChannel = 0;
};

class CDLPJConvSysMorvaPrm : public CDLPJSysMorvaPrm {
public:
    CDLPJConvSysMorvaPrm(CDLPJPrm* parent, const CMixRecBinding* sys);
    CDLPJPrm* GetChannel(int index) override;

private:
    CDLPJConvSysMorvaComPrm mComConv;
    CDLPJConvSysMorvaChPrm mChannelConv;  // rebound to each channel in turn
};

class CDLPJConvSysRemotePrm : public CDLPJSysRemotePrm {
public:
    CDLPJConvSysRemotePrm(CDLPJPrm* parent, uint8_t* record, const CMixRecBinding* sys);

private:
    CDLPJConvSysRemoteSciPrm mSci;
    CDLPJConvSysMidiPrm mMidi;
    CDLPJConvSysMorvaPrm mMorva;
};

// sys prm 39, 40.
class CDLPJConvSysPrefPanelPrm : public CDLPJRecConv<CDLPJSysPrefPanelPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// sys prm 36, 38, 37, 42, 43, 44.
class CDLPJConvSysPrefUIPrm : public CDLPJRecConv<CDLPJSysPrefUIPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// sys prm 45, 46, 47, 48.
class CDLPJConvSysPrefExtRecPrm : public CDLPJRecConv<CDLPJSysPrefExtRecPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// sys prm 49.
class CDLPJConvSysBlackoutComPrm : public CDLPJRecConv<CDLPJSysBlackoutComPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// sys prm 50, four elements.
class CDLPJConvSysBlackoutExcludePrm : public CDLPJRecConv<CDLPJSysBlackoutExcludePrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

class CDLPJConvSysPrefPrm : public CDLPJSysPrefPrm {
public:
    CDLPJConvSysPrefPrm(CDLPJPrm* parent, const CMixRecBinding* sys);

private:
    CDLPJConvSysPrefPanelPrm mPanel;
    CDLPJConvSysPrefUIPrm mUI;
    CDLPJConvSysPrefExtRecPrm mExtRec;
    CDLPJSysPrefBlackoutPrm mBlackout;
    CDLPJConvSysBlackoutComPrm mBlackoutCom;
    CDLPJConvSysBlackoutExcludePrm mBlackoutExclude;
};

// sys prm 11.
class CDLPJConvSysRecPrm : public CDLPJRecConv<CDLPJSysRecPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// sys prm 51, six elements.
class CDLPJConvSysEngMonComPrm : public CDLPJRecConv<CDLPJSysEngMonComPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// sys prm 52.
class CDLPJConvSysEngMonPrefPrm : public CDLPJRecConv<CDLPJSysEngMonPrefPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// record: the 274-byte system record.  Whether the children beyond "CONF"
// exist is decided by the console link's state now.
class CDLPJConvSysPrm : public CDLPJSysPrm {
public:
    CDLPJConvSysPrm(CDLPJPrm* parent, uint8_t* record);

    bool HasOnlineRecords() const { return mOnline; }

private:
    CSysRecBinding mSys;
    bool mOnline;
    CDLPJConvSysConfigPrm mConfig;
    CDLPJConvSysRemotePrm mRemote;
    CDLPJConvSysPrefPrm mPref;
    CDLPJConvSysRecPrm mRec;
    CDLPJSysEngMonPrm mEngMon;
    CDLPJConvSysEngMonComPrm mEngMonCom;
    CDLPJConvSysEngMonPrefPrm mEngMonPref;
};

// The meter settings, sys prm 5..10, of the "MIX " section.
class CDLPJConvMeterPrm : public CDLPJMeterPrm {
public:
    CDLPJConvMeterPrm(CDLPJPrm* parent, uint8_t* record);
    void Import() override;
    void Export() override;

private:
    CSysRecBinding mSys;
};
