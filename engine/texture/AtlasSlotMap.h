#pragma once

#include <cstdint>
#include <memory>

// A rectangle in pixels, right and bottom edges exclusive.
struct grRect
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The occupancy of an atlas page in 8 x 8-pixel cells, one bit per cell. Pages without a
// bitmap (textures that are not atlas pages, or a page filled by one tile) have none.
class gTextureSlotMap
{
public:
    static constexpr int kCell = 8;

    virtual ~gTextureSlotMap() = default;

    // Gives the map a bitmap of width x height pixels with every cell free.
    void Create(int width, int height);
    bool HasBitmap() const { return m_bits != nullptr; }

    // The first free cell-aligned place for the rectangle's size, scanning rows from the top;
    // the rectangle is moved there. False when there is none.
    bool Find(grRect& rect) const;
    // Marks or clears the cells covering the rectangle, keeping the free count exact.
    void Occupy(const grRect& rect);
    void Free(const grRect& rect);
    // Whether every cell of the cell rectangle is free.
    bool IsFree(const grRect& cells) const;

    int GetFreeCount() const { return m_free; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    bool Test(int row, int col) const;
    uint64_t RowMask(int row) const;
    // Recomputes the longest free run of the rows of a cell rectangle.
    void UpdateRuns(const grRect& cells);
    // Cells covering a pixel rectangle, clipped to the map.
    grRect CellsOf(const grRect& rect) const;

    std::unique_ptr<uint8_t[]> m_bits;
    // Per row of up to 64 cells, its longest run of free cells: a row shorter than the width
    // sought rules out every position that spans it, without looking at its bits.
    std::unique_ptr<uint8_t[]> m_runs;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    int m_free = 0;
    int m_rowBytes = 0;
};
