// Data trees: small object trees read from static tables.
//
// Each node carries one 32-bit data word and a list of children; a node class
// can stand for an object that it creates on demand (menus of choices, the
// catalogue of user-button functions).  Tables are 32-bit little-endian words.
// Words that refer to code or data hold RefRegistry indexes: a node's text is
// a `const char` registered with RefRegistry::Register, an element is a node
// factory of type CDataTree* () registered with RefRegistry::RegisterFunction.
//
// Formats:
//   node record:   data word (then the class's own fields)
//   strings list:  w1, w2, ..., 0     each word becomes a plain leaf child
//   element list:  f1, f2, ..., 0     each factory makes a node, which reads
//                                     its own record with the list's node as parent
#pragma once

#include <cstdint>

#include "console/runtime/DataStream.h"
#include "console/runtime/ObjList.h"
#include "host/core/RefRegistry.h"

class CDataTree : public CObjLinker<CDataTree> {
public:
    // An empty root node with data 0.
    CDataTree() = default;
    // With a parent: appended to its children.
    CDataTree(uint32_t data, CDataTree* parent);
    // Leaves the parent, then deletes every child, first child first.
    virtual ~CDataTree();

    CDataTree(const CDataTree&) = delete;
    CDataTree& operator=(const CDataTree&) = delete;

    // Reads the data word; with a parent, joins its children.  False when the
    // stream ran short.
    virtual bool Read(CDataStream* stream, CDataTree* parent);
    virtual uint32_t GetData() const { return mData; }
    virtual int GetCount() const { return mCount; }
    // The text that child n's data word refers to; null without child n.
    virtual const char* GetItemText(int n);
    // The object this node stands for, owned by the caller; none here.  The
    // caller knows the object's class (for the user-button tree: its handlers).
    // A non-zero flag asks for no object.
    virtual void* CreateObject(int flag = 0);
    // CreateObject of child n; none without child n.
    virtual void* CreateItemObject(int n, int flag = 0);
    // Display index -> child index and back.
    virtual int MapIndex(int n) { return n; }
    virtual int UnmapIndex(int n) { return n; }

    // Child n (0-based) in reading order; null for n < 0 or past the end.
    CDataTree* GetChild(int n);
    CDataTree* GetParent() const { return mParent; }

    // Reads an element list from the stream and builds its nodes under parent.
    // A reference whose factory is unknown or returns no node is skipped and
    // reading goes on with the next word; a 0 word ends the list.
    static void ReadElementList(CDataTree* parent, CDataStream* stream);

protected:
    void JoinParent(CDataTree* parent);
    void LeaveParent();

    CDataTree* mParent = nullptr;
    uint32_t mData = 0;
    CObjAnchor<CDataTree> mChildren;
    int mCount = 0;
};

// A node followed by a strings list: one leaf child per word.
class CDataTreeWithStrings : public CDataTree {
public:
    using CDataTree::CDataTree;
    bool Read(CDataStream* stream, CDataTree* parent) override;
    void ReadStrings(CDataStream* stream);
};

// A node followed by an element list.
class CDataTreeWithElements : public CDataTree {
public:
    using CDataTree::CDataTree;
    bool Read(CDataStream* stream, CDataTree* parent) override;
    void ReadElements(CDataStream* stream) { ReadElementList(this, stream); }

    // Reads an element list from a static table (no length limit) into this node.
    void ReadFromTable(const void* table);
    // The same into any node (a plain root node, for example).
    static void ReadFromTable(CDataTree* node, const void* table);
};

// The node factory type of element lists, and a factory for any node class.
using CDataTreeFactory = CDataTree*();
template <class Node>
CDataTree* CreateDataTreeNode()
{
    return new Node;
}
