#pragma once

#include <cstdio>
#include <cstdlib>

namespace singleton_detail {

// A broken uniqueness guard is a programming error: report it and stop, in every build type.
[[noreturn]] inline void Fail(const char* text, int line)
{
    std::fprintf(stderr, "Singleton.h:%d: assertion failed: %s\n", line, text);
    std::abort();
}

}  // namespace singleton_detail

// Uniqueness guard for a class T that derives from Singleton<T>: constructing a second live T,
// or destroying one when none is registered, ends the process. There is deliberately no
// accessor; the registration is visible to T (and classes derived from it) only.
template <typename T>
class Singleton {
protected:
    // The cast happens while T is still under construction, before its vtable is in place;
    // the sanitizer's dynamic-type check would reject it although the address is right.
    __attribute__((no_sanitize("vptr"))) Singleton()
    {
        if (msSingleton != nullptr)
            singleton_detail::Fail("!msSingleton", __LINE__);
        msSingleton = static_cast<T*>(this);
    }

    ~Singleton()
    {
        if (msSingleton == nullptr)
            singleton_detail::Fail("msSingleton", __LINE__);
        msSingleton = nullptr;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The live instance of T, or null.
    static T* msSingleton;
};

template <typename T>
T* Singleton<T>::msSingleton = nullptr;
