/*
 * Tests the by-id parameter store, the parameter references that read and write through it, and
 * the offset sources that shift those references. A fake store resolves an id to a cell and a
 * descriptor, and the base class does the clamping, comparing and writing on that handle. A
 * reference adds the offset of its source to its own id at each use, so one change of the source
 * moves it to another channel. Listeners attached to a source are called when its offset changes,
 * and may detach during that call.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "console/runtime/DataStream.h"
#include "console/params/store/PrmRW.h"
#include "console/params/id/PrmStorage.h"

namespace {

// A store of one channel kind: Ch index i, prm p -> cell[i][p], s16.
class FakeChStore : public CPrmRecordRW {
public:
    // The default 250 lies above the maximum 100, so a clamped default can be told from an
    // unclamped one. The minimum is the lowest int16_t, so any stored value below the maximum is
    // in range.
    static constexpr SPrmDesc kDesc{-32768, 100, 250, kPrmS16, 1};  // default out of range
    int16_t cell[8][16] = {};
    int writes = 0;
    int lastWritten = 0;

    // The only lookup the base class needs. For another block, or an index or prm outside the
    // table, it returns false and leaves the handle unset, and the base class's calls then fail.
    bool Resolve(PrmId id, SPrmHandle* h) override
    {
        if (ScenePrmId::Block(id) != kPrmBlockCh)
            return false;
        const int i = ScenePrmId::Index(id), p = ScenePrmId::Prm(id);
        if (i < 0 || i >= 8 || p < 0 || p >= 16)
            return false;
        h->mData = &cell[i][p];
        h->mDesc = &kDesc;
        return true;
    }
    // Receives the value after clamping, and only when the cell really changed, so writes counts
    // changes rather than calls of Set.
    void OnWritten(const SPrmHandle*, int value) override
    {
        ++writes;
        lastWritten = value;
    }
};

PrmId PrmRWChId(int index, int prm) { return ScenePrmId::Make(kPrmBlockCh, index, 0, prm); }

TEST(PrmRW, SetClampsAndSkipsUnchangedValues)
{
    FakeChStore s;
    EXPECT_TRUE(s.Set(PrmRWChId(1, 8), 500));
    EXPECT_EQ(s.Get(PrmRWChId(1, 8)), 100);
    EXPECT_EQ(s.writes, 1);
    EXPECT_EQ(s.lastWritten, 100);
    // 300 clamps to 100, which is already stored. Set still reports success, but nothing is
    // written and OnWritten is not called.
    EXPECT_TRUE(s.Set(PrmRWChId(1, 8), 300));  // clamps to the stored max
    EXPECT_EQ(s.writes, 1);
    EXPECT_TRUE(s.Set(PrmRWChId(1, 8), -40000));
    EXPECT_EQ(s.Get(PrmRWChId(1, 8)), -32768);
    EXPECT_FALSE(s.Set(PrmRWChId(9, 8), 1));
    EXPECT_FALSE(s.Set(PrmRWChId(1, 200), 1)) << "prm 200 is -56 as a signed byte";
}

TEST(PrmRW, DefaultIsClampedWhenReadButWrittenAsItIs)
{
    FakeChStore s;
    EXPECT_EQ(s.GetDefault(PrmRWChId(0, 3)), 100);
    // The reset stores 250 as the descriptor has it, while GetDefault above answers 100. The
    // second reset finds 250 in place and writes nothing.
    EXPECT_TRUE(s.ResetToDefault(PrmRWChId(0, 3)));
    EXPECT_EQ(s.Get(PrmRWChId(0, 3)), 250);
    EXPECT_EQ(s.writes, 1);
    EXPECT_TRUE(s.ResetToDefault(PrmRWChId(0, 3)));
    EXPECT_EQ(s.writes, 1);
    int min = 1, max = 1;
    EXPECT_TRUE(s.GetRange(PrmRWChId(0, 3), &min, &max));
    EXPECT_EQ(min, -32768);
    EXPECT_EQ(max, 100);
    EXPECT_FALSE(s.ResetToDefault(PrmRWChId(0, 20)));
}

TEST(PrmRW, ParameterlessStoreAnswersNothing)
{
    CPrmRW& s = GetNullPrmRW();
    const PrmId ids[] = {0, -1, PrmRWChId(0, 0), 0x17000000, 0x7FFFFFFF};
    for (PrmId id : ids) {
        SCOPED_TRACE(testing::Message() << std::hex << id);
        int min = 5, max = 5;
        EXPECT_EQ(s.Get(id), 0);
        EXPECT_EQ(s.GetDefault(id), 0);
        EXPECT_FALSE(s.Set(id, 1));
        EXPECT_FALSE(s.ResetToDefault(id));
        EXPECT_FALSE(s.GetRange(id, &min, &max));
    }
    EXPECT_EQ(gCurPrmRW, &s);
}

class PrmRWCountingListener : public CPrmOfstListener {
public:
    using CPrmOfstListener::CPrmOfstListener;
    int calls = 0;
    // When set, this listener is taken off its source from inside the call, which changes the list
    // while it is being walked.
    CPrmOfstListener* detachOnCall = nullptr;
    void OnOffsetChanged() override
    {
        ++calls;
        if (detachOnCall)
            detachOnCall->AttachOffset(nullptr);
    }
};

TEST(PrmRef, FollowsItsOffsetSource)
{
    FakeChStore s;
    s.cell[3][8] = 42;
    CPrmOffset offset;
    const SPrmRef ref(PrmRWChId(0, 8), &offset);
    EXPECT_EQ(ref.GetId(), kNoPrmId) << "a new source is invalid";

    // The index sits at bit 16 of an id, so adding 3 << 16 to the id of channel 0 gives the id of
    // channel 3.
    offset.SetOffset(3 << 16);
    EXPECT_EQ(ref.GetId(), PrmRWChId(3, 8));
    EXPECT_EQ(ref.Get(&s), 42);
    EXPECT_EQ(ref.Set(&s, 7), 7);
    EXPECT_EQ(s.cell[3][8], 7);
    int min = 0, max = 0;
    // GetRange returns the current value and fills in the limits. With an invalid source it
    // returns 0 and the range 0 to 127 instead, as checked below.
    EXPECT_EQ(ref.GetRange(&s, &min, &max), 7);
    EXPECT_EQ(max, 100);

    offset.Invalidate();
    EXPECT_EQ(ref.GetId(), kNoPrmId);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(ref.GetRange(&s, &min, &max), 0);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 127);

    const SPrmRef plain(PrmRWChId(3, 8));
    EXPECT_EQ(plain.GetId(), PrmRWChId(3, 8));
    // The source is still invalid here, so an id of 0 instead of kNoPrmId shows that Clear drops
    // the source along with the id.
    SPrmRef cleared(PrmRWChId(1, 1), &offset);
    cleared.Clear();
    EXPECT_EQ(cleared.GetId(), 0);
}

TEST(PrmRef, ReadsItsIdFromAScriptAndDropsTheSource)
{
    const PrmId ids[2] = {PrmRWChId(2, 9), 0x17000105};
    CDataStreamTable stream(ids, sizeof ids);
    ASSERT_TRUE(stream.OpenRead());
    CPrmOffset offset;
    SPrmRef ref(1, &offset);
    ref.Read(&stream);
    EXPECT_EQ(ref.mId, PrmRWChId(2, 9));
    EXPECT_EQ(ref.mOffset, nullptr);
    ref.Read(&stream);
    EXPECT_EQ(ref.GetId(), 0x17000105);
    EXPECT_TRUE(stream.IsOK());
    // Both ids have been read, so this third read runs past the end of the table.
    ref.Read(&stream);
    EXPECT_TRUE(stream.IsError()) << "the short read shows in the stream";
}

TEST(PrmRef, RangeOfUnresolvedIdIsTheFallback)
{
    FakeChStore s;
    const SPrmRef ref(PrmRWChId(12, 8));
    int min = 9, max = 9;
    EXPECT_EQ(ref.GetRange(&s, &min, &max), 0);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 127);
}

TEST(PrmOffset, NotifiesOnlyOnChange)
{
    CPrmOffset offset;
    PrmRWCountingListener a(&offset), b(&offset);
    offset.SetOffset(5);
    offset.SetOffset(5);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    // Only the first of the two calls changes anything, which brings the count from 1 to 2.
    // Invalidating also puts the offset back from 5 to 0.
    offset.Invalidate();
    offset.Invalidate();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(offset.mOffset, 0);
}

TEST(PrmOffset, ListenersMayLeaveDuringTheWalk)
{
    CPrmOffset offset;
    PrmRWCountingListener a(&offset), b(&offset), c(&offset);
    a.detachOnCall = &b;  // a removes the listener the walk visits next
    offset.SetOffset(1);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(offset.GetListenerCount(), 2);
    {
        // The listener leaves the source in its destructor, so the count drops again at the end of
        // the block.
        PrmRWCountingListener d(&offset);
        EXPECT_EQ(offset.GetListenerCount(), 3);
    }
    EXPECT_EQ(offset.GetListenerCount(), 2);
}

TEST(PrmOffset, AttachMovesSilentlyAndChangeCalls)
{
    CPrmOffset one, two;
    PrmRWCountingListener l(&one);
    // AttachOffset moves the listener without calling it; ChangeOffset below moves it and calls it
    // once.
    l.AttachOffset(&two);
    EXPECT_EQ(l.calls, 0);
    EXPECT_EQ(one.GetListenerCount(), 0);
    EXPECT_EQ(two.GetListenerCount(), 1);
    l.ChangeOffset(&one);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.GetOffset(), &one);
    two.SetOffset(1);
    EXPECT_EQ(l.calls, 1);
}

}  // namespace
