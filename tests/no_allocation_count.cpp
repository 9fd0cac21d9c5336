// For a build whose runtime defines the global operator new itself and so cannot have it replaced
// (MemorySanitizer's): no allocation is counted.
#include "allocation_count.h"

std::optional<std::size_t> allocationCount() { return std::nullopt; }
