#pragma once

#include "host/particles/PyroData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host
{

class PyroArchiveReader;

// Reads the records of a particle-library file, from the magic up to and including the
// trailing values; the caller checks that nothing is left. Files older than 0x25000 (or
// 0x26000, 0x27000) are brought to the newest layout as they are read. Throws PyroException
// (PyroArchiveException for a short read) on bad input.
void PyroReadRecords(PyroArchiveReader& in, PyroFileData& file);

// After reading: drops the shapes no emitter uses (unless keepUnusedShapes) and resolves the
// references by id into indices; an id that is not found resolves to none.
void PyroResolve(PyroFileData& file, bool keepUnusedShapes);

} // namespace host
