#pragma once

#include <cstddef>

// The engine's allocation pair: buffers handed out by the conversions and by the file loader are taken
// here and given back with memFree. A failed allocation throws 0.
void* memAlloc(std::size_t size);
void memFree(void* p);
