/*
 * Stores untyped pointers without gaps in the first mCount slots of one block. Adding makes room
 * first, then lets the subclass act through OnAdded; taking out only shifts pointers, and DeleteAt
 * decides what becomes of the element. Moving passes the pointers and the owning flag on to
 * another array.
 */
#include "host/core/LObjArray.h"

#include <algorithm>
#include <new>

namespace {
constexpr uint32_t kGrowStep = 8;
}

LObjArrayBase::LObjArrayBase()
    : mItems(new void*[kGrowStep]()), mCapacity(kGrowStep), mCount(0), mOwning(false)
{
}

LObjArrayBase::~LObjArrayBase()
{
    delete[] mItems;
}

void LObjArrayBase::OnAdded(void*) {}

void LObjArrayBase::Reserve(uint32_t n)
{
    if (mCapacity >= n) return;
    // For n = 9 this gives (9 / 8 + 1) * 8 = 16. The 64-bit sum keeps an n near the top of the
    // range from wrapping to a small capacity.
    uint64_t wide = (uint64_t{n} / kGrowStep + 1) * kGrowStep;
    if (wide > 0xFFFFFFFFu) throw std::bad_alloc();
    uint32_t capacity = static_cast<uint32_t>(wide);
    void** items = new void*[capacity]();
    std::copy(mItems, mItems + mCount, items);
    delete[] mItems;
    mItems = items;
    mCapacity = capacity;
}

bool LObjArrayBase::Add(void* element)
{
    Reserve(mCount + 1);
    mItems[mCount++] = element;
    OnAdded(element);
    return true;
}

void* LObjArrayBase::GetAt(int32_t index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= mCount) return nullptr;
    return mItems[index];
}

bool LObjArrayBase::RemoveAt(int32_t index)
{
    if (index < 0 || static_cast<uint32_t>(index) >= mCount) return false;
    std::copy(mItems + index + 1, mItems + mCount, mItems + index);
    --mCount;
    return true;
}

bool LObjArrayBase::RemoveElement(void* element)
{
    for (uint32_t i = 0; i < mCount; ++i) {
        if (mItems[i] == element) return RemoveAt(static_cast<int32_t>(i));
    }
    return false;
}

void LObjArrayBase::MoveFrom(LObjArrayBase& other)
{
    if (&other == this) return;  // moving into itself would delete its own elements
    if (mOwning) {
        while (DeleteAt(0)) {
        }
    }
    mCount = 0;
    Reserve(other.mCount);
    // OnAdded is not called here: a retain made in `other` moves along with its pointer.
    std::copy(other.mItems, other.mItems + other.mCount, mItems);
    mCount = other.mCount;
    mOwning = other.mOwning;
    other.mOwning = false;
    other.mCount = 0;
}
