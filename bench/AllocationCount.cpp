/*
 * Counts heap allocations by replacing the global operator new; the array form forwards to the
 * single one, so each request is counted once.
 */
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
long long g_allocations = 0;  // the benchmarks run on one thread
}

long long AllocationCount() { return g_allocations; }

void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would look like failure here, so a zero size asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
