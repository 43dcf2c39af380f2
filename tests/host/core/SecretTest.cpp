/*
 * Checks that memory which held secrets is zeroed before it is given back. WipingAllocator is put
 * on top of an allocator that copies each block as it is freed, and LSecretBytes is built in
 * storage that outlives it.
 */
#include "host/core/Secret.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Keeps a copy of every block at the moment it is given back.
std::vector<std::string> gFreed;

template <class T>
struct RecordingAllocator : std::allocator<T> {
    using value_type = T;
    // A container may ask for the allocator of another type; an inherited rebind would lead to a
    // plain std::allocator and skip the recording.
    template <class U>
    struct rebind {
        using other = RecordingAllocator<U>;
    };
    RecordingAllocator() = default;
    template <class U>
    RecordingAllocator(const RecordingAllocator<U>&) noexcept
    {
    }
    void deallocate(T* p, std::size_t n)
    {
        // Copies the whole block, unused capacity included, and must do so before the memory is
        // released.
        gFreed.emplace_back(reinterpret_cast<const char*>(p), n * sizeof(T));
        std::allocator<T>::deallocate(p, n);
    }
};

bool AllZero(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

}  // namespace

TEST(Secret, AWipingContainerFreesOnlyZeroesWhenItGrowsAndEnds)
{
    gFreed.clear();
    {
        std::vector<char, WipingAllocator<char, RecordingAllocator<char>>> secret(4, 'p');
        secret.reserve(64);  // the first block is given back
        // 24 characters fit the reserved 64, so only two blocks are freed: the first one and this
        // one.
        secret.insert(secret.end(), 20, 'w');
    }
    ASSERT_EQ(gFreed.size(), 2u);
    for (const std::string& block : gFreed) {
        // AllZero is true for an empty block, which would prove nothing.
        EXPECT_FALSE(block.empty());
        EXPECT_TRUE(AllZero(block));
    }
    // The recording itself sees what a plain allocator would leave.
    gFreed.clear();
    {
        std::vector<char, RecordingAllocator<char>> plain(4, 'p');
    }
    ASSERT_EQ(gFreed.size(), 1u);
    EXPECT_EQ(gFreed[0], "pppp");
}

TEST(Secret, SecretBytesStartZeroAndAreWipedAtTheirEnd)
{
    alignas(LSecretBytes<8>) unsigned char storage[sizeof(LSecretBytes<8>)];
    // Filled with another value first, so that the zeroes read next come from the construction.
    std::memset(storage, 0xAA, sizeof storage);
    auto* secret = new (storage) LSecretBytes<8>();
    EXPECT_TRUE(std::all_of(secret->data(), secret->data() + 8, [](uint8_t b) { return b == 0; }));
    std::memcpy(secret->data(), "password", 8);
    // Called by hand, as placement new has no matching delete; the storage can still be read
    // afterwards.
    secret->~LSecretBytes<8>();
    EXPECT_TRUE(std::all_of(storage, storage + sizeof storage, [](unsigned char b) { return b == 0; }));
}
