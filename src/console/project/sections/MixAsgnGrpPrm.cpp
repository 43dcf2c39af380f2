/*
 * Loads and saves an assignment group by walking up to four child tables in the order the owner
 * gave them. Unused slots stay null and are passed over on loading.
 */
#include "console/project/sections/MixAsgnGrpPrm.h"

CDLPJMixAsgnGrpPrm::CDLPJMixAsgnGrpPrm(CDLPJPrm* parent, Search search, std::initializer_list<CDLPJPrm*> tables)
    : CDLPJPrm(parent, "ASGN"), mSearch(search)
{
    int i = 0;
    for (CDLPJPrm* table : tables)
        if (i < kMaxTables)
            mTables[i++] = table;
}

int CDLPJMixAsgnGrpPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    for (CDLPJPrm* table : mTables) {
        if (!table)
            continue;
        const int result = mSearch == kForwardOnly ? ReadChildHere(table, chunk) : ReadChild(table, chunk);
        if (result < 0)
            return result;
        // The later tables stay unread, yet the group still returns 0.
        if (result != 0 && mSearch == kForwardOnly)
            break;
    }
    return 0;
}

bool CDLPJMixAsgnGrpPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    for (CDLPJPrm* table : mTables)
        if (!SaveChild(table, chunk))
            return false;
    return true;
}
