// Value controls: what a walk over an entry structure does with each value.
//
// A walk hands every parameter element to Apply with its descriptor, its
// place in the walked structure, the parameter number and the element; the
// control moves that one value (from or to the parameter memory, a scene
// record, a buffer, the other byte order).  A missing descriptor or place
// makes the transfer a no-op.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/params/id/PrmDesc.h"
#include "console/params/target/TargetCh.h"

class CLibValueCtrl {
public:
    // True for the parameter numbers the control leaves alone.
    using SkipTest = bool (*)(int prm);

    explicit CLibValueCtrl(SkipTest skip = nullptr) : mSkip(skip) {}
    virtual ~CLibValueCtrl() = default;
    CLibValueCtrl(const CLibValueCtrl&) = delete;
    CLibValueCtrl& operator=(const CLibValueCtrl&) = delete;

    // Transfer unless the skip test refuses the parameter.
    virtual void Apply(const SPrmDesc* desc, uint8_t* location, int prm, int element);
    virtual void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) = 0;

protected:
    SkipTest mSkip;
};

// Writes each descriptor's default.
class CLibValueCtrlInit : public CLibValueCtrl {
public:
    using CLibValueCtrl::CLibValueCtrl;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
};

// Replaces each value outside its descriptor's range by the default.
class CLibValueCtrlValidate : public CLibValueCtrl {
public:
    using CLibValueCtrl::CLibValueCtrl;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
};

// Notes the place (from base) and descriptor of each value, changing
// nothing.
class CLibValueCtrlNote : public CLibValueCtrl {
public:
    CLibValueCtrlNote(const uint8_t* base, size_t size) : mBase(base), mSize(size) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
    // False when a value lay outside the size bytes from base.
    bool AllInside() const { return mInside; }
    const std::vector<std::pair<uint32_t, SPrmDesc>>& GetChecks() const { return mChecks; }

private:
    const uint8_t* mBase;
    size_t mSize;
    bool mInside = true;
    std::vector<std::pair<uint32_t, SPrmDesc>> mChecks;
};

// Reverses the bytes of multi-byte values (twice restores them).
class CLibValueCtrlConvEndian : public CLibValueCtrl {
public:
    using CLibValueCtrl::CLibValueCtrl;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
};

// Reads the current values of one channel of the current scene.
class CLibValueCtrlCh : public CLibValueCtrl, public CTargetChServer {
public:
    CLibValueCtrlCh(int kind, int index, SkipTest skip = nullptr);
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;

    // The channel's identifier of (prm, element); stereo-linked channels
    // share the parameters of their pair.
    PrmId ChPrmId(int prm, int element);
    // The channel's current value.
    int ReadCh(int prm, int element);
};

// Writes values into the channel as checked writes with the flags.
class CLibValueCtrlChWrite : public CLibValueCtrlCh {
public:
    CLibValueCtrlChWrite(int kind, int index, int flags, SkipTest skip = nullptr)
        : CLibValueCtrlCh(kind, index, skip), mFlags(flags)
    {
    }
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;

protected:
    int mFlags;
};

// The descriptor of (prm, element) in the bus kind of a target (aux, main
// and main C, matrix); null when that bus has no such parameter.
const SPrmDesc* GetBusPrmDesc(int targetKind, int prm, int element);

// Reads a bus into the output-channel form; what the bus lacks takes the
// descriptor's default.
class CLibValueCtrlOutCh : public CLibValueCtrlCh {
public:
    using CLibValueCtrlCh::CLibValueCtrlCh;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
};

// Writes the output-channel form into a bus: only what the bus has.
class CLibValueCtrlOutChWrite : public CLibValueCtrlChWrite {
public:
    using CLibValueCtrlChWrite::CLibValueCtrlChWrite;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
};

// Copies values into the same places of an input channel record.
class CLibValueCtrlChBuf : public CLibValueCtrl {
public:
    explicit CLibValueCtrlChBuf(uint8_t* record) : mRecord(record) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;

private:
    uint8_t* mRecord;
};

// Bus records (aux, main, matrix) to and from the output-channel form.
enum LibBusKind : int { kLibBusAux, kLibBusMain, kLibBusMtx };

// Fills the walked output-channel form from a bus record; what the bus
// lacks takes the descriptor's default.
class CLibValueCtrlBus : public CLibValueCtrl {
public:
    CLibValueCtrlBus(int bus, const uint8_t* record) : mBus(bus), mRecord(record) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;

private:
    int mBus;
    const uint8_t* mRecord;
};
class CLibValueCtrlAux : public CLibValueCtrlBus {
public:
    explicit CLibValueCtrlAux(const uint8_t* record) : CLibValueCtrlBus(kLibBusAux, record) {}
};
class CLibValueCtrlMain : public CLibValueCtrlBus {
public:
    explicit CLibValueCtrlMain(const uint8_t* record) : CLibValueCtrlBus(kLibBusMain, record) {}
};
class CLibValueCtrlMtx : public CLibValueCtrlBus {
public:
    explicit CLibValueCtrlMtx(const uint8_t* record) : CLibValueCtrlBus(kLibBusMtx, record) {}
};

// Copies the walked output-channel form into a bus record where the bus
// has the parameter.
class CLibValueCtrlBusBuf : public CLibValueCtrl {
public:
    CLibValueCtrlBusBuf(int bus, uint8_t* record) : mBus(bus), mRecord(record) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;

private:
    int mBus;
    uint8_t* mRecord;
};
class CLibValueCtrlAuxBuf : public CLibValueCtrlBusBuf {
public:
    explicit CLibValueCtrlAuxBuf(uint8_t* record) : CLibValueCtrlBusBuf(kLibBusAux, record) {}
};
class CLibValueCtrlMainBuf : public CLibValueCtrlBusBuf {
public:
    explicit CLibValueCtrlMainBuf(uint8_t* record) : CLibValueCtrlBusBuf(kLibBusMain, record) {}
};
class CLibValueCtrlMtxBuf : public CLibValueCtrlBusBuf {
public:
    explicit CLibValueCtrlMtxBuf(uint8_t* record) : CLibValueCtrlBusBuf(kLibBusMtx, record) {}
};

// An FX or GEQ unit record of the current scene, read value by value.
class CLibValueCtrlUnit : public CLibValueCtrl {
public:
    CLibValueCtrlUnit(int block, int unit) : mBlock(block), mUnit(unit) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;

private:
    int mBlock;
    int mUnit;
};
class CLibValueCtrlFx : public CLibValueCtrlUnit {
public:
    explicit CLibValueCtrlFx(int unit);
};
class CLibValueCtrlGeq : public CLibValueCtrlUnit {
public:
    explicit CLibValueCtrlGeq(int unit);
};

// Copies the walked values into an own unit record buffer.
class CLibValueCtrlUnitWriteBuf : public CLibValueCtrl {
public:
    CLibValueCtrlUnitWriteBuf(int block, int size);
    ~CLibValueCtrlUnitWriteBuf() override;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
    uint8_t* GetBuffer() const { return mBuffer; }

private:
    int mBlock;
    uint8_t* mBuffer;
};
class CLibValueCtrlFxWriteBuf : public CLibValueCtrlUnitWriteBuf {
public:
    CLibValueCtrlFxWriteBuf();
};
class CLibValueCtrlGeqWriteBuf : public CLibValueCtrlUnitWriteBuf {
public:
    CLibValueCtrlGeqWriteBuf();
};

// The input patch of one input channel.
class CLibValueCtrlInPb : public CLibValueCtrl {
public:
    explicit CLibValueCtrlInPb(int channel) : mNumber(channel) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
    void SetNumber(int number) { mNumber = number; }

protected:
    PrmId Id() const;
    int mNumber;
};
class CLibValueCtrlInPbWrite : public CLibValueCtrlInPb {
public:
    using CLibValueCtrlInPb::CLibValueCtrlInPb;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
};

// The output patch of one output port.
class CLibValueCtrlOutPb : public CLibValueCtrl {
public:
    explicit CLibValueCtrlOutPb(int port) : mNumber(port) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
    void SetNumber(int number) { mNumber = number; }

protected:
    PrmId Id() const;
    int mNumber;
};
class CLibValueCtrlOutPbWrite : public CLibValueCtrlOutPb {
public:
    using CLibValueCtrlOutPb::CLibValueCtrlOutPb;
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override;
};
