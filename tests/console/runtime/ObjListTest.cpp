/*
 * Checks CObjAnchor, a list whose links are stored inside its members. An accessor function tells
 * each call which link of an object to use, so one object can be in several lists at once. The
 * position of a walk is kept in the anchor: GetFirst starts it, GetNext continues it, and Remove
 * corrects it when the member due next is taken out. The lists do not own the objects, which have
 * to stay at their address while they are linked.
 */
#include "console/runtime/ObjList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A member of two lists at once: the links are reached through accessors.
struct Item : CObjLinker<Item> {
    explicit Item(int v) : value(v) {}
    int value;
    // A second pair of links in the same object. It is linked in terms of Item, so a walk through
    // it yields the whole object and not the embedded part.
    struct Second : CObjLinker<Item> {} second;
    static CObjLinker<Item>* First(Item* i) { return i; }
    static CObjLinker<Item>* Other(Item* i) { return &i->second; }
};

std::vector<int> Values(CObjAnchor<Item>& list, CObjLinkerAccessor<Item> link = &Item::First)
{
    std::vector<int> out;
    // This walk uses the position stored in the list. Calling Values inside another walk of the
    // same list would therefore lose that walk's place.
    for (Item* p = list.GetFirst(link); p; p = list.GetNext(link)) out.push_back(p->value);
    return out;
}

// Checks the anchor's invariants: top and end both set or both null, and the
// walk from top arrives at end.
void ExpectConsistent(CObjAnchor<Item>& list)
{
    ASSERT_EQ(list.top == nullptr, list.end == nullptr);
    Item* last = nullptr;
    // Follows next directly instead of calling GetNext, so it leaves the stored position alone. It
    // fits only lists that are linked through First.
    for (Item* p = list.GetTop(); p; p = p->next) last = p;
    EXPECT_EQ(last, list.GetEnd());
}

class ObjListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Adding to the vector may move its items to new memory, which would leave dangling
        // pointers in the list. Linking starts only when all four are in place.
        for (int i = 0; i < 4; ++i) items.emplace_back(i);
        for (Item& i : items) list.AddTail(&i, &Item::First);
    }
    std::vector<Item> items;  // filled before any is linked
    CObjAnchor<Item> list;
};

TEST_F(ObjListTest, AddTailAndHeadKeepOrder)
{
    Item head(9);
    list.AddHead(&head, &Item::First);
    EXPECT_EQ(Values(list), (std::vector<int>{9, 0, 1, 2, 3}));
    EXPECT_EQ(list.GetCount(&Item::First), 5);
    ExpectConsistent(list);

    CObjAnchor<Item> empty;
    Item only(7);
    empty.AddHead(&only, &Item::First);
    EXPECT_EQ(empty.GetTop(), &only);
    EXPECT_EQ(empty.GetEnd(), &only);
    EXPECT_EQ(only.next, nullptr);
}

TEST_F(ObjListTest, RemoveFirstMiddleLastAndOnly)
{
    struct Case {
        int removed;
        std::vector<int> rest;
    };
    for (const Case& c : {Case{0, {1, 2, 3}}, Case{2, {0, 1, 3}}, Case{3, {0, 1, 2}}}) {
        SCOPED_TRACE(testing::Message() << "removed " << c.removed);
        CObjAnchor<Item> l;
        // The items are still linked in the fixture's list. Adding them here overwrites those same
        // links, so this test works only with its local lists from now on.
        for (Item& i : items) l.AddTail(&i, &Item::First);
        EXPECT_TRUE(l.Remove(&items[c.removed], &Item::First));
        EXPECT_EQ(Values(l), c.rest) << "removed " << c.removed;
        ExpectConsistent(l);
    }
    CObjAnchor<Item> single;
    Item only(5);
    single.AddTail(&only, &Item::First);
    EXPECT_TRUE(single.Remove(&only, &Item::First));
    EXPECT_EQ(single.top, nullptr);
    EXPECT_EQ(single.end, nullptr);
}

TEST_F(ObjListTest, RemoveOfNonMemberAnswersFalseAndKeepsEnds)
{
    Item stranger(42);
    // The stranger has never been linked, so membership can only be found out by searching the
    // list. Neither end may change on the way.
    EXPECT_FALSE(list.Remove(&stranger, &Item::First));
    EXPECT_EQ(list.GetTop(), &items[0]);
    EXPECT_EQ(list.GetEnd(), &items[3]);
    EXPECT_EQ(list.GetCount(&Item::First), 4);
}

TEST_F(ObjListTest, WalkSurvivesRemovalOfCurrentAndNextMember)
{
    // Removing the member just returned.
    std::vector<int> seen;
    // GetNext must not depend on the member it returned last: item 1 is already out of the list
    // when item 2 is asked for.
    for (Item* p = list.GetFirst(&Item::First); p; p = list.GetNext(&Item::First)) {
        seen.push_back(p->value);
        if (p->value == 1) list.Remove(p, &Item::First);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 2, 3}));

    // Removing the member the walk returns next: it is not visited.
    seen.clear();
    // The list is 0, 2, 3 by now, so item 2 is due next when it is removed during the visit to 0.
    // Remove has to push the stored position on to 3.
    for (Item* p = list.GetFirst(&Item::First); p; p = list.GetNext(&Item::First)) {
        seen.push_back(p->value);
        if (p->value == 0) list.Remove(&items[2], &Item::First);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 3}));
    ExpectConsistent(list);
}

TEST_F(ObjListTest, OneObjectInTwoListsThroughAccessors)
{
    CObjAnchor<Item> other;
    // The order 3, 1 runs against the first list on purpose: a link shared by mistake would show
    // up in both lists.
    other.AddTail(&items[3], &Item::Other);
    other.AddTail(&items[1], &Item::Other);
    EXPECT_EQ(Values(other, &Item::Other), (std::vector<int>{3, 1}));
    EXPECT_TRUE(other.Remove(&items[3], &Item::Other));
    // The first list is untouched.
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Values(other, &Item::Other), (std::vector<int>{1}));
}

TEST(ObjListDefaultLinker, SingleLinkClassNeedsNoAccessor)
{
    struct Node : CObjLinker<Node> {
        int v;
    };
    // The empty inner braces initialise the link base, which comes before the node's own value.
    Node a{{}, 1}, b{{}, 2};
    CObjAnchor<Node> l;
    l.AddTail(&a);
    l.AddHead(&b);
    EXPECT_EQ(l.GetFirst(), &b);
    EXPECT_EQ(l.GetNext(), &a);
    EXPECT_EQ(l.GetNext(), nullptr);
    EXPECT_TRUE(l.Remove(&a));
    EXPECT_EQ(l.GetEnd(), &b);
}

}  // namespace
