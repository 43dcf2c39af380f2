/*
 * Follows a listener through its life: it attaches to a bucket of its notifier, a store write
 * marks that bucket, and the next Tick updates the listeners linked there. An update compares the
 * stored value with the listener's cache and becomes a change when they differ. Buckets are shared
 * by ids with equal low five bits, so listeners of different parameters can meet in one. Further
 * tests cover offset sources, owners with sub-listeners, panes, and listeners that are destroyed
 * during a flush or outlive their notifier.
 */
#include <cstdint>

#include "support/SceneStoreFixture.h"
#include "console/runtime/DataStream.h"
#include "console/hmi/pane/HMIPane.h"

using namespace scenetest;

namespace {

class PrmListenerTest : public SceneStoreTest {};

// 8 is also this id's bucket number, which the tests below use directly.
constexpr PrmId kFader0 = ChId(0, 8);

// A listener that deletes itself when it changes.
class SelfDeleting : public CPrmListener {
public:
    explicit SelfDeleting(int* deleted) : mDeleted(deleted) {}
    ~SelfDeleting() override { ++*mDeleted; }
    // This requires an object made with new, and nothing may touch a member afterwards.
    void OnChange() override { delete this; }

private:
    int* mDeleted;
};

// An owner that counts what its sub-listeners report.
class Owner : public CPrmListener {
public:
    void OnSubChange(CPrmListener* sub) override
    {
        ++subChanges;
        lastSub = sub;
    }
    int subChanges = 0;
    CPrmListener* lastSub = nullptr;
};

TEST_F(PrmListenerTest, ManyWritesBetweenTwoTicksCostOneChangeWithTheLastValue)
{
    CountingListener l;
    l.InitPrm(kFader0);
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 10));
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 20));
    Tick();
    // Updates count the flushes that reach the listener, changes those where the value differs
    // from the cache. The second Tick below therefore raises updates to 2 and leaves changes at 1.
    EXPECT_EQ(l.changes, 1);
    EXPECT_EQ(l.GetCachedValue(), 20);

    // Back to the cached value before the tick: no change.
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 30));
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 20));
    Tick();
    EXPECT_EQ(l.updates, 2);
    EXPECT_EQ(l.changes, 1);
}

TEST_F(PrmListenerTest, AValueWrittenThroughTheListenerWithItsCacheIsNotEchoed)
{
    CountingListener l;
    l.InitPrm(kFader0);
    EXPECT_EQ(l.SetValue(55), 55);
    // Without this the Tick would compare 55 with the old cached value and report the listener's
    // own write back to it.
    l.SetCachedValue(55);
    Tick();
    EXPECT_EQ(l.updates, 1);
    EXPECT_EQ(l.changes, 0);
    EXPECT_EQ(gCurSceneRW->Get(kFader0), 55);
}

TEST_F(PrmListenerTest, NotifyAllUpdatesEveryAttachedListenerOnce)
{
    CountingListener ls[5];
    // ChId(2, 31) and kNoPrmId share bucket 31, so one bucket has to serve two of these listeners.
    const PrmId ids[5] = {ChId(0, 0), ChId(1, 1), ChId(2, 31), ChId(3, 17), kNoPrmId};
    for (int i = 0; i < 5; ++i) ls[i].InitPrm(ids[i]);
    CountingListener whole;
    whole.AttachToAnchor(gPrmNotifierScene);
    gPrmNotifierScene->NotifyAll();
    Tick();
    for (auto& l : ls) EXPECT_EQ(l.updates, 1);
    EXPECT_EQ(whole.updates, 1);
    Tick();
    for (auto& l : ls) EXPECT_EQ(l.updates, 1);
}

TEST_F(PrmListenerTest, AListenerAttachedWholeIsUpdatedAfterEveryChangeOfItsNotifier)
{
    CountingListener l;
    l.InitPrm(kFader0);
    ASSERT_EQ(l.GetAttachedAnchor(), gPrmNotifierScene->GetAnchor(8));
    // Attaching the listener whole takes it out of bucket 8 but keeps its id, so its own value is
    // still the one compared.
    EXPECT_EQ(gPrmNotifierScene->AttachWhole(&l), gPrmNotifierScene->GetWholeAnchor());
    EXPECT_EQ(l.GetAttachedAnchor(), gPrmNotifierScene->GetWholeAnchor());
    EXPECT_EQ(gPrmNotifierScene->GetAnchor(8)->GetCount(), 0) << "it left its bucket";

    ASSERT_TRUE(gCurSceneRW->Set(ChId(3, 9), 1));  // bucket 9
    Tick();
    EXPECT_EQ(l.updates, 1) << "another bucket's change reaches it";
    EXPECT_EQ(l.changes, 0);
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 7));
    Tick();
    EXPECT_EQ(l.updates, 2);
    EXPECT_EQ(l.changes, 1);
    EXPECT_EQ(l.GetCachedValue(), 7);
    Tick();
    EXPECT_EQ(l.updates, 2) << "nothing changed: no update";
}

// A listener that writes another parameter when it changes.
class Relay : public CPrmListener {
public:
    explicit Relay(PrmId to) : mTo(to) {}
    void OnChange() override { ASSERT_TRUE(gCurSceneRW->Set(mTo, GetCachedValue())); }

private:
    PrmId mTo;
};

TEST_F(PrmListenerTest, AChangeMadeWhileTheNotifierFlushesReachesItsListenersByTheNextTick)
{
    // Bucket 9 writes into bucket 8, which this tick's flush has passed.
    Relay relay(kFader0);
    relay.InitPrm(ChId(3, 9));
    CountingListener fader;
    fader.InitPrm(kFader0);
    ASSERT_TRUE(gCurSceneRW->Set(ChId(3, 9), 42));
    // The relay's write marks bucket 8 during the flush, and that mark must survive until the next
    // Tick.
    Tick();
    EXPECT_EQ(fader.changes, 0);
    Tick();
    EXPECT_EQ(fader.changes, 1);
    EXPECT_EQ(fader.GetCachedValue(), 42);
    Tick();
    EXPECT_EQ(fader.updates, 1) << "nothing new: no flush";
}

TEST_F(PrmListenerTest, ListenersLeaveABucketFromAnyPlaceAndTheOthersStayLinked)
{
    CountingListener ls[6];
    for (auto& l : ls) l.InitPrm(kFader0);
    CPrmListenersAnchor* bucket = gPrmNotifierScene->GetAnchor(8);
    ASSERT_EQ(bucket->GetCount(), 6);
    ls[2].ClearPrm();  // from the middle
    ls[5].ClearPrm();  // the last
    ls[0].ClearPrm();  // the first
    ls[3].InitPrm(ChId(3, 9));  // to another bucket
    // Listeners 1 and 4 remain; adding late and removing 1 gives 2 again.
    EXPECT_EQ(bucket->GetCount(), 2);
    CountingListener late;
    late.InitPrm(kFader0);  // behind the new last one
    ls[1].ClearPrm();
    EXPECT_EQ(bucket->GetCount(), 2);

    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 5));
    ASSERT_TRUE(gCurSceneRW->Set(ChId(3, 9), 6));
    Tick();
    for (int i : {0, 1, 2, 5}) EXPECT_EQ(ls[i].changes, 0) << "listener " << i;
    EXPECT_EQ(ls[3].changes, 1);
    EXPECT_EQ(ls[4].changes, 1);
    EXPECT_EQ(late.changes, 1);
    EXPECT_EQ(late.GetCachedValue(), 5);
}

TEST_F(PrmListenerTest, BucketIsTheLowFiveBitsOfTheEffectiveId)
{
    struct Case {
        PrmId id;
        int bucket;
    };
    // 40 is 32 + 8 and falls in bucket 8, 0x20 leaves no low bits, and kNoPrmId, which is -1, has
    // all five set.
    const Case cases[] = {{kFader0, 8}, {ChId(5, 40), 8}, {ChId(0, 31), 31}, {kNoPrmId, 31}, {0, 0}, {0x17000020, 0}};
    for (const Case& c : cases) {
        CPrmListener l;
        l.InitPrm(c.id);
        EXPECT_EQ(l.GetAttachedAnchor(), gPrmNotifierScene->GetAnchor(c.bucket)) << std::hex << c.id;
    }
}

TEST_F(PrmListenerTest, AListenerFollowsItsOffsetSource)
{
    ASSERT_TRUE(gCurSceneRW->Set(ChId(2, 8), 42));
    CPrmOffset selected;
    selected.SetOffset(ChId(2, 0) - ChId(0, 0));
    CountingListener l;
    // The effective id is base plus offset: ChId(0, 8) moved by two channels gives ChId(2, 8).
    // This call and Invalidate take effect at once, with no Tick in this test.
    l.SetPrm(kFader0, &selected);
    EXPECT_EQ(l.GetPrmId(), ChId(2, 8));
    EXPECT_EQ(l.GetCachedValue(), 42);
    EXPECT_EQ(l.changes, 1) << "one change for the new parameter";

    // An invalid source: id -1, bucket 31, value 0 from every store.
    selected.Invalidate();
    EXPECT_EQ(l.GetPrmId(), kNoPrmId);
    EXPECT_EQ(l.GetAttachedAnchor(), gPrmNotifierScene->GetAnchor(31));
    EXPECT_EQ(l.GetValue(), 0);
    EXPECT_EQ(l.changes, 2);
    // Preset to 1, so the limits 0 and 127 prove that both were written.
    int min = 1, max = 1;
    EXPECT_EQ(l.GetRange(&min, &max), 0);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 127);

    // Clearing detaches the listener from its anchor and from the offset source alike.
    l.ClearPrm();
    EXPECT_EQ(l.GetAttachedAnchor(), nullptr);
    EXPECT_EQ(selected.GetListenerCount(), 0);
}

TEST_F(PrmListenerTest, SubListenerOwnerHearsOfOneChangeTwice)
{
    Owner owner;
    auto* sub = new CPrmListenerSub(&owner);  // owned: deleted with the owner
    sub->InitPrm(kFader0);
    EXPECT_EQ(owner.GetSubListenerCount(), 1);
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 1));
    Tick();
    // One change reaches OnSubChange twice, so an owner's handler must bear repeated calls.
    EXPECT_EQ(owner.subChanges, 2);
    EXPECT_EQ(owner.lastSub, sub);
    // Under the sanitizer a leak or a double delete of the sub shows here.
}

TEST_F(PrmListenerTest, AMemberSubListenerLeavesItsOwnerFirst)
{
    // Members are destroyed before the base, so the sub-listener has left the owner's list before
    // the owner deletes the subs it still has.
    struct Holder : Owner {
        Holder() : member(this) {}
        CPrmListenerSub member;
    };
    auto holder = std::make_unique<Holder>();
    EXPECT_EQ(holder->GetSubListenerCount(), 1);
    holder.reset();  // the member must not be deleted a second time
}

TEST_F(PrmListenerTest, AListenerMayDestroyItselfDuringTheFlush)
{
    int deleted = 0;
    CountingListener before, after;
    before.InitPrm(kFader0);
    auto* self = new SelfDeleting(&deleted);
    self->InitPrm(kFader0);
    // Same bucket 8, attached behind the listener that deletes itself.
    after.InitPrm(ChId(1, 8));
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 3));
    ASSERT_TRUE(gCurSceneRW->Set(ChId(1, 8), 3));
    Tick();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(before.changes, 1);
    EXPECT_EQ(after.changes, 1) << "the walk goes on behind the deleted listener";
    EXPECT_EQ(gPrmNotifierScene->GetAnchor(8)->GetCount(), 2);
}

TEST_F(PrmListenerTest, PaneIsRedrawnOnChange)
{
    struct CountingPane : CHMIPane {
        using CHMIPane::CHMIPane;
        void Draw() override { ++draws; }
        int draws = 0;
    };
    CountingPane pane(nullptr);
    CPrmListener l(kFader0, nullptr, &pane);
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 9));
    Tick();
    EXPECT_EQ(pane.draws, 1);
    Tick();
    EXPECT_EQ(pane.draws, 1) << "no change, no redraw";
}

TEST_F(PrmListenerTest, StreamConstructorReadsAFourByteId)
{
    ASSERT_TRUE(gCurSceneRW->Set(kFader0, 17));
    const int32_t words[2] = {kFader0, 0};
    CDataStreamTable full(words, sizeof words);
    ASSERT_TRUE(full.OpenRead());
    CPrmListener l(full, nullptr);
    EXPECT_EQ(l.GetPrmId(), kFader0);
    EXPECT_EQ(l.GetCachedValue(), 17);

    // Two bytes are too few for an id: it comes out as 0 and the stream keeps an error result.
    CDataStreamTable shortScript(words, 2);
    ASSERT_TRUE(shortScript.OpenRead());
    CPrmListener s(shortScript, nullptr);
    EXPECT_EQ(s.GetPrmId(), 0);
    EXPECT_NE(shortScript.GetResult(), 0);
}

TEST_F(PrmListenerTest, ListenersOutlivingTheirNotifierAreLeftAlone)
{
    auto l = std::make_unique<CountingListener>();
    l->InitPrm(kFader0);
    DestroySceneStores();
    DestroyPrmNotifiers();
    // Destroying the notifiers unhooks the listener, so its own destructor has no dangling anchor
    // to leave.
    EXPECT_EQ(l->GetAttachedAnchor(), nullptr);
    l.reset();
    // Notifiers first, then stores, the reverse of the teardown above; the globals stand again
    // when the test ends.
    CreatePrmNotifiers();
    CreateSceneStores(image.get(), record.get());
}

}  // namespace
