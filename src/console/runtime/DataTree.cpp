#include "console/runtime/DataTree.h"

CDataTree::CDataTree(uint32_t data, CDataTree* parent) : mData(data)
{
    if (parent) JoinParent(parent);
}

CDataTree::~CDataTree()
{
    LeaveParent();
    while (CDataTree* child = mChildren.GetTop()) delete child;  // each child leaves this node
}

void CDataTree::JoinParent(CDataTree* parent)
{
    if (mParent) LeaveParent();
    mParent = parent;
    parent->mChildren.AddTail(this);
    ++parent->mCount;
}

void CDataTree::LeaveParent()
{
    if (!mParent) return;
    if (mParent->mChildren.Remove(this)) --mParent->mCount;
    mParent = nullptr;
}

bool CDataTree::Read(CDataStream* stream, CDataTree* parent)
{
    uint32_t word = 0;
    const bool ok = stream->Read(&word, sizeof word) == sizeof word;
    mData = word;
    if (parent) JoinParent(parent);
    return ok;
}

CDataTree* CDataTree::GetChild(int n)
{
    if (n < 0) return nullptr;
    int i = 0;
    for (CDataTree* c = mChildren.GetFirst(); c; c = mChildren.GetNext(), ++i)
        if (i == n) return c;
    return nullptr;
}

const char* CDataTree::GetItemText(int n)
{
    CDataTree* child = GetChild(n);
    return child ? RefRegistry::Resolve<const char>(child->GetData()) : nullptr;
}

void* CDataTree::CreateObject(int /*flag*/)
{
    return nullptr;
}

void* CDataTree::CreateItemObject(int n, int flag)
{
    CDataTree* child = GetChild(n);
    return child ? child->CreateObject(flag) : nullptr;
}

void CDataTree::ReadElementList(CDataTree* parent, CDataStream* stream)
{
    for (;;) {
        uint32_t ref = 0;
        if (stream->Read(&ref, sizeof ref) != sizeof ref || ref == 0) return;
        CDataTreeFactory* factory = RefRegistry::ResolveFunction<CDataTreeFactory>(ref);
        CDataTree* node = factory ? factory() : nullptr;
        if (node) node->Read(stream, parent);
    }
}

bool CDataTreeWithStrings::Read(CDataStream* stream, CDataTree* parent)
{
    const bool ok = CDataTree::Read(stream, parent);
    ReadStrings(stream);
    return ok && stream->IsOK();
}

void CDataTreeWithStrings::ReadStrings(CDataStream* stream)
{
    for (;;) {
        uint32_t word = 0;
        if (stream->Read(&word, sizeof word) != sizeof word || word == 0) return;
        new CDataTree(word, this);  // owned by this node
    }
}

bool CDataTreeWithElements::Read(CDataStream* stream, CDataTree* parent)
{
    const bool ok = CDataTree::Read(stream, parent);
    ReadElements(stream);
    return ok && stream->IsOK();
}

void CDataTreeWithElements::ReadFromTable(const void* table)
{
    ReadFromTable(this, table);
}

void CDataTreeWithElements::ReadFromTable(CDataTree* node, const void* table)
{
    CDataStreamTable stream(table, 0);
    ReadElementList(node, &stream);
}
