// Layouts and descriptors of the records outside the scene image: the
// monitor record of the system part, the system record, the user record and
// the network record.
#include <cstddef>

#include "console/params/id/PrmField.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

using namespace prmrow;

namespace {

// Rows go by prm number, not by byte: prm 2 is at byte 8 but prm 3 at byte 4, and prm 15 comes
// before prm 14. The limits of the two delay rows agree: 400000 microseconds at 48 kHz are 19200
// samples.
constexpr SPrmField kMonFields[] = {
    /* 0 */ At(0, S16(-32768, 100, -32768)),
    /* 1 */ At(2, S8(0, 20, 0)),
    /* 2 */ At(8, S16(-32768, 100, 0)),
    /* 3 */ At(4, S8(0, 5, 0)),
    /* 4 */ At(5, S8(0, 1, 0)),
    /* 5 */ At(6, S8(0, 1, 0)),
    /* 6 */ At(7, S8(0, 1, 1)),
    /* 7 */ At(10, S8(0, 1, 0)),
    /* 8 */ At(11, S8(-1, 31, -1)),
    /* 9 */ At(12, S8(-1, 31, -1)),
    /* 10 */ At(16, S8(0, 1, 1)),
    /* 11 */ At(20, S32(0, 400000, 0)),
    /* 12 */ At(24, S32(0, 19200, 0)),
    /* 13 */ At(28, S8(0, 1, 0)),
    /* 14 */ At(30, S16(-32768, 0, -200)),
    /* 15 */ At(29, S8(0, 1, 0)),
};

// Prms 0-54 live in the system record, 55-82 in the system store's
// extension record.
constexpr SPrmField kSysFields[] = {
    /* 0 */ At(0, S8(0, 1, 0)),
    /* 1 */ At(1, S8(0, 7, 0)),
    /* 2 */ At(2, S8(0, 1, 1)),
    /* 3 */ At(3, S8(0, 1, 1)),
    /* 4 */ At(4, S8(0, 1, 1)),
    /* 5 */ At(6, S16(-18, 0, 0)),
    /* 6 */ At(8, S8(0, 4, 1)),
    /* 7 */ At(9, S8(0, 1, 0)),
    /* 8 */ At(10, S8(0, 7, 0)),
    /* 9 */ At(11, S8(0, 4, 4)),
    /* 10 */ At(12, S8(0, 2, 0)),
    /* 11 */ At(14, S8(0, 3, 0)),
    /* 12 */ At(15, S8(0, 1, 0, 32)),
    /* 13 */ At(47, S8(0, 1, 0, 2)),
    /* 14 */ At(49, S8(0, 1, 0)),
    /* 15 */ At(50, S8(0, 1, 0, 8)),
    /* 16 */ At(58, S8(0, 1, 0, 4)),
    /* 17 */ At(62, S8(0, 1, 0, 4)),
    /* 18 */ At(66, S8(0, 1, 0, 8)),
    /* 19 */ At(74, S8(0, 1, 0)),
    /* 20 */ At(75, S8(0, 1, 0)),
    /* 21 */ At(76, S8(0, 1, 0)),
    /* 22 */ At(77, S8(0, 1, 0)),
    /* 23 */ At(78, S8(0, 1, 0)),
    /* 24 */ At(79, S8(0, 1, 0, 14)),
    /* 25 */ At(93, S8(0, 1, 0, 10)),
    /* 26 */ CopiesAt(104, S8(0, 1, 0, 5), 4, 5),
    /* 27 */ CopiesAt(124, S8(0, 1, 0, 5), 4, 5),
    /* 28 */ At(144, S8(0, 31, 16)),
    /* 29 */ At(145, S8(0, 1, 0)),
    /* 30 */ At(146, S8(0, 6, 6)),
    /* 31 */ At(103, S8(0, 1, 1)),
    /* 32 */ At(148, S8(0, 1, 0)),
    /* 33 */ At(150, S8(-1, 53, -1, 16), 6),
    /* 34 */ At(152, S16(-32768, 100, 0, 16), 6),
    /* 35 */ At(154, S16(-32768, 100, -32768, 16), 6),
    /* 36 */ At(246, S8(0, 2, 0)),
    /* 37 */ At(247, S8(0, 1, 0)),
    /* 38 */ At(248, S8(-1, 7, 0)),
    /* 39 */ At(249, S8(0, 10, 10)),
    /* 40 */ At(250, S8(0, 1, 1)),
    /* 41 */ At(251, S8(0, 10, 5)),
    /* 42 */ At(253, S8(0, 1, 0)),
    /* 43 */ At(254, S8(0, 1, 0)),
    /* 44 */ At(255, S8(0, 1, 0)),
    /* 45 */ At(264, S8(0, 4, 2)),
    /* 46 */ At(265, S8(0, 1, 0)),
    /* 47 */ At(266, S8(0, 1, 0)),
    /* 48 */ At(267, S8(0, 1, 0)),
    /* 49 */ At(268, S8(0, 1, 0)),
    /* 50 */ At(269, S8(0, 1, 0, 4)),
    /* 51 */ At(257, U8(0, 255, 255, 6)),
    /* 52 */ At(263, S8(0, 1, 1)),
    /* 53 logged-in account */ At(252, S8(0, 2, 0)),
    /* 54 */ At(256, S8(-1, 1, -1)),
    /* 55 */ Elsewhere(S8(0, 1, 0)),
    /* 56 */ Elsewhere(S8(0, 1, 0)),
    /* 57 */ Elsewhere(S8(-1, 12, -1)),
    /* 58 */ Elsewhere(S8(0, 1, 0)),
    /* 59 */ Elsewhere(S8(0, 2, 0)),
    /* 60 */ Elsewhere(S8(0, 2, 0)),
    /* 61 */ Elsewhere(S8(0, 1, 0)),
    /* 62 */ Elsewhere(S16(-1, 511, -1)),
    /* 63 */ Elsewhere(S8(-2, 127, -1)),
    /* 64 */ Elsewhere(S8(0, 1, 0)),
    /* 65 */ Elsewhere(S8(0, 1, 0)),
    /* 66 */ Elsewhere(S8(0, 2, 0)),
    /* 67 */ Elsewhere(S8(0, 1, 0)),
    /* 68 */ Elsewhere(S8(-1, 6, -1, 2)),
    /* 69 */ Elsewhere(S8(0, 40, 0, 2)),
    /* 70 */ Elsewhere(S8(0, 40, 0, 2)),
    /* 71 */ Elsewhere(S8(0, 5, 3, 20), 2),
    /* 72 */ Elsewhere(S8(0, 1, 0, 2)),
    /* 73 */ Elsewhere(S8(0, 127, 0, 16), 2),
    /* 74 */ Elsewhere(S8(0, 1, 1)),
    /* 75 */ Elsewhere(S8(-1, 7, -1)),
    /* 76 */ Elsewhere(S8(0, 1, 0)),
    /* 77 */ Elsewhere(S16(-32768, 100, 0)),
    /* 78 */ Elsewhere(S16(0, 177, 176)),
    /* 79 */ Elsewhere(S16(0, 177, 177)),
    /* 80 */ Elsewhere(U8(0, 127, 127)),
    /* 81 */ Elsewhere(U8(0, 127, 0)),
    /* 82 */ Elsewhere(S8(0, 3, 3, 4)),
};

// The creation date packs the year from bit 20, the month from bit 16 and the day from bit 11,
// with the time in the 11 bits below, zero for midnight. Prms 16-18 interleave in eight 4-byte
// groups: element 2 of prm 18 is at 192 + 2 * 4 = 200, and the last group ends at 222, where prm
// 19 starts.
constexpr SPrmField kUserFields[] = {
    /* 0 name */ At(0, S8(32, 127, 32, 8)),
    /* 1 password */ At(8, S8(0, 127, 0, 8)),
    /* 2 administrator */ At(16, S8(0, 1, 0)),
    /* 3 creation date, 2010-01-01 00:00 */ At(20, S32(INT32_MIN, INT32_MAX, (2010 << 20) | (1 << 16) | (1 << 11))),
    /* 4 */ At(24, S8(0, 1, 1, 47)),
    /* 5 */ At(71, S8(0, 1, 1, 14)),
    /* 6 */ At(85, S8(0, 1, 1, 10)),
    /* 7 */ At(95, S8(0, 1, 1, 4)),
    /* 8 */ At(99, S8(0, 1, 1, 4)),
    /* 9 */ At(103, S8(0, 1, 1, 4)),
    /* 10 */ At(107, S8(0, 1, 1)),
    /* 11 */ At(108, S8(0, 1, 1)),
    /* 12 */ At(109, S8(0, 1, 1, 10)),
    /* 13 */ At(119, S8(0, 1, 1, 5)),
    /* 14 */ At(124, S8(0, 1, 1)),
    /* 15 */ At(126, S16(-1, 54, 0, 32), 2),
    /* 16 */ At(190, S8(0, 127, 0, 8), 4),
    /* 17 */ At(191, S8(0, 127, 0, 8), 4),
    /* 18 */ At(192, S16(-32768, 32767, 0, 8), 4),
    /* 19 */ At(222, S8(0, 1, 1, 3)),
    /* 20 */ At(225, S8(0, 1, 0)),
    /* 21 */ At(226, S8(0, 1, 0)),
    /* 22 */ At(228, S8(0, 1, 0)),
    /* 23 */ At(227, S8(0, 1, 1)),
    /* 24 */ At(229, S8(0, 0, 0)),
    /* 25 */ At(230, S8(0, 0, 0)),
    /* 26 */ At(231, S8(0, 1, 0)),
    /* 27 */ At(232, S16(-1, 299, -1)),
    /* 28 */ At(234, S8(0, 4, 0)),
};

// Types 0-9 in an interface's part, 10 the host byte, 11-21 in the status
// records of the network store.
constexpr SPrmField kNetFields[] = {
    /* 0 interface enabled */ At(0, S8(0, 1, 1)),
    /* 1 */ At(1, S8(0, 1, 1)),
    /* 2 IP address */ At(8, U8(0, 255, 0, 4)),
    /* 3 subnet mask */ At(12, U8(0, 255, 0, 4)),
    /* 4 gateway */ At(16, U8(0, 255, 0, 4)),
    /* 5 */ At(20, S8(0, 2, 0)),
    /* 6 */ At(21, S8(0, 1, 1)),
    /* 7 */ At(22, S8(1, 11, 1)),
    /* 8 */ At(23, S8(0, 1, 0)),
    /* 9 */ At(24, S8(0, 126, 0, 5)),
    /* 10 device number */ At(kNetHostOffset, S8(0, 99, 0)),
    /* 11 status */ Elsewhere(S8(-1, 2, -1)),
    /* 12 */ Elsewhere(U8(0, 255, 0, 6)),
    /* 13 */ Elsewhere(U8(0, 255, 0, 4)),
    /* 14 */ Elsewhere(U8(0, 255, 0, 4)),
    /* 15 */ Elsewhere(U8(0, 255, 0, 4)),
    /* 16 */ Elsewhere(S8(0, 126, 0, 32)),
    /* 17 */ Elsewhere(S8(0, 127, 0, 63)),
    /* 18 */ Elsewhere(S8(0, 127, 0)),
    /* 19 */ Elsewhere(S8(0, 127, 0)),
    /* 20 */ Elsewhere(S8(0, 127, 0)),
    /* 21 */ Elsewhere(U8(0, 255, 0, 6)),
};

// The address bytes have a row each.
constexpr int kNetFirstAddressType = 2;
// Indexed by type - kNetFirstAddressType, then by byte. Range and count repeat the matching
// kNetFields row and only the defaults differ from byte to byte: the mask's bytes 0-2 default to
// 255, its byte 3 to 0. The count stays 4 in each entry, so a caller still sees the length of the
// whole address.
constexpr SPrmDesc kNetAddressBytes[3][4] = {
    /* 2 IP address */ {U8(0, 255, 192, 4), U8(0, 255, 168, 4), U8(0, 255, 0, 4), U8(0, 255, 100, 4)},
    /* 3 subnet mask */ {U8(0, 255, 255, 4), U8(0, 255, 255, 4), U8(0, 255, 255, 4), U8(0, 255, 0, 4)},
    /* 4 gateway */ {U8(0, 255, 192, 4), U8(0, 255, 168, 4), U8(0, 255, 0, 4), U8(0, 255, 1, 4)},
};

}  // namespace

// The result points into the constant table and stays valid for the whole run; null means the
// monitor has no such prm.
const SPrmDesc* GetMonPrmDesc(int prm)
{
    const SPrmField* f = FieldRow(kMonFields, prm);
    return f ? &f->mDesc : nullptr;
}

// The record is the monitor's own, which lies outside the scene image, so GetSceneRecord cannot
// supply it.
uint8_t* LocateMonPrm(uint8_t* record, int prm, int element)
{
    return LocateField(FieldRow(kMonFields, prm), record, element);
}

// Also reports how many copies the prm has, for callers that walk them: prm 26 has 4 copies of 5
// elements each. Prms 55-82 get a descriptor too, though LocateSysPrm finds no place for them.
const SPrmDesc* GetSysPrmDesc(int prm, int* copies)
{
    const SPrmField* f = FieldRow(kSysFields, prm);
    // The out parameter is optional. It is set even for an unknown prm, to 1, so the caller never
    // reads an unset count; the null result is what tells of the failure.
    if (copies)
        *copies = f ? f->mCopies : 1;
    return f ? &f->mDesc : nullptr;
}

// In a system id the index part carries the copy and the sub part the element, as SysPrmId builds
// it. Prm 27, copy 1, element 4 thus resolves to 124 + 1 * 5 + 4 = 133.
uint8_t* LocateSysPrm(uint8_t* record, PrmId id)
{
    // Negative copies and elements never name a place (LocateField refuses them).
    return LocateField(FieldRow(kSysFields, ScenePrmId::Prm(id)), record, ScenePrmId::Sub(id), ScenePrmId::Index(id));
}

// Takes the bare group number, not the packed value that LocateUserPrm expects.
const SPrmDesc* GetUserPrmDesc(int group)
{
    const SPrmField* f = FieldRow(kUserFields, group);
    return f ? &f->mDesc : nullptr;
}

// The group is in the low byte of the argument and the element in the next one; higher bits are
// ignored. 0x030F means group 15, element 3, which lies at 126 + 3 * 2 = 132.
uint8_t* LocateUserPrm(uint8_t* record, int prmAndElement)
{
    // Both bytes are read as signed, so 0xFF becomes -1 and is refused as a row or element instead
    // of standing for 255.
    const int group = static_cast<int8_t>(prmAndElement & 0xFF);
    const int element = static_cast<int8_t>((prmAndElement >> 8) & 0xFF);
    return LocateField(FieldRow(kUserFields, group), record, element);
}

// Types 2-4 get a descriptor for the single address byte named by sub, since each byte has its own
// default. Other types ignore sub.
const SPrmDesc* GetNetPrmDesc(int type, int sub)
{
    const SPrmField* f = FieldRow(kNetFields, type);
    if (!f)
        return nullptr;
    const int a = type - kNetFirstAddressType;
    // The count of the table row bounds sub, so it must not exceed the 4 columns of
    // kNetAddressBytes. A sub out of range does not fail: it falls through to the general row,
    // whose default is 0.
    if (a >= 0 && a < 3 && sub >= 0 && sub < f->mDesc.mCount)
        return &kNetAddressBytes[a][sub];
    return &f->mDesc;
}

// Works on one interface's part of the network record, so the caller has to choose the interface
// first.
uint8_t* LocateNetPrm(uint8_t* ifPart, int type, int element)
{
    // Type 10 has a table row with an offset, but one counted from the start of the whole network
    // record. Applied to an interface's part it would name the wrong byte, so it is stopped here.
    if (type < 0 || type >= kNetInterfacePrmCount)
        return nullptr;
    return LocateField(FieldRow(kNetFields, type), ifPart, element);
}

// Needs the start of the network record, not an interface's part. There is one device number for
// both interfaces, hence no type or interface argument.
uint8_t* LocateNetHostPrm(uint8_t* netRecord)
{
    return LocateField(FieldRow(kNetFields, kNetPrmDeviceNumber), netRecord, 0);
}
