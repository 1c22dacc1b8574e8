/*
 * Builds a 4-channel image from XPM text lines held as a span, not from a file buffer. ReadHeader
 * parses the first line for width, height, colour count and characters per pixel. LoadFromMemory
 * then reads the colour lines into a table keyed by each line's pixel character and paints each
 * row through that table. Only hex colours get a value; pixels without a colour come out as 0.
 */
#include "engine/image/XpmImage.h"

#include <cstring>

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void skipSpaces(const char*& p)
{
    while (isSpace(*p))
        ++p;
}

// One "%d" conversion: optional white space, an optional sign, at least one digit.
bool readInt(const char*& p, int& out)
{
    skipSpaces(p);
    const char* q = p;
    bool negative = false;
    if (*q == '+' || *q == '-')
        negative = *q++ == '-';
    // A sign with no digit after it fails, and p is left unchanged.
    if (*q < '0' || *q > '9')
        return false;
    long long v = 0;
    while (*q >= '0' && *q <= '9')
    {
        // Once the value reaches 2^31 it stops growing, but the remaining digits are still
        // consumed.
        if (v < 0x80000000LL)
            v = v * 10 + (*q - '0');
        ++q;
    }
    p = q;
    out = int(negative ? -v : v);
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A colour line "%c %c %s": pixel character, key letter, value.
bool readColorLine(const char* line, char& pixel, uint32_t& color)
{
    const char* p = line;
    if (!*p)
        return false;
    pixel = *p++;
    skipSpaces(p);
    if (!*p)
        return false;
    char key = *p++;
    skipSpaces(p);
    if (!*p)
        return false;
    color = 0;
    // Only the "c #hex" form is read; any other key or value, such as a colour name, leaves the
    // colour at 0.
    if (key == 'c' && *p == '#')
    {
        uint32_t v = 0;
        for (++p; hexDigit(*p) >= 0; ++p)
            v = (v << 4) | uint32_t(hexDigit(*p));
        // Alpha is forced opaque: "#FF0000" gives 0xFFFF0000.
        color = v | 0xFF000000u;
    }
    return true;
}

} // namespace

cXPMImage::cXPMImage(std::span<const char* const> lines) : m_lines(lines) {}

bool cXPMImage::ReadHeader(int& width, int& height, int& colors) const
{
    if (m_lines.empty() || !m_lines[0])
        return false;
    const char* p = m_lines[0];
    int charsPerPixel = 0;
    // The fourth number must be present, but only width, height and colours are returned.
    return readInt(p, width) && readInt(p, height) && readInt(p, colors) && readInt(p, charsPerPixel);
}

int cXPMImage::ReadInfo(const char*)
{
    int width = 0, height = 0, colors = 0;
    if (!ReadHeader(width, height, colors))
        return 0;
    m_width = width;
    m_height = height;
    return 1;
}

// Reads the lines given to the constructor and ignores the buffer.
int cXPMImage::LoadFromMemory(imgFileBuffer, size_t)
{
    Free();
    int width = 0, height = 0, colors = 0;
    // Allocate rejects negative or oversized headers before any row is read.
    if (!ReadHeader(width, height, colors) || !Allocate(width, height, 4))
        return 1;
    uint32_t palette[256] = {};
    size_t line = 1;
    for (int i = 0; i < colors; ++i, ++line)
    {
        char pixel = 0;
        uint32_t color = 0;
        if (line >= m_lines.size() || !m_lines[line] || !readColorLine(m_lines[line], pixel, color))
        {
            // The half-built image is dropped, so a failed load leaves no pixels.
            Free();
            return 1;
        }
        // Only the first character of each colour line is used as the key; later entries for the
        // same character replace earlier ones.
        palette[uint8_t(pixel)] = color;
    }
    uint8_t* out = m_pixels.get();
    // Row lines follow right after the colour lines; missing rows read as empty strings.
    for (int y = 0; y < height; ++y, ++line)
    {
        const char* row = line < m_lines.size() && m_lines[line] ? m_lines[line] : "";
        // A short row reads as the character 0, which has no colour of its own.
        size_t length = std::strlen(row);
        for (int x = 0; x < width; ++x)
        {
            uint8_t c = size_t(x) < length ? uint8_t(row[x]) : 0;
            imgWritePixel(out + size_t(y) * m_pitch + size_t(x) * 4, 4, palette[c]);
        }
    }
    return 0;
}
