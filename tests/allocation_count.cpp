// Replaces the global operator new and delete with ones that count allocations, so that a test
// can tell how often a split allocates. Kept in a file of its own so that no compiler sees the
// replacement and the standard library's calls to it at once.
#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
}  // namespace

std::size_t allocationCount() { return allocations; }

void* operator new(std::size_t size) {
    ++allocations;
    if (void* storage = std::malloc(size == 0 ? 1 : size)) {
        return storage;
    }
    throw std::bad_alloc();
}

void operator delete(void* storage) noexcept { std::free(storage); }

void operator delete(void* storage, std::size_t /*size*/) noexcept { std::free(storage); }
