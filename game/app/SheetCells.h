#pragma once

#include "core/PoolString.h"
#include "engine/data/OdsDocument.h"

#include <cstdint>

// The balance and translation readers' way to reach sheets and cells. A cell that is not a number, or
// lies outside its row, would end the program through the container error; it is logged with its
// place and the field keeps its default.
namespace Game
{
// Where a cell is read, for the log line.
struct SheetCellPlace
{
    const char* file;
    const char* sheet;
    const PoolString& rowKey;
};

// The sheet of the name, or null when the document has none. A sheet whose header names no column
// has no readable cell: it is taken as missing, with a log line.
const OdsTable* FindSettingsSheet(const OdsDocument& document, const char* sheetName, const char* fileName);

int32_t ReadIntCell(const OdsTable::Row& row, int32_t column, int32_t fallback, const SheetCellPlace& place,
                    const char* columnName);
float ReadFloatCell(const OdsTable::Row& row, int32_t column, float fallback, const SheetCellPlace& place,
                    const char* columnName);
} // namespace Game
