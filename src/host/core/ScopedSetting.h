// A program setting changed through its setter for a scope.
//
// Some of the program's current objects are set through a function that
// does more than assign (the key managers are deactivated and activated,
// the active window group repaints): `ScopedSetting<T, &SetX>` calls the
// setter with a value at its start and with the value found then at its end.
// Each setter that tests need for a scope has a named installer beside it
// (`ScopedKeyManager` beside `SetCurrentKeyManager`, say).  Scopes nest:
// each puts back the value it found, so they end in the reverse order of
// their start; as a member one is declared after the object it installs.
#pragma once

#include <utility>

template <class T, auto Set>
class ScopedSetting {
public:
    ScopedSetting(T previous, T value) : mPrevious(std::move(previous)) { Set(std::move(value)); }
    ~ScopedSetting() { Set(std::move(mPrevious)); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    T mPrevious;
};
