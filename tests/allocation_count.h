#ifndef PARI_DISPARI_ALLOCATION_COUNT_H
#define PARI_DISPARI_ALLOCATION_COUNT_H

#include <cstddef>
#include <optional>

// How many times the global operator new has been called so far in this test program; nothing
// where the build cannot replace operator new to count them.
std::optional<std::size_t> allocationCount();

#endif
