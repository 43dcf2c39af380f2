// Sets a plain global of the program for a scope.
//
// A test that points a global at its own object installs it with a
// ScopedGlobal, which puts the previous value back at the end of its scope;
// no test assigns and restores a global by hand.  Hooks have their own
// installer (host/core/Hook.h).  Scopes nest: each puts back the value it
// found, so they end in the reverse order of their start.  As a fixture
// member, a ScopedGlobal is declared after the object it points at, so that
// the global is put back before that object goes; a fixture that installs in
// SetUp holds a std::optional<ScopedGlobal<T>> and emplaces it there.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

namespace test {

template <class T>
class ScopedGlobal {
public:
    ScopedGlobal(T& global, std::type_identity_t<T> value)
        : mGlobal(global), mPrevious(std::exchange(global, std::move(value)))
    {
    }
    // Only puts the value back, where the code under test sets the global
    // itself (a Create function whose Destroy leaves it empty).
    explicit ScopedGlobal(T& global) : mGlobal(global), mPrevious(global) {}
    ~ScopedGlobal() { mGlobal = std::move(mPrevious); }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    // A later change within the scope; its end still puts back the value
    // found at the start.
    void Set(std::type_identity_t<T> value) { mGlobal = std::move(value); }

private:
    T& mGlobal;
    T mPrevious;
};

// An atomic global (one the console's threads share) is exchanged in one step.
template <class V>
class ScopedGlobal<std::atomic<V>> {
public:
    ScopedGlobal(std::atomic<V>& global, std::type_identity_t<V> value) : mGlobal(global), mPrevious(global.exchange(value))
    {
    }
    ~ScopedGlobal() { mGlobal.store(mPrevious); }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    void Set(std::type_identity_t<V> value) { mGlobal.store(value); }

private:
    std::atomic<V>& mGlobal;
    V mPrevious;
};

template <class T>
ScopedGlobal(T&, std::type_identity_t<T>) -> ScopedGlobal<T>;
template <class V>
ScopedGlobal(std::atomic<V>&, std::type_identity_t<V>) -> ScopedGlobal<std::atomic<V>>;

}  // namespace test
