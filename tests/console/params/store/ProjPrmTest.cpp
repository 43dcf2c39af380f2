/*
 * Tests the project data block and the stores that work on its records. InitProjDataBlock runs one
 * operation over a whole block: reset to defaults, validate and repair, swap the byte order, or
 * rewrite. Validation returns a bit for each kind of record it had to repair. Installing a block
 * points the global system, user, network and scene stores at its records, and the remote stores
 * also send what they change. Further tests cover the configuration block in flash, the user
 * accounts, the system checkers and the notifiers, which hold changes until they are flushed.
 */
#include "host/core/Hook.h"
#include "console/params/store/ProjPrm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/params/store/ConfigPrm.h"
#include "console/params/flash/FlashMemory.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/store/NetPrmRW.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "console/params/id/PrmNames.h"
#include "support/ProjectFixture.h"
#include "support/ScopedGlobal.h"

namespace {

using namespace projtest;

TEST_F(ProjectTest, FreshProjectHasItsDefaults)
{
    const uint8_t* b = Block()->mBytes;
    EXPECT_EQ(Name(b, 4), "PROJ");
    EXPECT_EQ(Name(b + kProjEndMarkOffset, 4), "PROJ");
    EXPECT_EQ(b[4] | b[5] | b[6] | b[7], 0);

    for (int c = 0; c < 32; ++c) {
        // The default input patch has three runs: channels 0 to 23 take 80 to 103, channels 24 to
        // 29 take 110 to 115, and channels 30 and 31 take 104 and 105.
        const int source = c < 24 ? 80 + c : c < 30 ? 86 + c : 74 + c;
        EXPECT_EQ(ReadPrmValue(GetInPbPrmDesc(0), Scene(kPrmBlockInPb, c)), source) << c;
        // The link is stored on the even channel of a pair. From channel 22 on, each pair is
        // linked and its prm 9 is set apart, 1 on the even and 127 on the odd channel.
        const bool link = c == 22 || c == 24 || c == 26 || c == 28 || c == 30;
        EXPECT_EQ(ChValue(c, 3), link ? 1 : 0) << c;
        if (c >= 22)
            EXPECT_EQ(ChValue(c, 9), c % 2 == 0 ? 1 : 127) << c;
        else
            EXPECT_EQ(ChValue(c, 9), GetChPrmDesc(9, 0)->mDefault) << c;
        EXPECT_EQ(ChValue(c, 8), c >= 24 && c <= 27 ? 0 : GetChPrmDesc(8, 0)->mDefault) << c;
    }
    EXPECT_EQ(Name(Scene(kPrmBlockCh, 0), 6), "CH1   ");
    EXPECT_EQ(Name(Scene(kPrmBlockCh, 31), 6), "CH32  ");
    EXPECT_EQ(Name(Scene(kPrmBlockMain, 0), 6), "MAIN L");
    EXPECT_EQ(Name(Scene(kPrmBlockMain, 1), 6), "MAIN R");
    EXPECT_EQ(Name(Scene(kPrmBlockMainC, 0), 6), "MAIN C");
    EXPECT_EQ(Name(Scene(kPrmBlockAux, 0), 6), "AUX1  ");
    EXPECT_EQ(Name(Scene(kPrmBlockMtx, 0), 6), "MTX1  ");
    EXPECT_EQ(Name(Scene(kPrmBlockMuteGrp, 0), 6), "MGP 1 ");
    EXPECT_EQ(Name(Scene(kPrmBlockDcaGrp, 0), 6), "DCA 1 ");
    EXPECT_EQ(Name(Scene(kPrmBlockDcaGrp, 7), 6), "DCA 8 ");

    const int algorithms[4] = {12, 12, 4, 1};
    const char* names[4] = {"GEQ         ", "GEQ         ", "LONG DELAY  ", "St.REVERB   "};
    for (int u = 0; u < 4; ++u) {
        SCOPED_TRACE(testing::Message() << "effect unit " << u);
        uint8_t* fx = Scene(kPrmBlockFx, u);
        EXPECT_EQ(ReadPrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(fx, 1, 0, -1, 0)), algorithms[u]);
        EXPECT_EQ(Name(fx, 12), names[u]);
        // Units 2 and 3 are expected to hold 48 and 49 here; units 0 and 1 hold -1.
        EXPECT_EQ(ReadPrmValue(GetFxPrmDesc(5, 0, -1, 0), LocateFxPrm(fx, 5, 0, -1, 0)), u >= 2 ? u + 46 : -1);
        EXPECT_EQ(Name(Scene(kPrmBlockGeq, u), 12), "GEQ         ");
    }
    // Output patches, board kinds and the memory recorder.
    auto outPb = [](int p) { return ReadPrmValue(GetOutPbPrmDesc(0), Scene(kPrmBlockOutPb, p)); };
    EXPECT_EQ(outPb(0), 7);
    EXPECT_EQ(outPb(7), 1);
    EXPECT_EQ(outPb(39), 54);
    EXPECT_EQ(outPb(80), 7);
    EXPECT_EQ(outPb(89), 22);
    EXPECT_EQ(outPb(95), 1);
    EXPECT_EQ(outPb(96), -1);
    EXPECT_EQ(Scene(kPrmBlockInBrd, 80)[0], 3);
    EXPECT_EQ(Scene(kPrmBlockInBrd, 100)[0], 5);
    EXPECT_EQ(Scene(kPrmBlockInBrd, 20)[0], 128);
    EXPECT_EQ(Block()->GetSystemPart()->mBytes[kSystemPartInBrdOffset], 4);
    EXPECT_EQ(Scene(kPrmBlockOutBrd, 79)[0], 1);
    EXPECT_EQ(Scene(kPrmBlockOutBrd, 80)[0], 0);
    EXPECT_EQ(ReadPrmValue(GetMemRecPrmDesc(0), LocateMemRecPrm(Scene(kPrmBlockMemRec, 0), 0, 1)), 1);

    // The system and user records.
    EXPECT_EQ(gPrmSysPrmRW->Get(SysId(26, 1, 2)), 1);
    EXPECT_EQ(gPrmSysPrmRW->Get(SysId(26, 0, 2)), 0);
    EXPECT_EQ(gPrmSysPrmRW->Get(SysId(50, 0, 0)), 1);
    EXPECT_EQ(gPrmSysPrmRW->Get(SysId(kSysPrmMidiDeviceId)), 16);
    EXPECT_EQ(Name(GetCurrentUserPrm(), 8), "USER    ");
    EXPECT_EQ(gPrmUsrPrmRW->Get(UserId(2)), 1);
    EXPECT_EQ(gPrmUsrPrmRW->Get(UserId(3)), (2010 << 20) | (1 << 16) | (1 << 11));
    EXPECT_EQ(gPrmUsrPrmRW->Get(UserId(15, 31)), 31);
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(2, 0, 0)), 192);
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(2, 1, 3)), 100);

    // A fresh block passes validation untouched.
    std::vector<uint8_t> before(b, b + kProjDataBlockSize);
    // The return value alone does not show that nothing was written, so the bytes are compared
    // with a copy taken before.
    EXPECT_EQ(InitProjDataBlock(Block(), kPrmOpValidate), 0u);
    EXPECT_EQ(std::vector<uint8_t>(b, b + kProjDataBlockSize), before);
}

TEST_F(ProjectTest, StartUpInstallsDefaultsConfigurationAndAccounts)
{
    // Spoils the start mark, so finding "PROJ" there afterwards proves that the start-up wrote the
    // block anew.
    Block()->mBytes[0] = 0;
    InitProjectRecord();
    EXPECT_EQ(gProjPrm->GetCurrentBlock(), gProjPrm->GetBuiltInBlock());
    EXPECT_EQ(Name(Block()->mBytes, 4), "PROJ");
    EXPECT_EQ(Name(CFlashMemory().GetSectorAddress(126), 4), "CONF");
    EXPECT_EQ(Name(gSysUserPrm->GetUserAccount(0), 8), "ADMIN   ");
    EXPECT_EQ(Name(gSysUserPrm->GetUserAccount(2), 8), "USER    ");
    EXPECT_EQ(gRemoteUsrPrmRW->Get(UserId(4, 0)), 1);
}

TEST_F(ProjectTest, ValidationRepairsOutOfRangeValuesAndReportsTheirKinds)
{
    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::function<bool()> repaired;
        // The whole return value, compared for equality: a bit for any other kind of record would
        // fail the row as well.
        uint32_t bits;
    };
    // A bad value goes back to the default of its own place and is not clamped to the nearest
    // limit. The patch of channel 3 goes from 120 to 83, which is 80 + 3, and the algorithm of
    // effect unit 2 goes from 40 to 4.
    const std::vector<Case> cases = {
        {"channel name", [] { Scene(kPrmBlockCh, 4)[2] = 10; },
         [] { return Name(Scene(kPrmBlockCh, 4), 6) == "CH5   "; }, kSceneFailCh},
        {"input port kind 9 of port 85", [] { Scene(kPrmBlockInBrd, 85)[0] = 9; },
         [] { return Scene(kPrmBlockInBrd, 85)[0] == 3; }, kSceneFailInBrd},
        {"input patch", [] { Scene(kPrmBlockInPb, 3)[0] = 120; },
         [] { return Scene(kPrmBlockInPb, 3)[0] == 83; }, kSceneFailInPb},
        {"effect algorithm", [] { WritePrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(Scene(kPrmBlockFx, 2), 1, 0, -1, 0), 40); },
         [] { return ReadPrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(Scene(kPrmBlockFx, 2), 1, 0, -1, 0)) == 4; },
         kSceneFailFx},
        {"tempo", [] { WritePrmValue(GetTempoPrmDesc(0), LocateTempoPrm(Scene(kPrmBlockTempo, 0), 0, 0), 10); },
         [] { return ReadPrmValue(GetTempoPrmDesc(0), LocateTempoPrm(Scene(kPrmBlockTempo, 0), 0, 0)) == 1000; },
         kSceneFailTempo},
        {"monitor", [] { Block()->GetSystemPart()->mBytes[4] = 9; },
         [] { return Block()->GetSystemPart()->mBytes[4] == 0; }, kProjFailSystemPart},
        {"system record", [] { Block()->GetSysRecord()[144] = 40; },
         [] { return Block()->GetSysRecord()[144] == 16; }, kProjFailSysRecord},
        {"network record", [] { Block()->GetNetRecord()[kNetIfPartSize + 22] = 0; },
         [] { return Block()->GetNetRecord()[kNetIfPartSize + 22] == 1; }, kProjFailNetRecord},
        {"user record", [] { GetCurrentUserPrm()[16] = 5; }, [] { return GetCurrentUserPrm()[16] == 1; },
         kProjFailUserRecord},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh block, so its own fault is the only one there is to report.
        InitProjDataBlock(Block(), kPrmOpReset);
        c.spoil();
        EXPECT_EQ(InitProjDataBlock(Block(), kPrmOpValidate), c.bits) << c.what;
        EXPECT_TRUE(c.repaired()) << c.what;
        // A second pass must find nothing, which shows that the repaired value is itself valid.
        EXPECT_EQ(InitProjDataBlock(Block(), kPrmOpValidate), 0u) << c.what;
    }

    // A port without a board keeps kind 128 (its raw bytes reset with it)
    // and no parameter of a kind is looked at.
    InitProjDataBlock(Block(), kPrmOpReset);
    // This stray byte is cleared although no bit is returned, so a result of 0 does not mean that
    // the bytes are unchanged.
    Scene(kPrmBlockInBrd, 20)[3] = 0x77;
    EXPECT_EQ(InitProjDataBlock(Block(), kPrmOpValidate), 0u);
    EXPECT_EQ(Scene(kPrmBlockInBrd, 20)[0], 128);
    EXPECT_EQ(Scene(kPrmBlockInBrd, 20)[3], 0);
}

// The records whose values lie at fixed places are checked against a table
// made once; a value out of range anywhere in them, to the last value of
// the last record, is still found and repaired as by the walk.
TEST_F(ProjectTest, ValidationFindsTheLastValueOfTheLastRecordOfEveryStrip)
{
    using DescFn = const SPrmDesc* (*)(int, int);
    using LocFn = uint8_t* (*)(uint8_t*, int, int);
    // One row for each kind of strip, with the index of its last record. MAIN C has a block of its
    // own but shares the functions and the failure bit of MAIN.
    const struct {
        int block, index;
        DescFn desc;
        LocFn locate;
        uint32_t bit;
    } strips[] = {
        {kPrmBlockCh, 31, GetChPrmDesc, LocateChPrm, kSceneFailCh},
        {kPrmBlockMain, 1, GetMainPrmDesc, LocateMainPrm, kSceneFailMain},
        {kPrmBlockMainC, 0, GetMainPrmDesc, LocateMainPrm, kSceneFailMain},
        {kPrmBlockAux, 7, GetAuxPrmDesc, LocateAuxPrm, kSceneFailAux},
        {kPrmBlockMtx, 3, GetMtxPrmDesc, LocateMtxPrm, kSceneFailMtx},
    };
    // Each storage type is checked apart: the last value of each, above its
    // range and below it.
    const struct {
        int type;
        long long lowest, highest;
    } types[] = {
        {kPrmS8, INT8_MIN, INT8_MAX},
        {kPrmS16, INT16_MIN, INT16_MAX},
        {kPrmS32, INT32_MIN, INT32_MAX},
    };
    for (const auto& type : types) {
        int found = 0;
        for (const auto& strip : strips)
            for (const bool above : {true, false}) {
                // The last element of the last prm of the type whose range
                // leaves a value outside on that side.
                const SPrmDesc* desc = nullptr;
                uint8_t* place = nullptr;
                // Walks down from the highest channel prm for every strip; a prm that a strip does
                // not have gives no descriptor and is passed over. A place that has been found
                // also ends both loops.
                for (int prm = kChPrmLast; prm > 0 && !place; --prm) {
                    const SPrmDesc* first = strip.desc(prm, 0);
                    for (int e = first ? first->mCount - 1 : -1; e >= 0 && !place; --e) {
                        const SPrmDesc* d = strip.desc(prm, e);
                        // The type needs room for a value outside the range: an 8-bit value with a
                        // maximum of 127 has nothing above it and is skipped. The place is looked
                        // up last, so desc is set only together with a valid place.
                        if (d && d->mType == type.type && (above ? d->mMax < type.highest : d->mMin > type.lowest) &&
                            (place = strip.locate(Scene(strip.block, strip.index), prm, e)))
                            desc = d;
                    }
                }
                if (!place) continue;  // not every strip has one
                ++found;
                const std::string what =
                    std::to_string(strip.block) + " type " + std::to_string(type.type) + (above ? " above" : " below");
                InitProjDataBlock(Block(), kPrmOpReset);
                // Read after the reset and before the value is spoiled, so this is the default
                // that the repair has to bring back.
                const int def = ReadPrmValue(desc, place);
                // One step outside the range, the closest value that validation must still catch.
                WritePrmValue(desc, place, above ? desc->mMax + 1 : desc->mMin - 1);
                EXPECT_EQ(InitProjDataBlock(Block(), kPrmOpValidate), strip.bit) << what;
                EXPECT_EQ(ReadPrmValue(desc, place), def) << what;
            }
        // Strips without a suitable value are skipped above, so this makes sure that each type and
        // side was not passed over altogether for want of a candidate.
        EXPECT_GT(found, 0) << "type " << type.type;
    }
}

// A board port's values follow its kind; each kind's are checked by a table
// made once per kind.  A value out of range in any of them is repaired, and
// the values of the other kinds' parameters are left alone.
TEST_F(ProjectTest, ValidationChecksTheValuesOfEachInputPortKind)
{
    for (int kind = 1; kind <= 5; ++kind) {
        int repaired = 0;
        for (int prm = 1; prm <= 17; ++prm) {
            const SPrmDesc* desc = GetInBrdPrmDesc(prm);
            // Values with a maximum of 127 or more are left out, since the test writes the maximum
            // plus one and 128 does not fit into a signed byte.
            if (!desc || desc->mMax >= 127) continue;
            InitProjDataBlock(Block(), kPrmOpReset);
            uint8_t* port = Scene(kPrmBlockInBrd, 10);
            // The kind has to be written before the place is looked up, because LocateInBrdPrm
            // answers according to the kind stored in the record.
            port[0] = static_cast<uint8_t>(kind);
            uint8_t* place = LocateInBrdPrm(port, prm, 0);
            if (!place) continue;  // not a place of this kind
            const int before = ReadPrmValue(desc, place);
            WritePrmValue(desc, place, desc->mMax + 1);
            const uint32_t bits = InitProjDataBlock(Block(), kPrmOpValidate);
            // The result decides which rule applies. With the failure bit set, the value belongs
            // to this kind and must be back at what it was; without it, the spoiled value must
            // still be there.
            if (bits == kSceneFailInBrd) {
                EXPECT_EQ(ReadPrmValue(desc, place), before) << kind << "/" << prm;
                ++repaired;
            } else {
                EXPECT_EQ(bits, 0u) << kind << "/" << prm;
                EXPECT_EQ(ReadPrmValue(desc, place), desc->mMax + 1) << "another kind's value, left alone";
            }
            // A bad value is repaired by itself and does not send the port back to its default
            // kind.
            EXPECT_EQ(port[0], kind);
        }
        // Without this a kind for which validation repaired nothing would pass through the other
        // branch alone.
        EXPECT_GT(repaired, 0) << "kind " << kind << " has values of its own";
    }
}

// A port reset, or one whose kind is out of range, takes its default kind
// and the defaults of its raw parameter (the last); every other byte stays.
TEST(BoardPort, AResetOrABadKindSetsTheDefaultKindAndRawValuesAlone)
{
    // The first kind above the output range, taken from the descriptor so that it stays out of
    // range if the maximum changes.
    const int outBadKind = GetOutBrdPrmDesc(0)->mMax + 1;
    const struct {
        bool input;
        int port, op, storedKind;
        // The expected return value: a reset reports success, while validation reports false when
        // it had to replace the kind.
        bool ok;
        int kind;  // the port's default kind
    } cases[] = {{true, 20, kPrmOpReset, 2, true, 128},
                 {true, 20, kPrmOpValidate, 9, false, 128},
                 {false, 85, kPrmOpReset, 2, true, 0},
                 {false, 85, kPrmOpValidate, outBadKind, false, 0},
                 {false, 10, kPrmOpValidate, outBadKind, false, 1}};
    // The fixed seed gives the same random records on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input ? "input" : "output") + " port " + std::to_string(c.port) + " op " +
                     std::to_string(c.op));
        const auto descOf = c.input ? GetInBrdPrmDesc : GetOutBrdPrmDesc;
        const auto locate = c.input ? LocateInBrdPrm : LocateOutBrdPrm;
        // The number of the raw parameter differs between the two sides: 18 for an input port, 7
        // for an output port.
        const int raw = c.input ? 18 : 7;
        static_assert(kInBrdRecordSize == kOutBrdRecordSize);
        for (int round = 0; round < 3; ++round) {
            std::vector<uint8_t> record(kInBrdRecordSize);
            // Random bytes fill the whole record, so a byte changed by mistake is very likely to
            // show in the comparison at the end.
            for (uint8_t& b : record) b = static_cast<uint8_t>(rng());
            WritePrmValue(descOf(0), record.data(), c.storedKind);
            std::vector<uint8_t> expected = record;
            // The expected record gets its default kind first, since the place of a value can
            // depend on the kind in the record. After that only the elements of the raw parameter
            // are set.
            WritePrmValue(descOf(0), expected.data(), c.kind);
            for (int e = 0; e < descOf(raw)->mCount; ++e)
                WritePrmValue(descOf(raw), locate(expected.data(), raw, e), descOf(raw)->mDefault);
            const bool ok =
                c.input ? ApplyInBrdOp(record.data(), c.op, c.port) : ApplyOutBrdOp(record.data(), c.op, c.port);
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(record, expected);
        }
    }
}

TEST_F(ProjectTest, ByteOrderAndRewriteCarryTheCurrentSceneBytes)
{
    uint8_t* b = Block()->mBytes;
    // Gives the current-scene bytes a pattern of their own, so a swap or a reset of this area
    // would be noticed.
    for (int i = 0; i < kProjCurSceneAreaSize; ++i)
        b[kProjCurSceneAreaOffset + i] = static_cast<uint8_t>(0xA0 + i);
    const std::vector<uint8_t> carried(b + kProjCurSceneAreaOffset, b + kProjCurSceneAreaOffset + kProjCurSceneAreaSize);
    const std::vector<uint8_t> before(b, b + kProjDataBlockSize);

    // A 16-bit value (tempo 1000 = 0x03E8) turns to big-endian and back.
    uint8_t* tempo = LocateTempoPrm(Scene(kPrmBlockTempo, 0), 0, 0);
    // The swap turns 16-bit values around but must pass over the current-scene bytes. A second
    // swap has to give back the whole block byte for byte.
    InitProjDataBlock(Block(), kPrmOpSwap);
    EXPECT_EQ(tempo[0], 0x03);
    EXPECT_EQ(tempo[1], 0xE8);
    EXPECT_EQ(std::vector<uint8_t>(b + kProjCurSceneAreaOffset, b + kProjCurSceneAreaOffset + kProjCurSceneAreaSize), carried);
    InitProjDataBlock(Block(), kPrmOpSwap);
    EXPECT_EQ(std::vector<uint8_t>(b, b + kProjDataBlockSize), before);
    // Rewriting and then validating a good block must also leave each byte as it was, the
    // patterned area included.
    InitProjDataBlock(Block(), kPrmOpRewrite);
    InitProjDataBlock(Block(), kPrmOpValidate);
    EXPECT_EQ(std::vector<uint8_t>(b, b + kProjDataBlockSize), before);
}

TEST_F(ProjectTest, CompareSceneImagesFindsEveryParameterButUnusedPorts)
{
    auto copy = std::make_unique<SceneImage>(*Block()->GetSceneImage());
    EXPECT_TRUE(CompareSceneImages(Block()->GetSceneImage(), copy.get()));
    // A port without a board on one side is not compared.
    GetSceneRecord(copy.get(), kPrmBlockInBrd, 20)[0] = 1;
    // Port 20 now differs in kind and in a value. The images still count as equal, because the
    // original has no board at that port.
    GetSceneRecord(copy.get(), kPrmBlockInBrd, 20)[1] = 7;
    EXPECT_TRUE(CompareSceneImages(Block()->GetSceneImage(), copy.get()));
    // The same byte at port 81 does count, as this port has a board on both sides.
    GetSceneRecord(copy.get(), kPrmBlockInBrd, 81)[1] = 7;
    EXPECT_FALSE(CompareSceneImages(Block()->GetSceneImage(), copy.get()));
    GetSceneRecord(copy.get(), kPrmBlockInBrd, 81)[1] = 0;
    WritePrmValue(GetDcaGrpPrmDesc(5), LocateDcaGrpPrm(GetSceneRecord(copy.get(), kPrmBlockDcaGrp, 7), 5, 0), -100);
    EXPECT_FALSE(CompareSceneImages(Block()->GetSceneImage(), copy.get()));
}

TEST_F(ProjectTest, InstallBindsEveryStoreAndFreesOnlyOwnedBlocks)
{
    // A plain new, because Install with false as its second argument takes the block over and
    // deletes it when another one replaces it.
    auto* loaded = new ProjDataBlock;
    InitProjDataBlock(loaded, kPrmOpReset);
    // The values are written as raw bytes before the block is installed, so the stores can answer
    // with them only if Install points them at the new records.
    loaded->GetSysRecord()[144] = 20;        // system prm 28
    loaded->GetUserRecord()[225] = 1;        // user group 20
    loaded->GetNetRecord()[kNetHostOffset] = 42;
    WritePrmValue(GetTempoPrmDesc(0), LocateTempoPrm(GetSceneRecord(loaded->GetSceneImage(), kPrmBlockTempo, 0), 0, 0), 1500);

    gProjPrm->Install(loaded, false);
    EXPECT_EQ(gProjPrm->GetCurrentBlock(), loaded);
    EXPECT_EQ(gRemoteSysPrmRW->Get(SysId(kSysPrmMidiDeviceId)), 20);
    EXPECT_EQ(gPrmSysPrmRW->Get(SysId(kSysPrmMidiDeviceId)), 20);
    EXPECT_EQ(gRemoteUsrPrmRW->Get(UserId(20)), 1);
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(10, 7)), 42);
    EXPECT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockTempo, 0, 0, kTempoPrmBpm)), 1500);
    EXPECT_EQ(GetCurrentUserPrm(), loaded->GetUserRecord());

    // Installing the same block again keeps it (and must not free it).
    gProjPrm->Install(loaded, false);
    // Reads through the store again: if the second Install had freed the block, this would touch
    // freed memory.
    EXPECT_EQ(gRemoteSysPrmRW->Get(SysId(kSysPrmMidiDeviceId)), 20);

    // Back to the built-in block: the loaded one is freed (the sanitizer
    // reports a leak otherwise).
    gProjPrm->Install(nullptr, false);
    EXPECT_EQ(gProjPrm->GetCurrentBlock(), gProjPrm->GetBuiltInBlock());
    EXPECT_TRUE(gProjPrm->IsCurrentStatic());
    EXPECT_EQ(gRemoteSysPrmRW->Get(SysId(kSysPrmMidiDeviceId)), 16);
    EXPECT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockTempo, 0, 0, kTempoPrmBpm)), 1000);

    // A static block is not freed.
    auto kept = std::make_unique<ProjDataBlock>();
    InitProjDataBlock(kept.get(), kPrmOpReset);
    // The argument true leaves the block with its owner, here the unique_ptr. If Install freed it
    // too, it would be deleted twice.
    gProjPrm->Install(kept.get(), true);
    gProjPrm->Install(nullptr, false);
    EXPECT_EQ(Name(kept->mBytes, 4), "PROJ");
}

// The fader calibration as the configuration block hands it over.
class RecordingCalibration : public CFaderCalibrationSink {
public:
    // Installed as the calibration sink for its lifetime.
    RecordingCalibration() = default;
    // Null entries are accepted: the call is counted, but the points stay as they were.
    void SetCalibration(const uint8_t* entries, bool immediate) override
    {
        EXPECT_TRUE(immediate);
        if (entries)
            std::memcpy(points, entries, sizeof points);
        ++setCount;
    }
    // Fills the entry with one easily recognised byte, which the test then looks for in the flash
    // sector.
    void WriteDefaultEntry(uint8_t* entry) override { std::memset(entry, 0x5A, kFaderCalEntrySize); }

    uint8_t points[kFaderCalEntryCount * kFaderCalEntrySize] = {};
    int setCount = 0;

private:
    // Declared last and so destroyed first: the sink is taken out of the global before the points
    // and the counter go.
    HookInstaller<CFaderCalibrationSink*> mInstalled{gFaderCalibrationSink, this};
};

TEST_F(ProjectTest, ConfigurationBlockIsInitialisedOnErasedFlashAndLoadedAfterwards)
{
    RecordingCalibration calibration;
    uint8_t* sector = CFlashMemory().GetSectorAddress(126);
    // Later counts are compared with this starting value, so calls made while the sink was being
    // installed do not matter.
    const int calibrations = calibration.setCount;
    // False means that no valid block was found and the defaults were written. The true further
    // down means that a stored block was loaded.
    EXPECT_FALSE(gConfigPrm->LoadOrInit());
    EXPECT_EQ(gConfigPrm->GetFlashAddress(), sector);
    EXPECT_EQ(Name(sector, 4), "CONF");
    EXPECT_EQ(Name(sector + 144, 4), "CONF");
    EXPECT_EQ(sector[4] | sector[5] | sector[6] | sector[7], 0);
    // The end mark takes up bytes 144 to 147. The byte after it still reads 0xFF, the erased
    // state, so nothing was programmed past the block.
    EXPECT_EQ(sector[148], 0xFF);
    EXPECT_EQ(sector[8], 0x5A) << "default entries come from the calibration sink";
    EXPECT_EQ(sector[8 + kFaderCalEntryCount * kFaderCalEntrySize - 1], 0x5A);
    EXPECT_EQ(calibration.setCount, calibrations + 1);

    // A block stored in the sector is loaded as it is and hands its
    // calibration points over.
    uint8_t stored[kConfigBlockSize];
    std::memcpy(stored, sector, sizeof(stored));
    for (int i = 8; i < 144; ++i)
        stored[i] = static_cast<uint8_t>(i);
    // Programming flash can normally only clear bits, so the sector has to be erased before other
    // contents are written to it.
    ASSERT_TRUE(CFlashMemory().Erase(sector, sizeof(stored)));
    ASSERT_TRUE(CFlashMemory().Program(stored, sector, sizeof(stored)));
    // A second object starts without the contents of the first, so what it holds afterwards must
    // have come from the flash.
    CConfigPrm again;
    EXPECT_TRUE(again.LoadOrInit());
    EXPECT_EQ(std::memcmp(again.GetBuffer(), stored, sizeof(stored)), 0);
    // The calibration points are the 136 bytes between the 8-byte head and the end mark at 144.
    EXPECT_EQ(std::memcmp(calibration.points, stored + 8, 136), 0);
    EXPECT_EQ(calibration.setCount, calibrations + 2);
}

TEST_F(ProjectTest, AccountsHoldTheThreeDefaultUsers)
{
    gSysUserPrm->InitDefaults(true);
    const uint8_t* block = gSysUserPrm->GetBlock();
    EXPECT_EQ(Name(block, 4), "USER");
    // After the 4-byte mark come three slots of 504 bytes, so the end mark sits at 4 + 3 * 504 =
    // 1516.
    EXPECT_EQ(Name(block + 1516, 4), "USER");
    const char* names[3] = {"ADMIN   ", "GUEST   ", "USER    "};
    for (int i = 0; i < 3; ++i) {
        // The record starts 4 bytes into its slot, which puts account 2 at 504 * 2 + 8 = 1016.
        const uint8_t* record = block + 504 * i + 8;
        EXPECT_EQ(gSysUserPrm->GetUserAccount(i), record);
        EXPECT_EQ(Name(record, 8), names[i]);
        EXPECT_EQ(record[16], i == 0 ? 1 : 0) << i;  // administrator
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(record[8 + k], 0) << "password of " << i;
        CUsrPrmRW account(const_cast<uint8_t*>(record));
        EXPECT_EQ(account.Get(UserId(15, 7)), 7);
        EXPECT_EQ(account.Get(UserId(4, 46)), 1);
    }
    EXPECT_EQ(gSysUserPrm->GetUserAccount(3), nullptr);
    EXPECT_EQ(gSysUserPrm->GetUserAccount(-1), nullptr);

    uint8_t record[kUserRecordSize];
    CUserPrm::Init(record, kPrmOpReset, "TESTER", 0);
    const std::vector<uint8_t> before(block, block + kAccountsBlockSize);
    // There are three accounts, so index 3 is refused, and the block must not have changed by a
    // single byte.
    EXPECT_FALSE(gSysUserPrm->SetAccount(record, 3, true));
    EXPECT_EQ(std::vector<uint8_t>(block, block + kAccountsBlockSize), before);
    EXPECT_TRUE(gSysUserPrm->SetAccount(record, 2, true));  // no flash address: saved
    EXPECT_EQ(Name(block + 504 * 2 + 8, 8), "TESTER  ");
    // This byte lies in the head of slot 2, ahead of the record itself, and SetAccount has set it
    // to 1.
    EXPECT_EQ(block[504 * 2 + 5], 1);

    // The project's permissions come back from a fresh record.
    GetCurrentUserPrm()[30] = 0;
    GetCurrentUserPrm()[124] = 0;
    ResetProjectUserPermissions();
    EXPECT_EQ(GetCurrentUserPrm()[30], 1);
    EXPECT_EQ(GetCurrentUserPrm()[124], 1);
}

// A checker that refuses every value; all four record their calls.
std::vector<int>* gAsked = nullptr;
// Position 0 refuses each write and the others accept, so a log holding all four positions shows
// that a refusal does not stop the round. Asking about a whole record logs 10 plus the position,
// which keeps the two kinds of call apart.
class RecordingSysChecker : public CSysPrmChecker {
public:
    RecordingSysChecker(CPrmSysPrmRW* store, int position) : CSysPrmChecker(store), mPosition(position) {}
    bool Check(PrmId, int) override
    {
        gAsked->push_back(mPosition);
        return mPosition != 0;
    }
    bool CheckSystemRecord(uint8_t*) override
    {
        gAsked->push_back(10 + mPosition);
        return true;
    }
    int mPosition;
};

TEST_F(ProjectTest, SystemWritesClampNotifyAndTransmitOnlyFromTheRemoteStore)
{
    const PrmId id = SysId(kSysPrmMidiDeviceId);  // 0..31
    // Clears earlier marks, so a dirty anchor below can only come from the write that follows.
    gPrmNotifierSys->FlushAll();
    EXPECT_TRUE(gPrmSysPrmRW->Set(id, 99));  // flags 13: clamped
    EXPECT_EQ(gPrmSysPrmRW->Get(id), 31);
    EXPECT_TRUE(gPrmNotifierSys->GetAnchorOf(id)->IsDirty());
    EXPECT_TRUE(sent.empty());

    // 40 is above the maximum of 31, and without the clamp flag the write fails instead of storing
    // 31.
    EXPECT_FALSE(gPrmSysPrmRW->SetChecked(id, 40, kPrmWriteCheck | kPrmWriteTransmit));  // no clamping: refused
    EXPECT_TRUE(gRemoteSysPrmRW->SetChecked(id, 10, kPrmWriteCheck | kPrmWriteTransmit));
    EXPECT_TRUE(gRemoteSysPrmRW->SetChecked(id, 10, kPrmWriteCheck | kPrmWriteTransmit));  // unchanged: nothing sent
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(id, 10));
    // The by-id operations use flags 13 (check, transmit, clamp).
    EXPECT_TRUE(gRemoteSysPrmRW->Set(id, 99));
    ASSERT_EQ(sent.size(), 2u);
    // The console is sent the clamped 31, not the 99 that was asked for.
    EXPECT_EQ(sent[1], std::make_pair(id, 31));
    // Both stores work on the same record. This write changes the value without sending it, so the
    // reset to 16 that follows is a real change and is sent.
    EXPECT_TRUE(gPrmSysPrmRW->Set(id, 5));
    EXPECT_TRUE(gRemoteSysPrmRW->ResetToDefault(id));
    EXPECT_EQ(gPrmSysPrmRW->Get(id), 16);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], std::make_pair(id, 16));

    gPrmNotifierSys->FlushAll();
    // Writing the value that is already there succeeds but marks nothing for the listeners.
    EXPECT_TRUE(gPrmSysPrmRW->Set(id, 16));
    EXPECT_FALSE(gPrmNotifierSys->GetAnchorOf(id)->IsDirty());

    // Other blocks, unknown numbers, copies and elements resolve to nothing.
    for (const PrmId bad : {ScenePrmId::Make(kPrmBlockUser, 0, 0, 28), SysId(0x80), SysId(83), SysId(26, 4), SysId(12, 0, 32),
                            SysId(12, 0, -1), SysId(71, 2)}) {
        EXPECT_EQ(gPrmSysPrmRW->Get(bad), 0) << std::hex << bad;
        EXPECT_FALSE(gPrmSysPrmRW->Set(bad, 0)) << std::hex << bad;
    }
    // The extension record: parameters 55 and up only with it.
    EXPECT_EQ(gPrmSysPrmRW->Get(SysId(kSysPrmTestOutSource1)), 176);
    EXPECT_EQ(gPrmSysPrmRW->Get(SysId(71, 1, 19)), 3);
    // Without an extension record, 54 is the last parameter that resolves; from 55 on, reads of
    // the range and writes both fail.
    CSysPrmRW without(Block()->GetSysRecord(), nullptr);
    EXPECT_EQ(without.Get(SysId(54)), -1);
    int min = 0, max = 0;
    EXPECT_TRUE(without.GetRange(SysId(54), &min, &max));
    EXPECT_FALSE(without.GetRange(SysId(55), &min, &max));
    EXPECT_FALSE(without.Set(SysId(82, 0, 3), 1));
}

TEST_F(ProjectTest, ExtensionRecordPlacesEveryParameterApart)
{
    // Holds for each byte of the record the number of the parameter that uses it, or -1, so an
    // overlap can be reported with both numbers.
    std::vector<int> owner(kSysExtRecordSize, -1);
    uint8_t record[kSysExtRecordSize] = {};
    for (int prm = kSysFirstExtPrm; prm <= kSysLastPrm; ++prm) {
        int copies = 1;
        const SPrmDesc* d = GetSysPrmDesc(prm, &copies);
        for (int c = 0; c < copies; ++c) {
            for (int e = 0; e < d->mCount; ++e) {
                uint8_t* p = LocateSysExtPrm(record, SysId(prm, c, e));
                ASSERT_NE(p, nullptr) << prm;
                for (int k = 0; k < PrmStorageSize(d->mType); ++k) {
                    const long at = p - record + k;
                    // This assertion has to stop the test, because the offset is used as an index
                    // into owner right after it.
                    ASSERT_LT(at, kSysExtRecordSize) << prm;
                    EXPECT_EQ(owner[static_cast<size_t>(at)], -1) << "prm " << prm << " overlaps " << owner[static_cast<size_t>(at)];
                    owner[static_cast<size_t>(at)] = prm;
                }
            }
        }
        // One past the last copy, and below one past the last element, must give null and not a
        // place belonging to the next parameter.
        EXPECT_EQ(LocateSysExtPrm(record, SysId(prm, copies, 0)), nullptr);
        EXPECT_EQ(LocateSysExtPrm(record, SysId(prm, 0, d->mCount)), nullptr);
    }
    EXPECT_EQ(LocateSysExtPrm(record, SysId(54)), nullptr);
}

TEST_F(ProjectTest, SystemCheckersAreAllAskedAndSeeLoadedRecords)
{
    std::vector<int> asked;
    test::ScopedGlobal askedLog(gAsked, &asked);
    {
        // The factory is hooked in before the store is built, so this store gets the recording
        // checkers at positions 0 to 3.
        HookInstaller checkers(gSysCheckerFactory, [](CPrmSysPrmRW* s, int position) -> CSysPrmChecker* {
            return new RecordingSysChecker(s, position);
        });
        CRemoteSysPrmRW store(Block()->GetSysRecord(), gProjPrm->GetSysExtRecord());
        EXPECT_FALSE(store.SetChecked(SysId(kSysPrmMidiDeviceId), 3, kPrmWriteSet));
        // Checker 0 has already refused, and still the other three are asked. The value then stays
        // at 16.
        EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(store.Get(SysId(kSysPrmMidiDeviceId)), 16);
        EXPECT_TRUE(store.SetChecked(SysId(kSysPrmMidiDeviceId), 3,
                                     kPrmWriteTransmit | kPrmWriteClamp));  // without flag 1 no checker is asked
        // Only the unchecked write was sent; the refused one never reached the console.
        EXPECT_EQ(sent.size(), 1u);

        asked.clear();
        uint8_t record[kSystemRecordSize];
        // Loads a copy of the record already in use, so no value changes and the dirty anchor
        // below comes from the load alone.
        std::memcpy(record, Block()->GetSysRecord(), sizeof(record));
        gPrmNotifierSys->FlushAll();
        CPrmSysPrmRW::LoadSystemRecord(&store, record);
        EXPECT_EQ(asked, (std::vector<int>{10, 11, 12, 13}));
        EXPECT_TRUE(gPrmNotifierSys->GetAnchor(0)->IsDirty());  // nothing changed, all told
    }
}

TEST_F(ProjectTest, NetworkTypesResolvePerInterfaceAndAreNeverSent)
{
    struct Case {
        int type;
        int netInterface;
        bool resolves;
    };
    std::vector<Case> cases;
    for (const int i : {0, 1, 2, 5, 0x80, 0xFF}) {
        // Type 10 resolves for any interface number, while the other types need interface 0 or 1.
        // Numbers such as 0x80 and 0xFF are included because they turn negative in a signed byte.
        cases.push_back({10, i, true});
        for (const int t : {0, 1, 2, 9, 11, 16, 21})
            cases.push_back({t, i, i == 0 || i == 1});
    }
    cases.push_back({22, 0, false});
    cases.push_back({-1, 0, false});
    for (const Case& c : cases) {
        int min = 0, max = 0;
        EXPECT_EQ(gRemoteNetPrmRW->GetRange(NetId(c.type, c.netInterface), &min, &max), c.resolves)
            << "type " << c.type << " interface " << c.netInterface;
    }
    // Every flag combination, through both kinds of network store.
    CPrmNetPrmRW plain(Block()->GetNetRecord(), gProjPrm->GetNetStatusRecords());
    for (int flags = 0; flags < 16; ++flags) {
        SCOPED_TRACE(testing::Message() << "flags " << flags);
        // The value differs on each pass, so the empty sent list is not just the result of
        // unchanged writes being skipped.
        EXPECT_TRUE(gRemoteNetPrmRW->SetChecked(NetId(10, 0), flags + 1, flags | kPrmWriteClamp));
        EXPECT_TRUE(plain.SetChecked(NetId(7, 1), 1 + flags % 11, flags | kPrmWriteClamp));
    }
    EXPECT_TRUE(sent.empty());
    // The last pass wrote 15 + 1 = 16 through interface 0. Reading it back through interface 1
    // shows that type 10 has one value for both.
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(10, 1)), 16);
    EXPECT_TRUE(gPrmNotifierNet->GetAnchorOf(NetId(10, 0))->IsDirty());

    // Status records: memory only, interface 1 starts with status 0.
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(11, 0)), -1);
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(11, 1)), 0);
    EXPECT_TRUE(gRemoteNetPrmRW->Set(NetId(17, 1, 62), 65));
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(17, 1, 62)), 65);
    // The status records are kept apart by interface: the write to interface 1 does not show in
    // interface 0. Element 62 is the last one, so 63 is refused.
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(17, 0, 62)), 0);
    EXPECT_FALSE(gRemoteNetPrmRW->Set(NetId(17, 1, 63), 1));
}

TEST_F(ProjectTest, LoadingANetworkRecordReplacesTheStoresRecordAndTellsItsListeners)
{
    struct Listener : CPrmListenerNet {
        void OnChange() override { ++changes; }
        int changes = 0;
    } host;
    host.InitPrm(NetId(10, 7));
    // Makes sure the value is not 42 to begin with; otherwise the load would prove nothing.
    ASSERT_NE(gRemoteNetPrmRW->Get(NetId(10, 7)), 42);
    std::vector<uint8_t> record(Block()->GetNetRecord(), Block()->GetNetRecord() + kNetRecordSize);
    record[kNetHostOffset] = 42;
    gPrmNotifierNet->FlushAll();
    CPrmNetPrmRW::LoadNetRecord(gRemoteNetPrmRW, record.data());
    // The load copies the bytes into the block's own record, so the caller's vector can be changed
    // afterwards without touching the store.
    EXPECT_EQ(std::memcmp(Block()->GetNetRecord(), record.data(), kNetRecordSize), 0);
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(10, 7)), 42);
    EXPECT_EQ(host.changes, 0) << "told on the notifier's flush";
    gPrmNotifierNet->FlushAll();
    EXPECT_EQ(host.changes, 1);
    // The listener keeps its own copy of the value, which is up to date once the flush has called
    // it.
    EXPECT_EQ(host.GetCachedValue(), 42);

    // Changes the source record, so a load that went through in spite of a null argument would
    // show up as 7.
    record[kNetHostOffset] = 7;
    CPrmNetPrmRW::LoadNetRecord(nullptr, record.data());
    CPrmNetPrmRW::LoadNetRecord(gRemoteNetPrmRW, nullptr);
    EXPECT_EQ(gRemoteNetPrmRW->Get(NetId(10, 7)), 42) << "without a store or a record nothing changes";
    host.ClearPrm();
}

TEST_F(ProjectTest, UserWritesAreRangeCheckedAndTransmittedByTheRemoteStore)
{
    const PrmId id = UserId(28);  // 0..4
    EXPECT_FALSE(gPrmUsrPrmRW->SetChecked(id, 7, kPrmWriteCheck | kPrmWriteTransmit));
    // The same 7 is now accepted and stored as 4, because these flags clamp it to the maximum.
    EXPECT_TRUE(gPrmUsrPrmRW->SetChecked(id, 7, kPrmWriteSet));
    EXPECT_EQ(gPrmUsrPrmRW->Get(id), 4);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(gRemoteUsrPrmRW->SetChecked(id, 2, kPrmWriteEdit));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(id, 2));
    EXPECT_TRUE(gPrmNotifierUser->GetAnchorOf(id)->IsDirty());
    EXPECT_EQ(gRemoteUsrPrmRW->mAccountIndex, -1);
    // A system id with the same number 28 must not reach the user value, which is 2 at this point;
    // it reads as 0.
    EXPECT_EQ(gPrmUsrPrmRW->Get(ScenePrmId::Make(kPrmBlockSystem, 0, 0, 28)), 0);

    uint8_t other[kUserRecordSize];
    CUserPrm::Init(other, kPrmOpReset, "GUEST", 0);
    CPrmUsrPrmRW::LoadUserRecord(gPrmUsrPrmRW, other);
    EXPECT_EQ(Name(GetCurrentUserPrm(), 8), "GUEST   ");
    // Loaded through the plain store and read through the remote one: both work on the same user
    // record, so the guest's 0 replaces the earlier 1.
    EXPECT_EQ(gRemoteUsrPrmRW->Get(UserId(2)), 0);
}

}  // namespace
