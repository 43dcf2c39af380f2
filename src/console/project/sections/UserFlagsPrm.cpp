/*
 * Binds a user account's groups and elements to their bytes, and moves switch bytes between a
 * fixed file order and those elements, with Import filling the bytes for a save and Export storing
 * them after a load.
 */
#include "console/project/sections/UserFlagsPrm.h"

#include <algorithm>

#include "console/params/id/PrmLayout.h"

namespace {

const SPrmDesc* UserDesc(int group, int)
{
    return GetUserPrmDesc(group);
}

// Packs the group into the low byte and the element above it: group 5, element 10 gives 0x0A05.
// The range check keeps the two from overlapping.
uint8_t* LocateUser(uint8_t* account, int group, int element)
{
    if (group < 0 || group > 0x7F || element < 0 || element > 0x7F)
        return nullptr;
    return LocateUserPrm(account, group | element << 8);
}

}  // namespace

CUserRecBinding::CUserRecBinding(uint8_t* account) : CMixRecBinding(UserDesc, LocateUser, account) {}

CDLPJUserFlagsPrm::CDLPJUserFlagsPrm(CDLPJPrm* parent, const char* tag, int size)
    : CDLPJPrm(parent, tag), mSize(std::clamp(size, 0, kMaxBytes))
{
    CDLPJUserFlagsPrm::Clear();
}

CDLPJConvUserFlagsPrm::CDLPJConvUserFlagsPrm(CDLPJPrm* parent, const char* tag, const CMixRecBinding* account,
                                             int group, std::initializer_list<int8_t> order)
    : CDLPJUserFlagsPrm(parent, tag, static_cast<int>(order.size())), mAccount(account), mGroup(group)
{
    // Unused slots must not read as element 0.
    mOrder.fill(-1);
    std::copy_n(order.begin(), mSize, mOrder.begin());
}

void CDLPJConvUserFlagsPrm::Import()
{
    for (int k = 0; k < mSize; ++k)
        if (mOrder[k] >= 0)
            mAccount->Fetch(mGroup, mOrder[k], mBytes[k]);
}

void CDLPJConvUserFlagsPrm::Export()
{
    for (int k = 0; k < mSize; ++k) {
        const int e = mOrder[k];
        if (e < 0 || std::find(mOrder.begin(), mOrder.begin() + k, e) != mOrder.begin() + k)
            continue;  // a fixed byte, or an element already stored
        // With order {0, 1, 2, 4, 5, 3, 3, ...}, k = 5 combines bytes 5 and 6 for element 3, and k
        // = 6 is skipped.
        int on = 0;
        for (int j = k; j < mSize; ++j)
            on |= mOrder[j] == e && mBytes[j] != 0;
        mAccount->StoreLimited(mGroup, e, on);
    }
}
