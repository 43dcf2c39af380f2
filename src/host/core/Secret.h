// Memory that held a password: zeroed before it is given back, in a way the
// compiler keeps (a plain memset of memory about to be freed may be dropped).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

inline void WipeBytes(void* bytes, std::size_t size)
{
    auto* p = static_cast<volatile uint8_t*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        p[i] = 0;
}

// An allocator that wipes every block before it frees it, so a container of
// secret characters leaves nothing behind, not even when it grows.  Base is
// the allocator that really allocates.
template <class T, class Base = std::allocator<T>>
struct WipingAllocator : Base {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = WipingAllocator<U, typename std::allocator_traits<Base>::template rebind_alloc<U>>;
    };

    WipingAllocator() = default;
    template <class U, class B>
    WipingAllocator(const WipingAllocator<U, B>&) noexcept
    {
    }

    void deallocate(T* p, std::size_t n)
    {
        WipeBytes(p, n * sizeof(T));
        Base::deallocate(p, n);
    }
    friend bool operator==(const WipingAllocator&, const WipingAllocator&) { return true; }
};

// A fixed block of secret bytes, zero at the start and wiped at its end.
template <std::size_t N>
class LSecretBytes {
public:
    LSecretBytes() = default;
    LSecretBytes(const LSecretBytes&) = default;
    LSecretBytes& operator=(const LSecretBytes&) = default;
    ~LSecretBytes() { WipeBytes(mBytes, N); }

    uint8_t* data() { return mBytes; }
    const uint8_t* data() const { return mBytes; }
    static constexpr std::size_t size() { return N; }

private:
    uint8_t mBytes[N] = {};
};
