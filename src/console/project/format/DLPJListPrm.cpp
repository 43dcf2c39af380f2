/*
 * Passes the virtual element count and GetElement to the shared list reader and writer, so derived
 * lists supply only those two.
 */
#include "console/project/format/DLPJListPrm.h"

int CDLPJListPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    return ReadListBody(chunk, GetElementCount(), [this](int i) { return GetElement(i); });
}

bool CDLPJListPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return WriteListBody(chunk, GetElementCount(), [this](int i) { return GetElement(i); });
}
