/*
 * Checks how CDataTree and its variants are built from a byte table and how nodes are freed. A
 * table holds indexes from RefRegistry: a factory index makes a node, the node then reads its own
 * record from the same stream, and a zero word closes the list. Each class must consume exactly
 * its own record, because the next entry starts right behind it. Nodes attach to their parent on
 * construction and leave it on deletion, and a parent deletes the children it still has.
 */
#include "console/runtime/DataTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A node class with a record of its own after the data word (one code byte),
// standing for an object it creates.
class CodeNode : public CDataTree {
public:
    bool Read(CDataStream* stream, CDataTree* parent) override
    {
        // The base class has to read first, since the data word comes before the code byte in the
        // stream. The byte is signed, so 0xFB becomes 251 - 256 = -5. If it is missing, the code
        // stays 0 and the stream's result makes the read fail.
        const bool ok = CDataTree::Read(stream, parent);
        int8_t c = 0;
        stream->Read(&c, 1);
        code = c;
        return ok && stream->IsOK();
    }
    // The string belongs to the caller, who gets it as void* and has to cast it back to
    // std::string before deleting it.
    void* CreateObject(int flag) override { return flag ? nullptr : new std::string("object " + std::to_string(code)); }
    int code = 0;
};

// Stands for a factory that declines. The reader then goes on with the next word, so such an entry
// has no data word in the table.
CDataTree* MakeNothing()
{
    return nullptr;
}

// Words of a table; a one-byte field is packed into the stream as it comes.
class TableBuilder {
public:
    TableBuilder& Word(uint32_t w)
    {
        // The word goes in with the byte order of the machine, as the stream reads it back. After
        // a Byte the next word starts at an odd offset, without padding.
        const auto* b = reinterpret_cast<const uint8_t*>(&w);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    TableBuilder& Byte(uint8_t b)
    {
        bytes.push_back(b);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// The members register themselves when a Refs is constructed, and the tests put the resulting
// indexes into their tables. Zero closes a list, so a table works only as long as none of these
// indexes is 0.
struct Refs {
    RefIndex plain = RefRegistry::RegisterFunction<CDataTreeFactory>(&CreateDataTreeNode<CDataTree>);
    RefIndex strings = RefRegistry::RegisterFunction<CDataTreeFactory>(&CreateDataTreeNode<CDataTreeWithStrings>);
    RefIndex elements = RefRegistry::RegisterFunction<CDataTreeFactory>(&CreateDataTreeNode<CDataTreeWithElements>);
    RefIndex code = RefRegistry::RegisterFunction<CDataTreeFactory>(&CreateDataTreeNode<CodeNode>);
    RefIndex nothing = RefRegistry::RegisterFunction<CDataTreeFactory>(&MakeNothing);
    RefIndex none = RefRegistry::Register<const char>("NONE");
    RefIndex scene = RefRegistry::Register<const char>("SCENE");
    RefIndex prev = RefRegistry::Register<const char>("PREV");
    RefIndex next = RefRegistry::Register<const char>("NEXT");
    RefIndex mute = RefRegistry::Register<const char>("MUTE");
};

TEST(DataTree, ElementTableBuildsTheTreeSkippingFactoriesWithoutNode)
{
    Refs r;
    TableBuilder t;
    t.Word(r.plain).Word(r.none)                                       // 0 NONE
        .Word(r.nothing)                                               // makes no node: skipped
        .Word(r.elements).Word(r.scene)                                // 1 SCENE
        /**/ .Word(r.code).Word(r.prev).Byte(0xFB)                     //   PREV, code -5
        /**/ .Word(r.code).Word(r.next).Byte(0xFA)                     //   NEXT, code -6
        /**/ .Word(0)
        .Word(r.strings).Word(r.mute).Word(r.prev).Word(r.next).Word(0)  // 2 MUTE with two texts
        .Word(0)                                                       // end of the list
        .Word(r.plain).Word(r.none);                                   // never read
    CDataTree root;
    // Only a pointer is passed, without a length, so the closing zero alone stops the reading. The
    // entry behind it shows that nothing is read past that point; it would be a fourth child.
    CDataTreeWithElements::ReadFromTable(&root, t.bytes.data());

    ASSERT_EQ(root.GetCount(), 3);
    EXPECT_STREQ(root.GetItemText(0), "NONE");
    EXPECT_STREQ(root.GetItemText(1), "SCENE");
    EXPECT_STREQ(root.GetItemText(2), "MUTE");
    EXPECT_EQ(root.GetItemText(3), nullptr);

    CDataTree* scene = root.GetChild(1);
    ASSERT_EQ(scene->GetCount(), 2);
    EXPECT_EQ(scene->GetParent(), &root);
    EXPECT_STREQ(scene->GetItemText(1), "NEXT");
    // The cast holds because the table named the CodeNode factory for this entry.
    EXPECT_EQ(static_cast<CodeNode*>(scene->GetChild(0))->code, -5);

    CDataTree* mute = root.GetChild(2);
    EXPECT_EQ(mute->GetCount(), 2);
    EXPECT_STREQ(mute->GetItemText(0), "PREV");
    EXPECT_EQ(mute->GetChild(0)->GetCount(), 0);
}

TEST(DataTree, CreateItemObjectAndIndexesPastTheEnd)
{
    Refs r;
    TableBuilder t;
    // The root has no data word of its own here: the table starts directly with the factory index
    // of the first child.
    t.Word(r.code).Word(r.prev).Byte(3).Word(r.plain).Word(r.next).Word(0);
    CDataTreeWithElements root;
    root.ReadFromTable(t.bytes.data());
    ASSERT_EQ(root.GetCount(), 2);

    auto* obj = static_cast<std::string*>(root.CreateItemObject(0));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(*obj, "object 3");
    delete obj;
    // The second argument reaches the node's CreateObject as its flag, and CodeNode answers a
    // non-zero flag with null.
    EXPECT_EQ(root.CreateItemObject(0, 1), nullptr);
    EXPECT_EQ(root.CreateItemObject(1), nullptr) << "a plain node stands for nothing";
    EXPECT_EQ(root.CreateItemObject(2), nullptr);
    EXPECT_EQ(root.GetChild(-1), nullptr);
    EXPECT_EQ(root.GetChild(2), nullptr);
    // The default mapping returns the index unchanged and does not check it against the count,
    // which is 2 here.
    EXPECT_EQ(root.MapIndex(4), 4);
    EXPECT_EQ(root.UnmapIndex(4), 4);
}

TEST(DataTree, StringsListStartingWithZeroHasNoChildren)
{
    Refs r;
    // The first word is the node's data and the zero ends the list at once. The position stops at
    // 8, so the third word is left for whoever reads next.
    const uint32_t record[] = {r.mute, 0, r.prev};
    CDataStreamTable stream(record, sizeof record);
    CDataTreeWithStrings node;
    EXPECT_TRUE(node.Read(&stream, nullptr));
    EXPECT_EQ(node.GetData(), r.mute);
    EXPECT_EQ(node.GetCount(), 0);
    EXPECT_EQ(stream.GetPosition(), 8);
}

TEST(DataTree, TruncatedListEndsTheReadAndReportsIt)
{
    Refs r;
    const uint32_t record[] = {r.mute, r.prev, r.next};  // no closing 0
    CDataStreamTable stream(record, sizeof record);
    CDataTreeWithStrings node;
    // Both texts become children before the words run out. The missing word counts as the end of
    // the list, which stops the loop, and the stream's result code turns the return value to
    // false.
    EXPECT_FALSE(node.Read(&stream, nullptr));
    EXPECT_EQ(node.GetCount(), 2);
    EXPECT_EQ(stream.GetResult(), kStreamShortRead);
}

TEST(DataTree, DeletingNodesKeepsCountsAndFreesSubtrees)
{
    // The nodes are made with new because the parent deletes its children. The test itself deletes
    // only b and root; 3 and 4 go with b, the others with root.
    auto* root = new CDataTree;
    auto* a = new CDataTree(1, root);
    auto* b = new CDataTree(2, root);
    new CDataTree(3, b);
    new CDataTree(4, b);
    new CDataTree(5, root);
    ASSERT_EQ(root->GetCount(), 3);
    delete b;  // with its two children
    EXPECT_EQ(root->GetCount(), 2);
    EXPECT_EQ(root->GetChild(0), a);
    // The list closes up after the deletion: node 5 moves from index 2 to index 1.
    EXPECT_EQ(root->GetChild(1)->GetData(), 5u);
    delete root;  // the rest; the sanitizer checks nothing leaks or is freed twice
}

}  // namespace
