/*
 * Finds settings sheets and reads numeric cells for the spreadsheet loaders, so that a bad cell
 * becomes a log line and a default instead of an error. Each cell reader catches an int thrown by
 * the row lookup or the conversion, drops the recorded failure, logs the cell's file, sheet, row
 * and column, and returns the fallback.
 */
#include "game/app/SheetCells.h"

#include "engine/app/Log.h"
#include "game/app/GameFailure.h"

namespace Game
{
namespace
{
void LogBadCell(const SheetCellPlace& place, const char* columnName)
{
    appLog("%s: sheet \"%s\", row \"%s\", column \"%s\": not a number, default kept", place.file, place.sheet,
           place.rowKey.CStr(), columnName);
}
} // namespace

const OdsTable* FindSettingsSheet(const OdsDocument& document, const char* sheetName, const char* fileName)
{
    OdsTable* sheet = nullptr;
    if (!document.TryGet(PoolString(sheetName), sheet))
        return nullptr;
    // A sheet without column names has no cell that a column index could reach, so it is treated
    // like a missing sheet.
    if (sheet->columnNames.Count() == 0)
    {
        appLog("%s: sheet \"%s\" names no column, read as missing", fileName, sheetName);
        return nullptr;
    }
    return sheet;
}

int32_t ReadIntCell(const OdsTable::Row& row, int32_t column, int32_t fallback, const SheetCellPlace& place,
                    const char* columnName)
{
    try
    {
        // A column past the row's end or a cell that is not a number ends in the catch below, not
        // in the return.
        return OdsTable::ToIntOr(row.At(column), fallback);
    }
    catch (int)
    {
        // The failure is handled here, so its record is dropped before logging and returning the
        // default.
        ForgetToleratedFailure();
        LogBadCell(place, columnName);
        return fallback;
    }
}

float ReadFloatCell(const OdsTable::Row& row, int32_t column, float fallback, const SheetCellPlace& place,
                    const char* columnName)
{
    try
    {
        return OdsTable::ToFloatOr(row.At(column), fallback);
    }
    catch (int)
    {
        // This has the same recovery as the integer reader: the default comes back unchanged, for
        // example a fallback of 1.5 stays 1.5.
        ForgetToleratedFailure();
        LogBadCell(place, columnName);
        return fallback;
    }
}
} // namespace Game
