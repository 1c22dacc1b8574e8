#include "engine/texture/AtlasSlotMap.h"

#include <algorithm>
#include <bit>
#include <cstring>

void gTextureSlotMap::Create(int width, int height)
{
    m_width = uint16_t(width);
    m_height = uint16_t(height);
    int cols = width / kCell, rows = height / kCell;
    m_rowBytes = std::max(1, (cols + 7) / 8);
    m_bits.reset(new uint8_t[size_t(m_rowBytes) * std::max(1, rows)]);
    std::memset(m_bits.get(), 0, size_t(m_rowBytes) * std::max(1, rows));
    m_free = cols * rows;
    m_runs.reset();
    if (cols <= 64)
    {
        m_runs.reset(new uint8_t[size_t(std::max(1, rows))]);
        std::memset(m_runs.get(), cols, size_t(std::max(1, rows)));
    }
}

namespace
{
// Bit j of the result is set when bits j to j + width - 1 of `free` all are: runs found by
// doubling shifts rather than one shift per cell.
uint64_t RunStarts(uint64_t free, int width)
{
    int have = 1;
    while (have < width && free)
    {
        int step = std::min(have, width - have);
        free &= free >> step;
        have += step;
    }
    return free;
}

int LongestRun(uint64_t free)
{
    int n = 0;
    for (; free; ++n)
        free &= free >> 1;
    return n;
}
} // namespace

void gTextureSlotMap::UpdateRuns(const grRect& cells)
{
    if (!m_runs)
        return;
    int cols = m_width / kCell;
    uint64_t inside = cols == 64 ? ~uint64_t(0) : (uint64_t(1) << cols) - 1;
    for (int i = cells.y0; i < cells.y1; ++i)
        m_runs[i] = uint8_t(LongestRun(~RowMask(i) & inside));
}

bool gTextureSlotMap::Test(int row, int col) const
{
    return (m_bits[size_t(row) * m_rowBytes + col / 8] >> (col % 8)) & 1;
}

bool gTextureSlotMap::IsFree(const grRect& cells) const
{
    if (!m_bits)
        return false;
    for (int i = cells.y0; i < cells.y1; ++i)
        for (int j = cells.x0; j < cells.x1; ++j)
            if (Test(i, j))
                return false;
    return true;
}

uint64_t gTextureSlotMap::RowMask(int row) const
{
    const uint8_t* p = m_bits.get() + size_t(row) * m_rowBytes;
    uint64_t v = 0;
    if (m_rowBytes == 8 && std::endian::native == std::endian::little)
    {
        std::memcpy(&v, p, 8);
        return v;
    }
    for (int k = 0; k < m_rowBytes && k < 8; ++k)
        v |= uint64_t(p[k]) << (8 * k);
    return v;
}

bool gTextureSlotMap::Find(grRect& rect) const
{
    if (!m_bits)
        return false;
    int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    int cw = (w + kCell - 1) / kCell, ch = (h + kCell - 1) / kCell;
    if (m_free < cw * ch)
        return false;
    int cols = m_width / kCell, rows = m_height / kCell;
    if (cw > cols || ch > rows)
        return false;
    auto place = [&](int i, int j)
    {
        rect = {j * kCell, i * kCell, j * kCell + w, i * kCell + h};
        return true;
    };
    if (cols > 64 || !m_runs || cw <= 0 || ch <= 0)
    {
        for (int i = 0; i + ch <= rows; ++i)
            for (int j = 0; j + cw <= cols; ++j)
                if (IsFree({j, i, j + cw, i + ch}))
                    return place(i, j);
        return false;
    }
    // Rows of up to 64 cells fit one word: the rows a position spans are merged and the first
    // run of cw free cells is found with shifts, giving the same first fit as a cell-by-cell scan.
    // Only row bands whose every row has a free run of cw cells are looked at; the others cannot
    // hold the rectangle anywhere.
    uint64_t inside = cols == 64 ? ~uint64_t(0) : (uint64_t(1) << cols) - 1;
    int band = 0; // rows ending here whose longest free run is long enough
    for (int r = 0; r < rows; ++r)
    {
        if (m_runs[r] < cw)
        {
            band = 0;
            continue;
        }
        if (++band < ch)
            continue;
        int i = r - ch + 1;
        uint64_t used = 0;
        for (int k = 0; k < ch; ++k)
            used |= RowMask(i + k);
        uint64_t start = RunStarts(~used & inside, cw);
        if (start)
            return place(i, std::countr_zero(start));
    }
    return false;
}

grRect gTextureSlotMap::CellsOf(const grRect& rect) const
{
    int cols = m_width / kCell, rows = m_height / kCell;
    grRect c;
    c.x0 = std::clamp(rect.x0 / kCell, 0, cols);
    c.y0 = std::clamp(rect.y0 / kCell, 0, rows);
    c.x1 = std::clamp((rect.x1 + kCell - 1) / kCell, 0, cols);
    c.y1 = std::clamp((rect.y1 + kCell - 1) / kCell, 0, rows);
    return c;
}

void gTextureSlotMap::Occupy(const grRect& rect)
{
    if (!m_bits)
        return;
    grRect c = CellsOf(rect);
    for (int i = c.y0; i < c.y1; ++i)
        for (int j = c.x0; j < c.x1; ++j)
            if (!Test(i, j))
            {
                m_bits[size_t(i) * m_rowBytes + j / 8] |= uint8_t(1 << (j % 8));
                --m_free;
            }
    UpdateRuns(c);
}

void gTextureSlotMap::Free(const grRect& rect)
{
    if (!m_bits)
        return;
    grRect c = CellsOf(rect);
    for (int i = c.y0; i < c.y1; ++i)
        for (int j = c.x0; j < c.x1; ++j)
            if (Test(i, j))
            {
                m_bits[size_t(i) * m_rowBytes + j / 8] &= uint8_t(~(1 << (j % 8)));
                ++m_free;
            }
    UpdateRuns(c);
}
