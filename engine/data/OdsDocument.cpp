/*
 * Loads an OpenDocument spreadsheet into named tables of text cells. Open reads the whole file
 * into memory, walks the zip entries and hands each entry named content.xml, ignoring ASCII case,
 * to ReadDocument. ReadDocument finds each named sheet element and fills one OdsTable for it
 * through ReadTable. OdsReader records the ids of the few element and attribute names it needs as
 * the reader reports names, so all later matching compares integers. The document owns the tables
 * it maps and deletes them when destroyed.
 */
#include "engine/data/OdsDocument.h"

#include "engine/data/XmlBinReader.h"
#include "engine/files/ZipMemory.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace
{
// Knows the ids of the names of the spreadsheet vocabulary it reads.
class OdsReader : public XmlBinReader
{
public:
    void OnName(const PoolString& name, int32_t id) override
    {
        const std::string s(name.CStr(), size_t(name.Length()));
        if (s == "table:table")
            idTable = id;
        else if (s == "table:name")
            idTableName = id;
        else if (s == "table:table-row")
            idRow = id;
        else if (s == "table:table-cell")
            idCell = id;
        else if (s == "table:number-columns-repeated")
            idRepeat = id;
        else if (s == "text:p")
            idParagraph = id;
    }

    // A name the stream never reported keeps id -1, and the id >= 0 test keeps such an id from
    // matching any node.
    bool StartOf(int32_t id) const { return nodeType == NodeStart && nameId == id && id >= 0; }

    // Each id stays -1 until OnName reports that name.
    int32_t idTable = -1;
    int32_t idTableName = -1;
    int32_t idRow = -1;
    int32_t idCell = -1;
    int32_t idRepeat = -1;
    int32_t idParagraph = -1;
};

// Reads the sheet whose start node was just read; the caller has pushed a scope for it.
void ReadTable(OdsReader& reader, OdsTable& table)
{
    static const PoolWString kTableStart(u"table_start");
    int64_t firstColumn = -1; // K: the column right of "table_start", unknown until found
    while (reader.Read())
    {
        // Only rows matter here; every other node of the sheet is stepped over.
        if (!reader.StartOf(reader.idRow))
            continue;
        reader.PushScope();
        // Wide enough that repeat counts from the file cannot overflow it.
        int64_t column = 0;
        bool header = false;
        bool keyed = false;
        OdsTable::Row* row = nullptr;
        // Rows after the header row start as empty cells, one per column name known so far; the
        // header row and rows above it get none. Example: with columns hp and mp, each data row
        // starts as two empty strings.
        if (firstColumn >= 0)
        {
            table.rows.ReserveForAppend();
            row = table.rows.EmplaceAt(table.rows.Count());
            const int32_t cells = table.columnNames.Count();
            PoolWString* storage = row->Allocate(cells);
            for (int32_t i = 0; i < cells; ++i)
                new (storage + i) PoolWString();
            row->SetCount(cells);
        }
        while (reader.Read())
        {
            reader.PushScope();
            if (reader.StartOf(reader.idCell))
            {
                // Without number-columns-repeated a cell counts once; with it, the cell stands for
                // that many columns that share its text.
                int32_t repeat = 1;
                for (int32_t i = 0; i < reader.attributeCount; ++i)
                {
                    XmlBinAttribute& a = reader.GetAttribute(i);
                    if (a.nameId == reader.idRepeat)
                    {
                        repeat = a.AsInt();
                        break;
                    }
                }
                while (reader.Read())
                {
                    if (!reader.StartOf(reader.idParagraph))
                        continue;
                    // The paragraph's first node; a formatted span first reads as empty text.
                    reader.Read();
                    const PoolWString text =
                        reader.nodeType == XmlBinReader::NodeText ? reader.text : PoolWString();
                    // Until the marker is found, cells serve only to locate it. Example:
                    // "table_start" in column 1 gives firstColumn 2, so column 1 holds keys and
                    // column 2 fills cell 0.
                    if (firstColumn < 0)
                    {
                        if (text == kTableStart)
                        {
                            firstColumn = column + 1;
                            header = true;
                        }
                    }
                    else if (header)
                    {
                        table.columnNames.Append(text.ToNarrow());
                    }
                    else if (column == firstColumn - 1)
                    {
                        // One key per row, so that keys and rows stay in step.
                        if (!keyed)
                        {
                            table.rowNames.ReserveForAppend();
                            table.rowNames.Append(text.ToNarrow());
                        }
                        keyed = true;
                    }
                    else if (row && column >= firstColumn && column < firstColumn + row->Count())
                    {
                        for (int64_t k = column - firstColumn;
                             k < column - firstColumn + repeat && k < row->Count(); ++k)
                            row->At(int32_t(k)) = text;
                    }
                }
                reader.PopScope();
                // Advancing by the repeat keeps the column numbers of later cells true to the
                // sheet.
                column += repeat;
                continue;
            }
            reader.PopScope();
        }
        reader.PopScope();
        // A row without a key is dropped, so each kept row sits at the same index as its name in
        // rowNames.
        if (row && !keyed)
            table.rows.RemoveAt(table.rows.Count() - 1);
    }
}

// Folds only ASCII capitals; a name inside a folder, such as a/content.xml, does not match.
bool IsContentXml(const char* name)
{
    const char* want = "content.xml";
    for (; *name && *want; ++name, ++want)
    {
        char c = *name;
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != *want)
            return false;
    }
    return *name == 0 && *want == 0;
}

// The entry's bytes as they come out of the decompressor, up to its stated size; the buffer grows
// with what actually arrives, so a header claiming a huge size costs nothing.
std::vector<uint8_t> ReadEntry(unzFile zip, uint64_t statedSize)
{
    std::vector<uint8_t> bytes;
    // The size is capped at INT32_MAX because the result is later wrapped in a stream with an
    // int32_t size.
    const uint64_t limit = statedSize < uint64_t(INT32_MAX) ? statedSize : uint64_t(INT32_MAX);
    while (bytes.size() < limit)
    {
        // At most 64 KiB per call; the vector is then shrunk back to what the call actually
        // produced.
        const size_t chunk = size_t(std::min<uint64_t>(limit - bytes.size(), 1 << 16));
        const size_t at = bytes.size();
        bytes.resize(at + chunk);
        const int got = unzReadCurrentFile(zip, bytes.data() + at, unsigned(chunk));
        bytes.resize(at + size_t(got > 0 ? got : 0));
        // Zero marks the end of the entry and a negative value an error; either way the bytes read
        // so far are returned.
        if (got <= 0)
            break;
    }
    return bytes;
}
} // namespace

int32_t OdsTable::ToIntOr(const PoolWString& text, int32_t fallback)
{
    if (text.Trim().IsEmpty())
        return fallback;
    return text.ToInt();
}

float OdsTable::ToFloatOr(const PoolWString& text, float fallback)
{
    if (text.Trim().IsEmpty())
        return fallback;
    return float(text.ToFloat());
}

OdsDocument::~OdsDocument()
{
    // The map holds raw pointers that it owns; ReadDocument released each table into it.
    for (int32_t i = 0; i < tables_.Count(); ++i)
        delete tables_.EntryAt(i).value;
}

void OdsDocument::Open(const PoolString& path)
{
    std::vector<uint8_t> file;
    {
        FileStream stream;
        try
        {
            // Any int thrown while opening or reading, such as for a missing file, leaves the
            // document unchanged.
            stream.Open(path, false);
            file.resize(size_t(stream.Size()));
            stream.Read(file.data(), stream.Size());
        }
        catch (int)
        {
            return;
        }
    }

    unzFile zip = zipOpenMemory(file.data(), uint32_t(file.size()));
    if (!zip)
        return;
    // closer is declared after file, so the handle is closed on every return, before the buffer it
    // was opened on is freed.
    struct Closer
    {
        unzFile zip;
        ~Closer() { unzClose(zip); }
    } closer{zip};

    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        return;
    int status = unzGoToFirstFile(zip);
    // Walks at most the stated number of entries and stops as soon as moving to the next one
    // fails.
    for (uint64_t i = 0; i < global.number_entry && status == UNZ_OK; ++i, status = unzGoToNextFile(zip))
    {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // Every entry named content.xml is parsed, and each adds its sheets to the same map.
        if (!IsContentXml(name))
            continue;
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        std::vector<uint8_t> content = ReadEntry(zip, info.uncompressed_size);
        unzCloseCurrentFile(zip);
        FileStream stream;
        stream.FromMemory(content.data(), int32_t(content.size()));
        ReadDocument(stream);
    }
}

void OdsDocument::ReadDocument(FileStream& stream)
{
    OdsReader reader;
    reader.OpenStream(stream);
    while (reader.Read())
    {
        if (!reader.StartOf(reader.idTable))
            continue;
        PoolString name;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            XmlBinAttribute& a = reader.GetAttribute(i);
            if (a.nameId == reader.idTableName)
            {
                name = a.AsString().ToNarrow();
                break;
            }
        }
        // A sheet without a name attribute is skipped, and none of its rows are stored.
        if (name.IsEmpty())
            continue;
        reader.PushScope();
        // The table stays under unique_ptr until Insert returns, so a throw from Insert, such as
        // for a duplicate name, still frees it; after that the map owns it.
        auto table = std::make_unique<OdsTable>();
        OdsTable* added = table.get();
        tables_.Insert(name, added);
        table.release();
        ReadTable(reader, *added);
        reader.PopScope();
    }
}
