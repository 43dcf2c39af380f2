/*
 * Reads and writes a list of child records in order, stopping at the first failure.
 */
#include "console/project/sections/DLPJGroupPrm.h"

void CDLPJGroupPrm::SetChildren(std::initializer_list<CDLPJPrm*> children)
{
    // Cleared first, so that a shorter list leaves no old children behind; children beyond the
    // array's size are dropped silently.
    mChildren.fill(nullptr);
    std::size_t i = 0;
    for (CDLPJPrm* child : children)
        if (i < mChildren.size())
            mChildren[i++] = child;
}

int CDLPJGroupPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    for (CDLPJPrm* child : mChildren)
        if (const int result = ReadListedChild(chunk, child, nullptr); result != 0)
            return result;
    return 0;
}

bool CDLPJGroupPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    for (CDLPJPrm* child : mChildren)
        if (!SaveChild(child, chunk))
            return false;
    return true;
}
