/*
 * Builds a passability grid of kColumns by kRows cells over an area of the given size. Create
 * calls Load, which sizes the grid through SetSize and then, only when the file exists, fills each
 * cell's terrain from the map file by nearest sampling. Errors are reported as thrown ints, after
 * one log line that names the file. SetLinks attaches spline links to cells, and searchFlags holds
 * one byte per cell for path searches, reset with ClearSearchFlags. The grid registers with the
 * resource table on construction and unregisters in Destroy.
 */
#include "game/level/PassGrid.h"

#include "engine/app/Log.h"
#include "engine/data/FileStream.h"
#include "engine/files/FileManager.h"

#include <algorithm>
#include <new>
#include <vector>

namespace
{
int32_t ReadInt32(FileStream& stream)
{
    uint8_t b[4];
    stream.Read(b, 4);
    // Reads a little-endian value: the bytes 0x10 0x00 0x00 0x00 give 16.
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// Version-1 bytes are weights of a painting tool; later versions store the terrain index itself.
uint8_t RemapVersion1(uint8_t value)
{
    // Maps 0 to 0, 1 to 30 to terrain 3, 31 to 60 to terrain 2, and anything higher to 1. For
    // example, 45 becomes 2.
    if (value == 0)
        return 0;
    if (value <= 30)
        return 3;
    if (value <= 60)
        return 2;
    return 1;
}

// Thrown inside the reader so that the one log line names the file.
struct BadMapFile
{
};
} // namespace

PassGrid::PassGrid()
{
    ResourceTable::Register(this);
}

PassGrid* PassGrid::Create(const PoolString& fileName, float areaWidth, float areaHeight)
{
    PassGrid* grid = new PassGrid();
    try
    {
        grid->Load(fileName, areaWidth, areaHeight);
    }
    catch (...)
    {
        // On a load failure the grid is freed and the error rethrown, so the caller never receives
        // a partly loaded grid.
        delete grid;
        throw;
    }
    return grid;
}

void PassGrid::SetSize(int32_t columnCount, int32_t rowCount, float width, float height)
{
    // The check rejects counts below 1 and any cell total whose byte size would pass INT32_MAX. It
    // is done in 64 bits so the product cannot overflow.
    if (columnCount < 1 || rowCount < 1 || int64_t(columnCount) * rowCount > INT32_MAX / int32_t(sizeof(PassCell)))
        throw 0;
    areaWidth = width;
    areaHeight = height;
    rows = rowCount;
    columns = columnCount;
    // For example, a width of 1000 over 250 columns gives cells 4 wide.
    cellWidth = areaWidth / float(columns);
    cellHeight = areaHeight / float(rows);
    const int32_t n = columns * rows;
    searchFlags.assign(size_t(n), 0);
    PassCell* storage = cells.Allocate(n);
    for (int32_t i = 0; i < n; ++i)
    {
        PassCell* cell = ::new (static_cast<void*>(storage + i)) PassCell();
        cell->x = i % columns;
        cell->y = i / columns;
        // The count is raised after each placement, so it only ever covers cells that have been
        // constructed.
        cells.SetCount(i + 1);
    }
}

void PassGrid::Load(const PoolString& fileName, float width, float height)
{
    SetSize(kColumns, kRows, width, height);
    if (!fileExists(fileName.CStr()))
        return;
    try
    {
        ReadCells(fileName);
    }
    catch (BadMapFile)
    {
        appLog("Passability map %s is malformed", fileName.CStr());
        // A malformed file is turned into the int error used by the rest of the loader.
        throw 0;
    }
    catch (int)
    {
        appLog("Passability map %s cannot be read", fileName.CStr());
        throw;
    }
}

void PassGrid::ReadCells(const PoolString& fileName)
{
    FileStream stream;
    const int64_t fileSize = stream.Open(fileName, false);
    if (fileSize < 3)
        throw BadMapFile();
    uint8_t signature[3];
    stream.Read(signature, 3);
    const bool withSignature = signature[0] == 'M' && signature[1] == 'A' && signature[2] == 'P';

    int32_t version = 0;
    if (withSignature)
    {
        // A signed header is 15 bytes: the signature, then version, width and height. An unsigned
        // file needs only the 8 bytes of width and height, which is why it rewinds to 0.
        if (fileSize < 15)
            throw BadMapFile();
        version = ReadInt32(stream);
    }
    else
    {
        if (fileSize < 8)
            throw BadMapFile();
        stream.Seek(0);
    }
    const int32_t width = ReadInt32(stream);
    const int32_t height = ReadInt32(stream);
    // The header is checked before anything is sized from it.
    if (width < 1 || width > kMaxSourceSide || height < 1 || height > kMaxSourceSide)
        throw BadMapFile();
    const int64_t sourceCount = int64_t(width) * height;
    const int64_t recordSize = withSignature ? 1 : 24;
    // The remaining bytes must hold every record before the source buffer is allocated: 1 byte per
    // cell in signed files, 24 in unsigned ones.
    if (fileSize - stream.Position() < sourceCount * recordSize)
        throw BadMapFile();

    std::vector<uint8_t> source(static_cast<size_t>(sourceCount));
    if (withSignature)
        stream.Read(source.data(), int32_t(sourceCount));
    else
    {
        uint8_t record[24];
        for (int64_t i = 0; i < sourceCount; ++i)
        {
            stream.Read(record, 24);
            // In unsigned files only bit 0 of a record's first byte is used. When it is set the
            // terrain is 0, otherwise 1.
            source[size_t(i)] = (record[0] & 1) != 0 ? 0 : 1;
        }
    }

    for (int32_t y = 0; y < rows; ++y)
    {
        // Nearest sampling: with 100 rows over a source height of 250, row 10 reads source row 25.
        const int64_t sourceRow = int64_t(y) * height / rows;
        for (int32_t x = 0; x < columns; ++x)
        {
            const int64_t sourceColumn = int64_t(x) * width / columns;
            uint8_t value = source[size_t(sourceRow * width + sourceColumn)];
            // Only signed version-1 files are remapped. Other versions keep the stored byte as it
            // is.
            if (withSignature && version == 1)
                value = RemapVersion1(value);
            PassCell& cell = cells.At(y * columns + x);
            cell.terrain = value;
            cell.x = x;
            cell.y = y;
        }
    }
}

void PassGrid::Destroy()
{
    cells.Clear();
    searchFlags.clear();
    ResourceTable::Unregister(this);
}

Game::IntPoint PassGrid::PointToCell(Game::IntPoint point) const
{
    int32_t cx = int32_t(float(point.x) / cellWidth);
    int32_t cy = int32_t(float(point.y) / cellHeight);
    // Points outside the area are clamped to the edge cells. For example, x -3 with cells 4 wide
    // truncates to column 0.
    cx = cx < 0 ? 0 : (cx > columns - 1 ? columns - 1 : cx);
    cy = cy < 0 ? 0 : (cy > rows - 1 ? rows - 1 : cy);
    return {cx, cy};
}

void PassGrid::SetLinks(const PoolArray<SplineLink>& splines)
{
    // Old links are cleared first, so calling this again replaces the links instead of adding to
    // them.
    for (int32_t i = 0; i < cells.Count(); ++i)
        cells.ItemAt(i).links.Clear();
    for (int32_t i = 0; i < splines.Count(); ++i)
    {
        const SplineLink& s = splines.At(i);
        // Each spline adds a forward link at its first cell with flag 1, and a reverse link at its
        // last cell with its index offset by 10000. The reverse link's flag is 0 when the spline
        // is directed, otherwise 1.
        CellAt(s.firstX, s.firstY).links.Append({s.splineIndex, s.lastX, s.lastY, 1, s.spline});
        CellAt(s.lastX, s.lastY)
            .links.Append({s.splineIndex + 10000, s.firstX, s.firstY, uint8_t(s.directed ? 0 : 1), s.spline});
    }
}

void PassGrid::ClearSearchFlags()
{
    // Only the open and closed bits are ever set.
    std::fill(searchFlags.begin(), searchFlags.end(), uint8_t(0));
}
