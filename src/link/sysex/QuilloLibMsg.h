// A personal mixer's memories, settings and image travel as library series
// at its library addresses: data of kind k at port, 0x10 + k, 00, 00 and
// replies at port, 0x20 + k, 00, 00, the unit being the frames' device id.
// Kinds: 0 the current memory (2010 bytes), 1 and 5 parts of a unit image
// for a project, 2 the unit settings (32 bytes), 3 a memory's name record
// (16 bytes), 4 the whole image (2042 bytes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/LibMsgParser.h"

enum QuilloLibKind : int {
    kQuilloLibMemory = 0,
    kQuilloLibProjectPart = 1,
    kQuilloLibSystem = 2,
    kQuilloLibMemoryName = 3,
    kQuilloLibImage = 4,
    kQuilloLibAllMemory = 5,
};

// --- sending ---------------------------------------------------------------

// What every personal-mixer descriptor shares: the unit's port and number
// and its address bytes port, 0x10 + (kind & 15), 0, 0.  The information
// block's status word is the first 16-bit word of the data as it lies in
// memory.
class CLibSetupperQuilloGen : public CLibSetupper {
public:
    CLibSetupperQuilloGen(int port, int unit, int kind, int number);
    uint8_t GetAddressByte(int i) const override;

protected:
    // Takes `size` bytes and their status word.
    void Take(const uint8_t* data, size_t size);

    uint8_t mPort;
    uint8_t mUnit;
};

// Kind 0: the memory section of the unit's image, in transfer order.
class CQuilloLibCurSceneSetupper : public CLibSetupperQuilloGen {
public:
    using CLibSetupperQuilloGen::CLibSetupperQuilloGen;
    bool Prepare() override;
};

// Kind 2: the unit-settings section of the unit's image, in transfer order.
class CQuilloLibSystemSetupper : public CLibSetupperQuilloGen {
public:
    using CLibSetupperQuilloGen::CLibSetupperQuilloGen;
    bool Prepare() override;
};

// Kind 3: number 0 the current settings' name (bytes 2-17 of the image),
// number n the name of memory n - 1; status word 1.
class CQuilloLibMemoryNameSetupper : public CLibSetupperQuilloGen {
public:
    using CLibSetupperQuilloGen::CLibSetupperQuilloGen;
    bool Prepare() override;
};

// Kind 4: the whole image, in transfer order.
class CQuilloLibMixAndSystemSetupper : public CLibSetupperQuilloGen {
public:
    using CLibSetupperQuilloGen::CLibSetupperQuilloGen;
    bool Prepare() override;
};

// Kind 5: memory `number` of the project being loaded.
class CQuilloLibAllMemorySetupper : public CLibSetupperQuilloGen {
public:
    using CLibSetupperQuilloGen::CLibSetupperQuilloGen;
    bool Prepare() override;
};

// The descriptor of a kind; other kinds get the empty one (kind 255, number
// -1), whose preparation fails.  The caller owns it.
CLibSetupper* CreateQuilloLibSetupper(int port, int unit, int kind, int number);

// --- receiving -------------------------------------------------------------

// A series from one unit (port, unit): kind a2 & 15 and offsets a3 << 7 | a4,
// so an announced length the 14-bit offsets cannot reach is refused before
// anything is allocated.
class CQuilloLibMsgParserBase : public CLibMsgParserBase {
public:
    static constexpr size_t kQuilloSeriesLimit = 0x4000;

    CQuilloLibMsgParserBase(int port, int unit) : mPort(port), mUnit(unit) {}
    int GetPort() const { return mPort; }
    int GetUnit() const { return mUnit; }

protected:
    size_t GetSeriesLimit() const override { return kQuilloSeriesLimit; }

    int mPort;
    int mUnit;
};

// Data from a unit, applied by kind once complete: the memory (0), unit
// settings (2) and image (4) go back to memory order and into the unit's
// image in the all-units store (0 and 2 only for a unit of model 2; the
// unit must be in its port's list); project parts (1, 5) go to the
// project-save manager, a name record (3, number n) to the memory manager
// as memory n - 1.  Each kind is applied only with exactly its size, only
// on port 0 or 1, and nothing is sent back.
class CQuilloLibMsgParser : public CQuilloLibMsgParserBase {
public:
    using CQuilloLibMsgParserBase::CQuilloLibMsgParserBase;
    bool Apply() override;
};

// A unit's reply: only a first frame (offset 0) of more than 2 bytes is
// taken, kind, number (bytes 0-1, 7 bits each) and result byte; complete at
// once.
class CQuilloLibReplyMsgParserBase : public CLibMsgParserGen {
public:
    CQuilloLibReplyMsgParserBase(int port, int unit) : mPort(port), mUnit(unit) {}
    int Receive(int kind, int offset, const uint8_t* data, size_t length) override;
    void Reset() override;
    int GetKind() const override { return mKind; }
    int GetNumber() const { return mNumber; }
    int GetResult() const { return mResult; }
    int GetPort() const { return mPort; }
    int GetUnit() const { return mUnit; }

protected:
    int mPort;
    int mUnit;
    int mKind = kKindIdle;
    int mNumber = 0;
    int mResult = 0;
};

// Apply by kind: 3 the memory manager hears (port, unit, number); 4 the
// project-load and then the copy manager hear that the unit answered; 5 the
// same with the number; other kinds are ignored.
class CQuilloLibReplyMsgParser : public CQuilloLibReplyMsgParserBase {
public:
    using CQuilloLibReplyMsgParserBase::CQuilloLibReplyMsgParserBase;
    bool Apply() override;
};
