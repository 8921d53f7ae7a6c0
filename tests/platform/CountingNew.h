#pragma once

// Replaces the global operator new and delete with ones that count every allocation, for the
// tests that check that a frame allocates nothing. Include it in exactly one source file of a
// test program.

#include <cstdlib>
#include <new>

// Allocations made through operator new since the program started.
inline size_t& Allocations()
{
    static size_t count = 0;
    return count;
}

namespace counting_new_detail {

inline void* Allocate(size_t size)
{
    ++Allocations();
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace counting_new_detail

void* operator new(size_t size) { return counting_new_detail::Allocate(size); }
void* operator new[](size_t size) { return counting_new_detail::Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    ++Allocations();
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    ++Allocations();
    return std::malloc(size != 0 ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
