// A link that a lower layer calls and a higher layer provides.
//
// The lower layer declares the hook (`extern Hook<CPrmTransmitter*>
// gPrmTransmitter;`) and calls through it; the higher layer never assigns it
// but installs a value with a HookInstaller, which puts the previous value
// back when it goes out of scope.  The program installs its hooks in one
// place (app/startup/Wiring.cpp) and holds them for its life; a test installs
// its fake for the test's scope.  Installers nest: each puts back the value it
// found, so they must end in the reverse order of their start (a scope, a
// member, or a HookList do).
//
// The value is an interface pointer, a function pointer or a std::function.
// A hook converts to its value, so `gHook->Call()`, `if (gHook)`, `gHook(args)`
// and `gHook == &object` read as they would with a plain global.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class HookInstaller;

template <class T>
class Hook {
public:
    constexpr Hook() = default;
    constexpr explicit Hook(T initial) : mValue(std::move(initial)) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    const T& Get() const { return mValue; }
    operator const T&() const { return mValue; }
    explicit operator bool() const { return static_cast<bool>(mValue); }

    // Calls through an interface pointer.
    T operator->() const
        requires std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>
    {
        return mValue;
    }
    // Calls a function hook; the caller checks that one is installed.
    template <class... Args>
        requires std::is_invocable_v<const T&, Args...>
    decltype(auto) operator()(Args&&... args) const
    {
        return mValue(std::forward<Args>(args)...);
    }

private:
    friend class HookInstaller<T>;
    T mValue{};
};

// Installs a value into a hook for its own lifetime.
template <class T>
class HookInstaller {
public:
    HookInstaller(Hook<T>& hook, std::type_identity_t<T> value)
        : mHook(hook), mPrevious(std::exchange(hook.mValue, std::move(value)))
    {
    }
    ~HookInstaller() { mHook.mValue = std::move(mPrevious); }
    HookInstaller(const HookInstaller&) = delete;
    HookInstaller& operator=(const HookInstaller&) = delete;

private:
    Hook<T>& mHook;
    T mPrevious;
};

template <class T>
HookInstaller(Hook<T>&, std::type_identity_t<T>) -> HookInstaller<T>;

// Installers held together and released in the reverse order of installing.
class HookList {
public:
    HookList() = default;
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;
    ~HookList() { Release(); }

    template <class T>
    void Install(Hook<T>& hook, std::type_identity_t<T> value)
    {
        mInstallers.push_back(std::make_unique<Held<T>>(hook, std::move(value)));
    }
    void Release()
    {
        while (!mInstallers.empty()) mInstallers.pop_back();
    }
    bool Empty() const { return mInstallers.empty(); }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Held final : Base {
        Held(Hook<T>& hook, T value) : installer(hook, std::move(value)) {}
        HookInstaller<T> installer;
    };
    std::vector<std::unique_ptr<Base>> mInstallers;
};
