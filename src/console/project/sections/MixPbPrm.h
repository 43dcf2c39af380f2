// The patchbay records of a mixer scene (and of the patchbay library
// entries): which source feeds each input channel, and which bus or input
// feeds each output port, every entry a patch point.
//
//   "IPB " { "CH  " 32 entries }   ("RTN ", "MAIN", "AUX ", "MTX ", "SOLO" never)
//   "OPB " { "ANLG" { "CNSL" 12 }, "DIGI" { "SPD ", "USB ", "DOCK", "LAN " of 2 },
//            "Vesk" 2 x "PORT" 40 }   ("RCA " and "AES3" never)
#pragma once

#include <cstdint>
#include <vector>

#include "console/params/system/VeskInfoPrms.h"
#include "console/project/format/DLPJListPrm.h"
#include "console/project/sections/MixRecBinding.h"
#include "console/project/sections/PatchPoint.h"

// Body: u16 big-endian count, then count patch points.  The capacity is fixed
// at construction and written as the count; reading fills at most the
// capacity, entries beyond the file's count keep their cleared "none".
class CDLPJMixPatchListPrm : public CDLPJPrm {
public:
    CDLPJMixPatchListPrm(CDLPJPrm* parent, const char* tag, int capacity);

    void Clear() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    int GetCapacity() const { return static_cast<int>(mEntries.size()); }
    std::vector<SPatchPoint> mEntries;
};

// ---------------------------------------------------------------------------
// Input patchbay.

class CDLPJMixInPbAsgnPrm : public CDLPJMixPatchListPrm {
public:
    using CDLPJMixPatchListPrm::CDLPJMixPatchListPrm;
};

class CDLPJMixInPbChAsgnPrm : public CDLPJMixInPbAsgnPrm {
public:
    CDLPJMixInPbChAsgnPrm(CDLPJPrm* parent, int capacity) : CDLPJMixInPbAsgnPrm(parent, "CH  ", capacity) {}
};

// The input patch of the 32 channels (prm 0 of each 1-byte record of
// inPb): an input source number, -1 none.  A source the patch cannot hold
// (-1..117) leaves the channel's patch as it was.
class CDLPJConvMixInPbChAsgnPrm : public CDLPJMixInPbChAsgnPrm {
public:
    CDLPJConvMixInPbChAsgnPrm(CDLPJPrm* parent, uint8_t* inPb);
    void Import() override;
    void Export() override;

private:
    uint8_t* mInPb;
};

// "IPB ": the lists under "CH  ", "RTN ", "MAIN", "AUX ", "MTX ", "SOLO".
class CDLPJMixInPbPrm : public CDLPJPrm {
public:
    explicit CDLPJMixInPbPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "IPB ") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mCh = nullptr;
    CDLPJPrm* mRtn = nullptr;
    CDLPJPrm* mMain = nullptr;
    CDLPJPrm* mAux = nullptr;
    CDLPJPrm* mMtx = nullptr;
    CDLPJPrm* mSolo = nullptr;
};

// The channel list only; inPb: the 32 records of block 3 (or a library
// entry of that layout), or null.
class CDLPJConvMixInPbPrm : public CDLPJMixInPbPrm {
public:
    CDLPJConvMixInPbPrm(CDLPJPrm* parent, uint8_t* inPb);

private:
    CDLPJConvMixInPbChAsgnPrm mChConv;
};

// ---------------------------------------------------------------------------
// Output patchbay.

class CDLPJMixOutPbAsgnPrm : public CDLPJMixPatchListPrm {
public:
    CDLPJMixOutPbAsgnPrm(CDLPJPrm* parent, int capacity, const char* tag = "PORT")
        : CDLPJMixPatchListPrm(parent, tag, capacity)
    {
    }
};

// Entry i: the bus source feeding output port firstPort + i (prm 0 of the
// 2-byte records of outPb), -1 none.
class CDLPJConvMixOutPbAsgnPrm : public CDLPJMixOutPbAsgnPrm {
public:
    CDLPJConvMixOutPbAsgnPrm(CDLPJPrm* parent, uint8_t* outPb, int firstPort, int count, const char* tag = "PORT");
    void Import() override;
    void Export() override;

private:
    uint8_t* mOutPb;
    int mFirstPort;
};

// "ANLG": "CNSL" and "RCA ".
class CDLPJMixOutPbAnalogPrm : public CDLPJPrm {
public:
    explicit CDLPJMixOutPbAnalogPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "ANLG") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mConsole = nullptr;
    CDLPJPrm* mRca = nullptr;
};

// Console outputs 1-12 (ports 80-91); no RCA outputs.
class CDLPJConvMixOutPbAnalogPrm : public CDLPJMixOutPbAnalogPrm {
public:
    CDLPJConvMixOutPbAnalogPrm(CDLPJPrm* parent, uint8_t* outPb);

private:
    CDLPJConvMixOutPbAsgnPrm mConsoleConv;
};

// "DIGI": "SPD ", "AES3", "USB ", "DOCK", "LAN ".
class CDLPJMixOutPbDigitalPrm : public CDLPJPrm {
public:
    explicit CDLPJMixOutPbDigitalPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "DIGI") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mSpd = nullptr;
    CDLPJPrm* mAes3 = nullptr;
    CDLPJPrm* mUsb = nullptr;
    CDLPJPrm* mDock = nullptr;
    CDLPJPrm* mLan = nullptr;
};

// Ports 92-93 ("AES/EBU OUT"), 98-99 (USB), 94-95 (DOCK), 96-97 (LAN); no
// AES3 pair.  Optional in every file.
class CDLPJConvMixOutPbDigitalPrm : public CDLPJMixOutPbDigitalPrm {
public:
    CDLPJConvMixOutPbDigitalPrm(CDLPJPrm* parent, uint8_t* outPb);
    bool IsRequired(uint16_t, int16_t) override { return false; }

private:
    CDLPJConvMixOutPbAsgnPrm mSpdConv;
    CDLPJConvMixOutPbAsgnPrm mUsbConv;
    CDLPJConvMixOutPbAsgnPrm mDockConv;
    CDLPJConvMixOutPbAsgnPrm mLanConv;
};

// "Vesk": a counted list of patch lists under "PORT".
class CDLPJMixOutPbVeskPrm : public CDLPJListPrm {
public:
    explicit CDLPJMixOutPbVeskPrm(CDLPJPrm* parent) : CDLPJListPrm(parent, "Vesk") {}
};

// Snake port A (ports 0-39) and B (40-79).
class CDLPJConvMixOutPbVeskPrm : public CDLPJMixOutPbVeskPrm {
public:
    CDLPJConvMixOutPbVeskPrm(CDLPJPrm* parent, uint8_t* outPb);
    CDLPJPrm* GetElement(int index) override;
    int GetElementCount() override { return kVeskPortCount; }

private:
    CDLPJConvMixOutPbAsgnPrm mPortA;
    CDLPJConvMixOutPbAsgnPrm mPortB;
};

// "OPB ": analog, digital, Vesk.
class CDLPJMixOutPbPrm : public CDLPJPrm {
public:
    explicit CDLPJMixOutPbPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "OPB ") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mAnalog = nullptr;
    CDLPJPrm* mDigital = nullptr;
    CDLPJPrm* mVesk = nullptr;
};

// outPb: the 100 records of block 12 (or a library entry of that layout),
// or null.
class CDLPJConvMixOutPbPrm : public CDLPJMixOutPbPrm {
public:
    CDLPJConvMixOutPbPrm(CDLPJPrm* parent, uint8_t* outPb);

private:
    CDLPJConvMixOutPbAnalogPrm mAnalogConv;
    CDLPJConvMixOutPbDigitalPrm mDigitalConv;
    CDLPJConvMixOutPbVeskPrm mVeskConv;
};
