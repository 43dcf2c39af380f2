// Device information of the units System Exclusive frames are addressed to:
// header template and device id, body bytes per library frame, library
// addresses, the parameter address map and the factories of the library
// transfer descriptors.
#pragma once

#include <cstdint>

#include "console/params/id/PrmId.h"
#include "console/params/id/PrmNames.h"

class CLibSetupper;
class CLibEditSetupper;

// The device id every frame to the console carries and every frame from it
// must carry: 0x10 until an identity reply sets it.
inline constexpr uint8_t kDefaultConsoleDeviceId = 0x10;
uint8_t GetConsoleDeviceId();
void SetConsoleDeviceId(int id);

class CMidiDevInfo {
public:
    explicit CMidiDevInfo(const uint8_t* header) : mHeader(header) {}
    virtual ~CMidiDevInfo() = default;
    CMidiDevInfo(const CMidiDevInfo&) = delete;
    CMidiDevInfo& operator=(const CMidiDevInfo&) = delete;

    virtual int GetDeviceId() const { return 0; }
    virtual int GetMaxDataBytes() const { return 128; }
    virtual int GetTransferOption() const { return 0; }
    // Size (0: no address; -1: not supported), linear address and value kind.
    virtual int PrmIdToAddress(PrmId id, uint32_t* address, int* kind) const = 0;
    // Size (0: no parameter), identifier and value kind.
    virtual int AddressToPrmId(uint32_t address, PrmId* id, int* kind) const = 0;
    // A console strip's mute or fader level as a control pair (group, b0, b1).
    virtual bool PrmIdToControl(PrmId /*id*/, int /*value*/, int* /*group*/, uint8_t* /*b0*/, uint8_t* /*b1*/) const
    {
        return false;
    }
    virtual bool ControlToPrmId(int /*group*/, uint8_t /*b0*/, uint8_t /*b1*/, PrmId* /*id*/, int* /*value*/) const
    {
        return false;
    }
    virtual int GetPrmValue(PrmId /*id*/) const { return 0; }
    // Address words (a1 a2 a3 a4), -1 when the unit has no libraries.
    virtual int32_t GetLibDataAddress(int /*kind*/) const { return -1; }
    virtual int32_t GetLibReplyAddress(int /*kind*/) const { return -1; }
    // Transfer descriptors; null when not supported.  The caller owns them.
    virtual CLibSetupper* CreateLibSetupper(int /*kind*/, int /*number*/) const { return nullptr; }
    virtual CLibEditSetupper* CreateLibEditSetupper(int /*kind*/, int /*number*/, int /*operation*/) const
    {
        return nullptr;
    }
    virtual CLibSetupper* CreateLibInfoSetupper(int kind, int number) const { return CreateLibSetupper(kind, number); }

    const uint8_t* GetHeader() const { return mHeader; }

private:
    const uint8_t* mHeader;  // six bytes, not owned
};

// The placeholder: six zero header bytes, device id 127, no addresses.
class CMidiDevInfoDummy : public CMidiDevInfo {
public:
    CMidiDevInfoDummy();
    int GetDeviceId() const override { return 127; }
    int PrmIdToAddress(PrmId, uint32_t* address, int* kind) const override;
    int AddressToPrmId(uint32_t, PrmId* id, int* kind) const override;
};

// The console: F0 41 dd 00 00 24, the console address map, libraries at
// 20 kind 00 00 (data) and 21 kind 00 00 (replies).
class COstraMidiDevInfoBase : public CMidiDevInfo {
public:
    COstraMidiDevInfoBase();
    int PrmIdToAddress(PrmId id, uint32_t* address, int* kind) const override;
    int AddressToPrmId(uint32_t address, PrmId* id, int* kind) const override;
    // b0 with bit 6: strip b0 & 0x3F's mute (value b1); b0 = s + 1: strip s's
    // fader at position b1 of the 128-position level table.  Group 0 and 1:
    // channels 24 * group + s; 9 DCA groups; 13 matrices; 14 AUX; 15 MAIN
    // (strip 2 the centre bus).
    bool PrmIdToControl(PrmId id, int value, int* group, uint8_t* b0, uint8_t* b1) const override;
    bool ControlToPrmId(int group, uint8_t b0, uint8_t b1, PrmId* id, int* value) const override;
    int32_t GetLibDataAddress(int kind) const override;
    int32_t GetLibReplyAddress(int kind) const override;
};

// The console with its settings: the console device id, current values from
// the stores, and the library senders' descriptors.
class COstraMidiDevInfo : public COstraMidiDevInfoBase {
public:
    int GetDeviceId() const override;
    int GetPrmValue(PrmId id) const override;
    CLibSetupper* CreateLibSetupper(int kind, int number) const override;
    CLibEditSetupper* CreateLibEditSetupper(int kind, int number, int operation) const override;
    CLibSetupper* CreateLibInfoSetupper(int kind, int number) const override;
};

// The console information every library message uses: its frame limit is
// system parameter 80 plus 1, its transfer option system parameter 81.
class COstraMidiDevInfoVari : public COstraMidiDevInfo {
public:
    int GetMaxDataBytes() const override;
    int GetTransferOption() const override;
};

// A personal mixer on a snake port: F0 41 unit 00 00 38, the personal-mixer
// address map, libraries at port, 0x10 + kind (data) and port, 0x20 + kind
// (replies).
class CQuilloMidiDevInfoBase : public CMidiDevInfo {
public:
    CQuilloMidiDevInfoBase(int port, int unit);
    int GetDeviceId() const override { return mUnit; }
    int PrmIdToAddress(PrmId id, uint32_t* address, int* kind) const override;
    // Identifiers of this unit.
    int AddressToPrmId(uint32_t address, PrmId* id, int* kind) const override;
    int32_t GetLibDataAddress(int kind) const override;
    int32_t GetLibReplyAddress(int kind) const override;
    int GetPort() const { return mPort; }
    int GetUnit() const { return mUnit; }

protected:
    uint8_t mPort;
    uint8_t mUnit;
};

// The personal mixer with its data: values from the all-units store, and
// the library senders' descriptors of its memories, settings and image.
class CQuilloMidiDevInfo : public CQuilloMidiDevInfoBase {
public:
    using CQuilloMidiDevInfoBase::CQuilloMidiDevInfoBase;
    int GetPrmValue(PrmId id) const override;
    CLibSetupper* CreateLibSetupper(int kind, int number) const override;
};

// The three static device informations.
const CMidiDevInfoDummy& GetMidiDevInfoDummy();
const COstraMidiDevInfo& GetOstraMidiDevInfo();
const COstraMidiDevInfoVari& GetOstraMidiDevInfoVari();

