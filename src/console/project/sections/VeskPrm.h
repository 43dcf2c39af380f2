// The snake-unit records of a project file: the configuration byte "CONF"
// and the port record, bound to the 40-byte unit record of one snake port
// (see CVeskInfoPrms for its bytes).
//
//   "CONF"
//   "PORT" (written as "INFO") { "DEV " { "COM ", "SLOT" } }
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJTablePrm.h"
#include "console/project/sections/DLPJGroupPrm.h"
#include "console/project/sections/DLPJRecConv.h"

// Slot module codes: unit record -> file and back (a code either side does
// not know gives 0).
int VeskSlotToFile(int code);
int VeskSlotFromFile(int code);

class CDLPJVeskConfPrm : public CDLPJFixedPrm<SDLPJBytes<0>> {
public:
    explicit CDLPJVeskConfPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "CONF") {}
    bool IsRequired(uint16_t, int16_t) override { return false; }
};

// Byte 6 of the stored console configuration block (0 without one).  Saved
// only: loading a project never changes the configuration block.
class CDLPJConvVeskConfPrm : public CDLPJVeskConfPrm {
public:
    // block: the configuration block (kConfigBlockSize bytes), or null; it
    // counts as stored when it carries its marks at both ends.
    CDLPJConvVeskConfPrm(CDLPJPrm* parent, const uint8_t* block) : CDLPJVeskConfPrm(parent), mBlock(block) {}
    void Import() override;

private:
    const uint8_t* mBlock;
};

// Unit record bytes 0, 1, 2, 23..39 (model code, counts, name flag, name).
class CDLPJVeskDevComPrm : public CDLPJFixedPrm<SDLPJBytes<255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0>> {
public:
    explicit CDLPJVeskDevComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

// The module codes of slots 0..19 (unit record bytes 3..22).
class CDLPJVeskDevSlotPrm : public CDLPJTablePrm<char> {
public:
    explicit CDLPJVeskDevSlotPrm(CDLPJPrm* parent);
};

class CDLPJVeskDevPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJVeskDevPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "DEV ") {}
};

class CDLPJVeskPortPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJVeskPortPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "PORT") {}
};

// A unit record as the records see it: the 40 bytes of one port.
class CVeskUnitBinding {
public:
    explicit CVeskUnitBinding(uint8_t* unit = nullptr) : mUnit(unit) {}
    void Bind(uint8_t* unit) { mUnit = unit; }
    uint8_t* Get() const { return mUnit; }

private:
    uint8_t* mUnit;
};

class CDLPJConvVeskDevComPrm : public CDLPJVeskDevComPrm {
public:
    CDLPJConvVeskDevComPrm(CDLPJPrm* parent, const CVeskUnitBinding* unit) : CDLPJVeskDevComPrm(parent), mUnit(unit) {}
    void Import() override;
    void Export() override;

private:
    const CVeskUnitBinding* mUnit;
};

class CDLPJConvVeskDevSlotPrm : public CDLPJVeskDevSlotPrm {
public:
    CDLPJConvVeskDevSlotPrm(CDLPJPrm* parent, const CVeskUnitBinding* unit) : CDLPJVeskDevSlotPrm(parent), mUnit(unit) {}
    void Import() override;
    void Export() override;

private:
    const CVeskUnitBinding* mUnit;
};

class CDLPJConvVeskDevPrm : public CDLPJVeskDevPrm {
public:
    CDLPJConvVeskDevPrm(CDLPJPrm* parent, const CVeskUnitBinding* unit);

private:
    CDLPJConvVeskDevComPrm mCom;
    CDLPJConvVeskDevSlotPrm mSlot;
};

// unit: port p's 40-byte unit record; Bind re-points the record (and its
// children) at another port's.
class CDLPJConvVeskPortPrm : public CDLPJVeskPortPrm {
public:
    CDLPJConvVeskPortPrm(CDLPJPrm* parent, uint8_t* unit);
    void Bind(uint8_t* unit) { mUnit.Bind(unit); }

private:
    CVeskUnitBinding mUnit;
    CDLPJConvVeskDevPrm mDev;
};

static_assert(sizeof(CDLPJVeskDevComPrm::mBody) == 20);
