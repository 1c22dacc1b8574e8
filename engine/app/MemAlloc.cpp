/*
 * Wraps malloc and free; a zero-byte request takes one byte, so success never returns null.
 */
#include "engine/app/MemAlloc.h"

#include <cstdlib>

void* memAlloc(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw 0;
    return p;
}

void memFree(void* p)
{
    std::free(p);
}
