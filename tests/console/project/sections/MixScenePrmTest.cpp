/*
 * Checks whole scenes: which items a saved scene holds and in what order, how a load copes with
 * moved, short, missing or damaged lists, and how the loaded image passes through the scene
 * checkers. Most tests fill a source image, save it, often change the bytes, load them into a
 * target image and compare parameters. The fixture can install an online state, which decides
 * whether the recorder is part of a scene, and a factory for the checkers. The last test sends
 * random images through save and load and compares them byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/system/OnlineState.h"
#include "console/project/sections/MixScenePrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;
using Tags = std::vector<std::string>;

// Answers with whatever its member holds, Online unless a test changes it. The fixture owns one
// and GoOnline installs a pointer to it, so it must outlive that hook.
struct FixedOnlineState : COnlineStateSource {
    OnlineState GetState() const override { return state; }
    OnlineState state = OnlineState::Online;
};

// Checkers that note each whole-image check; the last one also moves the
// tempo, as a checker that corrects a loaded value would.
std::vector<int> gSceneChecks;
// Must differ from the tempo the test saves, 1500, or a correction could not be told from the
// loaded value.
constexpr int kCorrectedTempo = 777;

class NotingChecker : public CScenePrmChecker {
public:
    NotingChecker(CSceneRW* store, int position) : CScenePrmChecker(store), mPosition(position) {}
    // Notes its position in the global list, so the list shows both the order of the checks and
    // how often they ran. The write in the last position goes into the image handed in, after the
    // earlier checkers have seen the loaded tempo.
    bool CheckScene(SceneImage* image) override
    {
        gSceneChecks.push_back(mPosition);
        if (mPosition == kSceneCheckerCount - 1)
            WritePrmValue(GetTempoPrmDesc(0), LocateTempoPrm(GetSceneRecord(image, kPrmBlockTempo, 0), 0, 0),
                          kCorrectedTempo);
        return true;
    }

private:
    int mPosition;
};

// Holds the source and target images and the two hooks. The hooks are optional so that a test can
// install them, or take them off, halfway through; the writer name can be changed in the same way
// by calling Writer again.
class SceneTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so "online" would go before the hook that points
        // to it. Taking the hooks off here, while the whole fixture still exists, avoids a
        // dangling state source.
        onlineHook.reset();
        checkers.reset();
    }
    void GoOnline() { onlineHook.emplace(gOnlineStateSource, &online); }
    void GoOffline() { onlineHook.reset(); }
    // The scene stores' checkers from here to the end of the case.
    void UseCheckers(SceneCheckerFactory factory) { checkers.emplace(gSceneCheckerFactory, factory); }

    std::optional<HookInstaller<COnlineStateSource*>> onlineHook;
    std::optional<HookInstaller<SceneCheckerFactory>> checkers;

    // Makes a new record for each save, so the online state at the moment of the call decides
    // whether the recorder is written.
    Bytes SavedScene(Scene& scene)
    {
        CDLPJConvMixScenePrm record(&info, scene.Image());
        return Saved(record);
    }
    // Loads into the image through a record of its own. Tests see 0 for a loaded scene, 1 when a
    // required item is missing and a negative result for damage.
    int LoadScene(const Bytes& bytes, Scene& scene)
    {
        CDLPJConvMixScenePrm record(&info, scene.Image());
        return LoadFrom(bytes, record);
    }
    static int Fader(Scene& scene, int block, int index) { return scene.Get(block, index, kChPrmFader); }

    FixedOnlineState online;
    Scene source, target;
};

TEST_F(SceneTest, SavedSceneHasItsItemsInOrder)
{
    const Tags offline = {"IBRD", "OBRD", "IPB ", "OPB ", "CH  ", "MAIN", "AUX ", "MTX ", "TB  ", "OSC ",
                          "MGRP", "DCA ", "FX  ", "GEQ ", "XINS", "TMP "};
    const Bytes saved = SavedScene(source);
    EXPECT_EQ(TagOf(saved), "SCN ");
    EXPECT_EQ(ChildTags(saved), offline);
    // Each list is checked twice, by the count it states and by the items really found in it, so a
    // wrong count cannot hide behind the right elements.
    const struct {
        const char* tag;
        int count;
        const char* element;
    } lists[] = {{"CH  ", 32, "STRP"}, {"MAIN", 3, "STRP"}, {"AUX ", 8, "STRP"}, {"MTX ", 4, "STRP"}, {"MGRP", 4, "GRP "},
                 {"DCA ", 8, "GRP "},  {"FX  ", 4, "UNIT"}, {"GEQ ", 4, "UNIT"}, {"XINS", 4, "UNIT"}};
    for (const auto& l : lists) {
        const Bytes list = ChildOf(saved, l.tag);
        EXPECT_EQ(CountOf(list), l.count) << l.tag;
        const std::vector<Bytes> items = Items(list);
        EXPECT_EQ(static_cast<int>(items.size()), l.count) << l.tag;
        for (const Bytes& item : items)
            EXPECT_EQ(TagOf(item), l.element) << l.tag;
    }
    EXPECT_EQ(ChildTags(ChildOf(ChildOf(saved, "IBRD"), "ANLG")), (Tags{"CNSL", "RCA "}));
    EXPECT_EQ(ChildTags(ChildOf(ChildOf(saved, "OPB "), "ANLG")), (Tags{"CNSL"}));
    EXPECT_EQ(ChildTags(ChildOf(ChildOf(saved, "OPB "), "DIGI")), (Tags{"SPD ", "USB ", "DOCK", "LAN "}));
    EXPECT_EQ(ChildTags(ChildOf(saved, "IPB ")), (Tags{"CH  "}));
    // Talkback and oscillator write the same assignment table when both hold their defaults.
    EXPECT_EQ(ChildOf(ChildOf(saved, "TB  "), "ASGN"), ChildOf(ChildOf(saved, "OSC "), "ASGN"));

    GoOnline();
    Tags withRecorder = offline;
    // The recorder goes in before the last item, so the order ends with "REC " and then "TMP ".
    withRecorder.insert(withRecorder.end() - 1, "REC ");
    EXPECT_EQ(ChildTags(SavedScene(source)), withRecorder);
}

TEST_F(SceneTest, RecorderBelongsToScenesMadeOnline)
{
    source.Set(kPrmBlockMemRec, 0, 0, 0, 19);  // REC L
    source.Set(kPrmBlockMemRec, 0, 1, 1, -50);
    GoOnline();
    const Bytes saved = SavedScene(source);

    GoOffline();
    CDLPJConvMixScenePrm offline(&info, target.Image());
    // Made offline, this record has no recorder child: the "REC " chunk in the file is passed over
    // without an error and the target keeps its 0 values.
    EXPECT_FALSE(offline.HasMemRec());
    ASSERT_EQ(LoadFrom(saved, offline), 0);
    EXPECT_EQ(target.Get(kPrmBlockMemRec, 0, 0, 0), 0);
    EXPECT_EQ(target.Get(kPrmBlockMemRec, 0, 1, 1), 0);

    GoOnline();
    CDLPJConvMixScenePrm onlineScene(&info, target.Image());
    EXPECT_TRUE(onlineScene.HasMemRec());
    GoOffline();  // what counts is the state when the record was made
    ASSERT_EQ(LoadFrom(saved, onlineScene), 0);
    EXPECT_EQ(target.Get(kPrmBlockMemRec, 0, 0, 0), 19);
    EXPECT_EQ(target.Get(kPrmBlockMemRec, 0, 1, 1), -50);
}

TEST_F(SceneTest, ChannelListsLoadWhatTheyHold)
{
    // Gives each channel its own fader value, 0 down to -310, so a strip loaded into the wrong
    // channel shows.
    for (int c = 0; c < 32; ++c)
        source.Set(kPrmBlockCh, c, kChPrmFader, -10 * c);
    const Bytes saved = SavedScene(source);
    const std::vector<Bytes> strips = Items(ChildOf(saved, "CH  "));

    // 40 channels in the file: the surplus is skipped.
    std::vector<Bytes> forty = strips;
    // Repeats the first eight strips as channels 33 to 40, past the 32 the image has.
    forty.insert(forty.end(), strips.begin(), strips.begin() + 8);
    Bytes body = Be16(40);
    for (const Bytes& s : forty)
        body = Cat({body, s});
    ASSERT_EQ(LoadScene(ReplaceChild(saved, "CH  ", Rec("CH  ", body)), target), 0);
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(Fader(target, kPrmBlockCh, c), -10 * c) << c;

    // 10 channels: channels 11-32 keep what the image held.
    target.Reset();
    // 55 is not a value any source channel holds, so it marks the channels the load left alone.
    for (int c = 0; c < 32; ++c)
        target.Set(kPrmBlockCh, c, kChPrmFader, 55);
    // The count is written to match the ten strips that follow: this is a short but sound list,
    // not a damaged one.
    body = Be16(10);
    for (int c = 0; c < 10; ++c)
        body = Cat({body, strips[static_cast<std::size_t>(c)]});
    ASSERT_EQ(LoadScene(ReplaceChild(saved, "CH  ", Rec("CH  ", body)), target), 0);
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(Fader(target, kPrmBlockCh, c), c < 10 ? -10 * c : 55) << c;
}

// The file has one "MAIN" list of three strips, but in memory the third is index 0 of a block of
// its own. Three different faders show that saving and loading both make this split.
TEST_F(SceneTest, ThirdMainIsTheCentreBus)
{
    source.Set(kPrmBlockMain, 0, kChPrmFader, -10);
    source.Set(kPrmBlockMain, 1, kChPrmFader, -20);
    source.Set(kPrmBlockMainC, 0, kChPrmFader, -30);
    const Bytes saved = SavedScene(source);
    ASSERT_EQ(LoadScene(saved, target), 0);
    EXPECT_EQ(Fader(target, kPrmBlockMain, 0), -10);
    EXPECT_EQ(Fader(target, kPrmBlockMain, 1), -20);
    EXPECT_EQ(Fader(target, kPrmBlockMainC, 0), -30);

    CDLPJConvMixScenePrm record(&info, target.Image());
    // Valid indices are 0 to 2 for the mains and 0 to 31 for the channels; the first index past
    // the end gives null.
    EXPECT_EQ(record.GetMain(3), nullptr);
    EXPECT_EQ(record.GetCh(32), nullptr);
    EXPECT_EQ(record.GetRtnCount(), 0);
}

TEST_F(SceneTest, SceneWithoutImageBindsNothing)
{
    // Made without an image, the record writes cleared children and reads
    // a whole scene into nothing.
    CDLPJConvMixScenePrm unbound(&info, nullptr);
    const Bytes empty = Saved(unbound);
    EXPECT_EQ(ChildTags(empty), ChildTags(SavedScene(source)));
    EXPECT_EQ(CountOf(ChildOf(empty, "CH  ")), 32);
    // Loading still walks the file and reports success, although there is no image to store into.
    EXPECT_EQ(LoadFrom(SavedScene(source), unbound), 0);
}

TEST_F(SceneTest, ChildrenAndListsFoundOutOfOrder)
{
    source.Set(kPrmBlockTb, 0, kTbPrmSw, 0, 1);
    source.Set(kPrmBlockAux, 2, kChPrmFader, -77);
    source.Set(kPrmBlockInPb, 5, 0, 0, 3);
    const Bytes saved = SavedScene(source);
    std::vector<Bytes> children = Children(saved);
    // "TB  " and "AUX " moved to the front.
    std::stable_partition(children.begin(), children.end(),
                          [](const Bytes& c) { return TagOf(c) == "TB  " || TagOf(c) == "AUX "; });
    // The partition is stable, so the file now begins with "AUX ", "TB  ", "IBRD", "OBRD", and the
    // rest keep their order. Both moved items now stand before items they normally follow.
    const Bytes moved = Rebuild("SCN ", children);

    // A console's file: a strip refuses to be missing, so "AUX " is looked
    // for again from the start.
    Writer("Velmar");
    ASSERT_EQ(LoadScene(moved, target), 0);
    EXPECT_EQ(target.Get(kPrmBlockTb, 0, kTbPrmSw), 1);
    EXPECT_EQ(Fader(target, kPrmBlockAux, 2), -77);
    // The input patchbay stands after the moved items and still loads, so searching for them did
    // not lose the place in the file.
    EXPECT_EQ(target.Get(kPrmBlockInPb, 5, 0), 3);

    // This program's files may lack strips, but a list that is there is
    // found wherever it stands.
    Writer("VelmarYubo");
    target.Reset();
    ASSERT_EQ(LoadScene(moved, target), 0);
    EXPECT_EQ(target.Get(kPrmBlockTb, 0, kTbPrmSw), 1);
    EXPECT_EQ(Fader(target, kPrmBlockAux, 2), -77);
}

TEST_F(SceneTest, MissingGeqListAndDamagedLists)
{
    Writer("Velmar");
    // Source and target set different parameters of the same unit: after the load, 3 would show
    // that the list was read and 8 shows that the old content stayed.
    source.Set(kPrmBlockGeq, 2, 3, 0, 1);
    target.Set(kPrmBlockGeq, 2, 8, 0, 1);
    const Bytes saved = SavedScene(source);
    ASSERT_EQ(LoadScene(ReplaceChild(saved, "GEQ ", {}), target), 0);
    EXPECT_EQ(target.Get(kPrmBlockGeq, 2, 3), 0);
    EXPECT_EQ(target.Get(kPrmBlockGeq, 2, 8), 1);

    // A required list missing from a console's file ends the scene.
    EXPECT_EQ(LoadScene(ReplaceChild(saved, "DCA ", {}), target), 1);

    // A list whose size runs past the scene is damage.
    Bytes cut = ChildOf(saved, "XINS");
    // Byte 7 is the low byte of the big-endian chunk size. Raising it by 16 without adding data
    // makes the last but one child claim more than its own bytes, and the result is negative
    // rather than the 1 of a missing list.
    cut[7] = static_cast<uint8_t>(cut[7] + 16);
    EXPECT_LT(LoadScene(ReplaceChild(saved, "XINS", cut), target), 0);
}

TEST_F(SceneTest, LoadedImagePassesTheSceneCheckersOnce)
{
    source.Set(kPrmBlockTempo, 0, 0, 0, 1500);
    source.Set(kPrmBlockCh, 4, kChPrmFader, -123);
    const Bytes saved = SavedScene(source);
    // The factory is called with a position for each checker, and that position is what the
    // checker later notes.
    UseCheckers([](CSceneRW* store, int position) -> CScenePrmChecker* { return new NotingChecker(store, position); });
    gSceneChecks.clear();
    ASSERT_EQ(LoadScene(saved, target), 0);
    std::vector<int> order(kSceneCheckerCount);
    for (int i = 0; i < kSceneCheckerCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Comparing the whole list proves that each position ran once and in ascending order; a second
    // pass would make it longer.
    EXPECT_EQ(gSceneChecks, order);
    // The saved tempo was 1500: what a checker writes into the image it is given ends up in the
    // target.
    EXPECT_EQ(target.Get(kPrmBlockTempo, 0, 0), kCorrectedTempo);
    EXPECT_EQ(Fader(target, kPrmBlockCh, 4), -123);

    // A scene that fails is not passed on.
    gSceneChecks.clear();
    Writer("Velmar");
    // "OBRD" is required in a console's file, so the load returns 1 and the checkers are not run
    // on the half-filled image.
    EXPECT_EQ(LoadScene(ReplaceChild(saved, "OBRD", {}), target), 1);
    EXPECT_TRUE(gSceneChecks.empty());
}

TEST_F(SceneTest, SceneRulesCorrectWhatTheyRefuse)
{
    UseCheckers(&MakeSceneRuleChecker);
    // 79 is within the range the patch itself admits, so the value loads and it takes a scene rule
    // to refuse it.
    source.Set(kPrmBlockInPb, 3, 0, 79);  // a Vesk B input feeds no channel
    source.Set(kPrmBlockInPb, 4, 0, 5);
    const Bytes saved = SavedScene(source);
    ASSERT_EQ(LoadScene(saved, target), 0);
    // A refused value is corrected and does not fail the load, which returned 0 above; the
    // neighbouring channel keeps its patch.
    EXPECT_EQ(target.Get(kPrmBlockInPb, 3, 0), -1);  // reset to none
    EXPECT_EQ(target.Get(kPrmBlockInPb, 4, 0), 5);

    // The whole rule chain takes any scene that loads.
    std::mt19937 rng(5);
    source.Randomize(rng);
    // Checks the result alone, since the rules may change random values and the images need not
    // match.
    EXPECT_EQ(LoadScene(SavedScene(source), target), 0);
}

// ---------------------------------------------------------------------------
// Round trip.

// Where the two images first differ, or -1.
int FirstDifference(Scene& a, Scene& b)
{
    for (int i = 0; i < kSceneImageSize; ++i)
        if (a.Image()->mBytes[i] != b.Image()->mBytes[i])
            return i;
    return -1;
}

TEST_F(SceneTest, RandomSceneComesBackByteForByte)
{
    // Online, so that the recorder block is saved and loaded too; offline it would stay at its
    // defaults in the target and differ.
    GoOnline();
    // The fixed seed makes each run use the same six scenes, so a failing round can be repeated.
    std::mt19937 rng(42);
    for (int round = 0; round < 6; ++round) {
        // Random values in everything the scene record carries; what the
        // records leave out on purpose keeps the defaults (see Randomize).
        source.Reset();
        source.Randomize(rng);
        ApplyScenePrmOp(source.Image(), kPrmOpValidate);  // a load keeps only values in range
        target.Reset();
        target.MakeVeskOutputs();

        // Every block took random values.
        for (int block = kPrmBlockInBrd; block <= kPrmBlockMainC; ++block) {
            // Compares the whole block, all its records together, with the defaults. If a block
            // had stayed at its defaults, the round trip would match even if that block were not
            // saved at all. Block numbers without a place in the image are skipped.
            const SSceneBlockPlace* place = GetSceneBlockPlace(block);
            if (!place)
                continue;
            const int offset = place->mOffset, size = place->mCount * place->mSize;
            EXPECT_NE(std::memcmp(source.Image()->mBytes + offset, target.Image()->mBytes + offset, size), 0)
                << "block " << block;
        }

        const Bytes saved = SavedScene(source);
        ASSERT_FALSE(saved.empty());
        ASSERT_EQ(LoadScene(saved, target), 0);
        const int at = FirstDifference(source, target);
        // The message is built only when the check fails, so the bytes are not indexed with -1.
        ASSERT_EQ(at, -1) << "round " << round << ": byte " << at << " is " << int(source.Image()->mBytes[at])
                          << ", came back as " << int(target.Image()->mBytes[at]);
        // Saving the loaded image again must give the same file, which also covers bytes the image
        // comparison cannot see, such as tags and sizes.
        EXPECT_EQ(SavedScene(target), saved);
    }
}

}  // namespace
