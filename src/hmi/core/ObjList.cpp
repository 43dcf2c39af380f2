/*
 * Clears the anchor's cursor always, but its two ends only without keep.
 */
#include "hmi/core/ObjList.h"

CObjAnchorBase::CObjAnchorBase(bool keep) : cursor(nullptr)
{
    if (!keep) {
        top = nullptr;
        end = nullptr;
    }
}
