/*
 * Exercises two containers: LObjAnchor, a list whose links live inside its elements, and
 * LObjArray, a growing array of pointers. The list keeps one cursor, which GetFirst sets and
 * GetNext advances, and an element may be removed or destroyed while a walk is under way. Elements
 * and anchors know each other, so either may be destroyed first. The array tests follow the
 * reference count of an element through adding, removing and moving, since removal by itself
 * leaves the array's reference with the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/LObjAnchor.h"
#include "host/core/LObjArray.h"

namespace {

struct Item : LObjLinker<Item> {
    explicit Item(char n) : name(n) {}
    char name;
};

// An element that can be in two kinds of list at once.
struct Other : LObjLinker<Other> {};
// Both bases bring their own AttachTo, so a call on a Both has to name the linker it means.
struct Both : Item, Other {
    explicit Both(char n) : Item(n) {}
};

// Uses the cursor stored in the list, so calling it inside another walk of the same list would
// move that walk's position.
std::string Walk(LObjAnchor<Item>& list)
{
    std::string out;
    for (Item* e = list.GetFirst(); e; e = list.GetNext()) out += e->name;
    return out;
}

class ListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (Item* e : {&a, &b, &c}) e->AttachTo(&list);
    }
    // The list is declared before its elements, so these are destroyed first and leave an anchor
    // that still exists.
    LObjAnchor<Item> list;
    Item a{'A'}, b{'B'}, c{'C'};
};

TEST_F(ListTest, WalkSurvivesRemovalOfTheNextElementDuringAVisit)
{
    std::string visited;
    for (Item* e = list.GetFirst(); e; e = list.GetNext()) {
        visited += e->name;
        // While A is visited the cursor already stands on B. Remove has to push it on to C, or
        // GetNext would return an element that is no longer linked.
        if (e == &a) list.Remove(&b);
    }
    EXPECT_EQ(visited, "AC");
    EXPECT_EQ(Walk(list), "AC");
}

TEST_F(ListTest, WalkSurvivesRemovalOfTheVisitedElement)
{
    std::string visited;
    for (Item* e = list.GetFirst(); e; e = list.GetNext()) {
        visited += e->name;
        // The cursor has moved past e before the visit, so unlinking e does not break the walk.
        list.Remove(e);
    }
    EXPECT_EQ(visited, "ABC");
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetEnd(), nullptr);
}

TEST_F(ListTest, ElementLeavesItsListInItsDestructorEvenDuringAWalk)
{
    // D lives on the heap so that it can be destroyed in the middle of the walk. Its destructor
    // unlinks it, which leaves the cursor at the end and C as the last element.
    auto* d = new Item('D');
    d->AttachTo(&list);
    std::string visited;
    for (Item* e = list.GetFirst(); e; e = list.GetNext()) {
        visited += e->name;
        if (e == &c) delete d;  // the cursor sits on D
    }
    EXPECT_EQ(visited, "ABC");
    EXPECT_EQ(list.GetEnd(), &c);
    {
        Item temp('T');
        temp.AttachTo(&list);
        EXPECT_EQ(Walk(list), "ABCT");
    }
    EXPECT_EQ(Walk(list), "ABC");
    EXPECT_EQ(list.GetEnd(), &c);
}

TEST_F(ListTest, RemovingTheLastMakesTheSecondLast)
{
    list.Remove(&c);
    EXPECT_EQ(list.GetEnd(), &b);
    EXPECT_EQ(c.GetAnchor(), nullptr);
    list.Remove(&c);  // not in the list: nothing changes
    EXPECT_EQ(Walk(list), "AB");
    c.AttachTo(&list);
    EXPECT_EQ(Walk(list), "ABC");
}

TEST_F(ListTest, AddingAnElementTwiceMovesItInsteadOfLinkingItTwice)
{
    // A is already linked, so it is taken out first: ABC becomes BCA, and AddHead then turns that
    // into CBA.
    list.AddTail(&a);
    EXPECT_EQ(Walk(list), "BCA");
    list.AddHead(&c);
    EXPECT_EQ(Walk(list), "CBA");
    EXPECT_EQ(list.GetEnd(), &a);

    LObjAnchor<Item> second;
    // Attaching to a second list of the same kind leaves the first, because an element has just
    // one set of links for each kind.
    b.AttachTo(&second);
    EXPECT_EQ(Walk(list), "CA");
    EXPECT_EQ(Walk(second), "B");
    EXPECT_EQ(b.GetAnchor(), &second);
}

TEST_F(ListTest, GetAtCountsFromTheFirst)
{
    EXPECT_EQ(list.GetAt(0), &a);
    EXPECT_EQ(list.GetAt(2), &c);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(ObjAnchor, RemovingTheOnlyElementClearsFirstLastAndCursor)
{
    LObjAnchor<Item> list;
    Item a('A');
    list.AddTail(&a);
    EXPECT_EQ(list.GetFirst(), &a);
    list.Remove(&a);
    EXPECT_EQ(list.GetTop(), nullptr);
    EXPECT_EQ(list.GetEnd(), nullptr);
    EXPECT_EQ(list.GetNext(), nullptr);
}

TEST(ObjAnchor, AnElementMayBeInOneListOfEachKind)
{
    LObjAnchor<Item> items;
    LObjAnchor<Other> others;
    Item a('A');
    a.AttachTo(&items);
    {
        Both x('X');
        x.LObjLinker<Item>::AttachTo(&items);
        x.LObjLinker<Other>::AttachTo(&others);
        EXPECT_EQ(Walk(items), "AX");
        // GetTop returns the Other part of x, so the comparison needs the address of that base.
        EXPECT_EQ(others.GetTop(), static_cast<Other*>(&x));
        x.LObjLinker<Item>::AttachTo(nullptr);  // leaves the item list only
        EXPECT_EQ(Walk(items), "A");
        EXPECT_EQ(others.GetTop(), static_cast<Other*>(&x));
        // Joined again so that the end of the block has to take x out of both lists.
        x.LObjLinker<Item>::AttachTo(&items);
    }
    EXPECT_EQ(Walk(items), "A");
    EXPECT_TRUE(others.IsEmpty());
}

TEST(ObjAnchor, AnAnchorThatGoesFirstDetachesItsElements)
{
    Item a('A');
    {
        LObjAnchor<Item> list;
        a.AttachTo(&list);
    }
    EXPECT_EQ(a.GetAnchor(), nullptr);  // and a's destructor touches no dead anchor
}

// --- pointer arrays ---------------------------------------------------------

struct Counted {
    // Starts at zero, so the first Retain makes the first reference.
    int refs = 0;
    bool* deleted = nullptr;
    void Retain() { ++refs; }
    // Deletes the object at zero, so a Counted must come from new and must not be touched after
    // its last Release. The flag lies outside the object and can still be read.
    void Release()
    {
        if (--refs == 0) {
            if (deleted) *deleted = true;
            delete this;
        }
    }
};

struct Plain {
    int v;
};

TEST(ObjArray, ReserveGrowsInStepsOfEight)
{
    struct Case {
        uint32_t n;
        uint32_t capacity;
    };
    // A fresh array has room for 8, which covers 0 and 8. Beyond that the capacity becomes the
    // next multiple of eight above n, so 9 gives 16 while 16 already gives 24.
    for (Case c : {Case{8, 8}, Case{9, 16}, Case{16, 24}, Case{0, 8}, Case{17, 24}}) {
        LObjArray<Plain> array;
        array.Reserve(c.n);
        EXPECT_EQ(array.GetCapacity(), c.capacity) << "Reserve(" << c.n << ")";
    }
}

TEST(ObjArray, AddGetAndRemoveKeepOrder)
{
    LObjArray<Plain> array;
    // Sized once at the start, since growing the vector would move the elements whose addresses
    // the array holds.
    std::vector<Plain> values(20);
    for (auto& v : values) array.Add(&v);
    EXPECT_EQ(array.GetCount(), 20u);
    EXPECT_EQ(array.GetCapacity(), 24u);
    EXPECT_EQ(array.GetAt(19), &values[19]);
    EXPECT_EQ(array.GetAt(-1), nullptr);
    EXPECT_EQ(array.GetAt(20), nullptr);
    EXPECT_TRUE(array.RemoveAt(0));
    EXPECT_EQ(array.GetAt(0), &values[1]);
    EXPECT_FALSE(array.RemoveAt(19));
    // After the first removal values[5] stands at index 4. Taking it out moves values[6] there and
    // leaves 18 elements.
    EXPECT_TRUE(array.RemoveElement(&values[5]));
    EXPECT_FALSE(array.RemoveElement(&values[5]));
    EXPECT_EQ(array.GetAt(4), &values[6]);
    EXPECT_EQ(array.GetCount(), 18u);
}

TEST(ObjArray, RetainsOnAddAndReleasesOnDelete)
{
    bool deleted = false;
    auto* e = new Counted;
    e->deleted = &deleted;
    e->Retain();  // the caller's own reference
    LObjArray<Counted> array;
    array.Add(e);
    EXPECT_EQ(e->refs, 2);
    EXPECT_TRUE(array.RemoveElement(e));  // removal alone does not release
    EXPECT_EQ(e->refs, 2);
    e->Release();  // so the remover drops that reference itself
    array.Add(e);
    e->Release();
    EXPECT_EQ(e->refs, 1);
    // The count is 1 here and belongs to the array, so emptying it deletes the element.
    array.RemoveAll();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(array.GetCount(), 0u);
}

TEST(ObjArray, MoveFromTakesElementsAndOwnership)
{
    bool oldDeleted = false;
    auto* old = new Counted;
    old->deleted = &oldDeleted;
    auto* moved = new Counted;

    LObjArray<Counted> target;
    target.Add(old);
    target.SetOwning(true);
    LObjArray<Counted> source;
    source.Add(moved);
    source.SetOwning(true);

    target.MoveFrom(source);
    EXPECT_TRUE(oldDeleted);  // an owning array empties itself first
    EXPECT_EQ(target.GetCount(), 1u);
    EXPECT_EQ(target.GetAt(0), moved);
    EXPECT_TRUE(target.IsOwning());
    EXPECT_EQ(source.GetCount(), 0u);
    EXPECT_FALSE(source.IsOwning());

    // Emptying the target first would destroy the very elements to be moved, so a move into itself
    // has to change nothing.
    target.MoveFrom(target);  // into itself: nothing is lost
    EXPECT_EQ(target.GetAt(0), moved);
    target.RemoveAll();
}

}  // namespace
