#ifndef PARI_DISPARI_ALLOCATION_COUNT_H
#define PARI_DISPARI_ALLOCATION_COUNT_H

#include <cstddef>

// How many times the global operator new has been called so far in this test program.
std::size_t allocationCount();

#endif
