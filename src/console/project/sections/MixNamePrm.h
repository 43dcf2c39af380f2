// The name of a record of the parameter memory: the characters of prm 0
// (one element each) and, where the record has one, the extension byte of
// prm 1 (a strip's or a group's colour).
#pragma once

#include "console/project/format/DLPJNamePrm.h"
#include "console/project/sections/MixRecBinding.h"

// The extension byte: prm 1, limited to the range of limit.
class CDLPJConvMixNameExtPrm : public CDLPJConvNameExtPrm {
public:
    CDLPJConvMixNameExtPrm(CDLPJPrm* parent, const CMixRecBinding* record, MixDescFn limit);

protected:
    uint8_t* GetStorage() override;
    const SPrmDesc* GetDesc() override;

private:
    const CMixRecBinding* mRecord;
    MixDescFn mLimit;
};

// A NUL ends the name and blanks fill the rest, both ways; the characters are
// stored back limited to the range of limit (null: the record's own).
class CDLPJConvMixNamePrm : public CDLPJNamePrm {
public:
    CDLPJConvMixNamePrm(CDLPJPrm* parent, const CMixRecBinding* record, int length, bool withExtension,
                        MixDescFn limit = nullptr);

    void Import() override;
    void Export() override;

private:
    // The characters when each is a single byte (null otherwise).
    const CMixSmallBytes<16>* SmallChars();

    const CMixRecBinding* mRecord;
    MixDescFn mLimit;
    CDLPJConvMixNameExtPrm mExtConv;
    CMixElementValues<1, 16> mChars;  // prm 0, one element per character
    CMixSmallBytes<16> mSmallChars;   // the same, when they are single bytes
};
