#pragma once

#include <cstdint>
#include <minizip/unzip.h>

// Opens a zip archive held in memory with the unzip library. The bytes are not copied: they must stay in
// place until unzClose. Null when the bytes are not a zip archive.
unzFile zipOpenMemory(const void* data, std::uint32_t size);
