#pragma once

#include "core/FixedArray.h"
#include "core/PoolArray.h"
#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "engine/data/FileStream.h"

// One sheet: the header row is the row holding a cell "table_start", the key column the column of that
// cell. Column names are the header cells right of it; each later row with a key cell is kept with its
// cells under those columns.
class OdsTable
{
public:
    using Row = FixedArray<PoolWString>;

    OdsTable() = default;
    OdsTable(const OdsTable&) = delete;
    OdsTable& operator=(const OdsTable&) = delete;

    // An index outside the table throws 0.
    const PoolString& RowNameAt(int32_t i) const { return rowNames.At(i); }
    const Row& RowAt(int32_t i) const { return rows.At(i); }

    // Cell conversions: a text that is empty after trimming gives the default; otherwise the text as it
    // stands is converted (a non-digit throws 0; ',' counts as the decimal point).
    static int32_t ToIntOr(const PoolWString& text, int32_t fallback);
    static float ToFloatOr(const PoolWString& text, float fallback);

    PoolArray<PoolString> columnNames;
    PoolArray<PoolString> rowNames;
    // One per row name, each with as many cells as there were column names when it was made.
    PoolArray<Row> rows;
};

// An OpenDocument spreadsheet: every named sheet of its content.xml, by name.
class OdsDocument
{
public:
    OdsDocument() = default;
    OdsDocument(const OdsDocument&) = delete;
    OdsDocument& operator=(const OdsDocument&) = delete;
    ~OdsDocument();

    // Reads the file whole through the file manager (so a packed spreadsheet reads like a loose one)
    // and unzips it from memory. A missing file, or one that is not a zip or holds no content.xml,
    // leaves the document empty. A second table of the same name throws 0.
    void Open(const PoolString& path);
    // Reads the sheets of a content.xml stream.
    void ReadDocument(FileStream& stream);

    bool TryGet(const PoolString& name, OdsTable*& table) const { return tables_.TryGet(name, table); }
    int32_t TableCount() const { return tables_.Count(); }

private:
    PoolMap<OdsTable*> tables_;
};
