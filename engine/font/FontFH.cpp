/*
 * Loads a sprite font whose glyph layout comes from a text file with the .fh extension beside its
 * image, and answers glyph queries on it through a wrapper. Load reads that file after the image,
 * and ParseDescription fills position and metrics tables indexed by character code, then splits
 * the image into one row per button state. cWrappedFontFH holds the sprite, reads and edits those
 * tables behind a bounds check, and measures text by the same rules as the sprite draw path.
 */
#include "engine/font/FontFH.h"

#include "engine/font/FontManager.h"
#include "engine/text/Encoding.h"
#include "engine/files/FileManager.h"
#include "engine/app/MemAlloc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace
{

constexpr int kCodes = 65536;
constexpr size_t kLineChars = 256;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Numbers in the file can be absurdly large: they saturate instead of overflowing.
int32_t toInt(double v)
{
    // NaN gives 0, and the clamp comes before the cast, so 1e12 gives INT32_MAX.
    return v != v ? 0 : int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

float toFloat(double v)
{
    // With the same saturation, 1e300 becomes FLT_MAX.
    return float(std::clamp(v, double(-FLT_MAX), double(FLT_MAX)));
}

// Numbers in order, anything else skipped: an optional '-', digits, an optional fraction.
class NumberReader
{
public:
    NumberReader(const char* text, size_t size) : m_text(text), m_size(size) {}

    // The sign is taken from the character just before the first digit, so "-5" and "x-5" give -5
    // while "- 5" gives 5. A '.' starts a fraction only when a digit follows it. The end bound
    // keeps a number from being read across it.
    bool Next(double& out, size_t end)
    {
        while (m_pos < end && !isDigit(m_text[m_pos]))
            ++m_pos;
        if (m_pos >= end)
            return false;
        bool negative = m_pos > 0 && m_text[m_pos - 1] == '-';
        double v = 0;
        while (m_pos < end && isDigit(m_text[m_pos]))
            v = v * 10 + (m_text[m_pos++] - '0');
        if (m_pos + 1 < end && m_text[m_pos] == '.' && isDigit(m_text[m_pos + 1]))
        {
            double scale = 0.1;
            for (++m_pos; m_pos < end && isDigit(m_text[m_pos]); ++m_pos, scale /= 10)
                v += (m_text[m_pos] - '0') * scale;
        }
        out = negative ? -v : v;
        return true;
    }
    bool Next(double& out) { return Next(out, m_size); }

    size_t LineEnd() const
    {
        size_t e = m_pos;
        while (e < m_size && m_text[e] != '\n' && m_text[e] != '\r')
            ++e;
        return e;
    }
    // Moves to the start of the next line.
    void NextLine()
    {
        m_pos = LineEnd();
        // Any run of '\n' and '\r' is skipped, so Windows line ends and blank lines are passed
        // over alike.
        while (m_pos < m_size && (m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    bool AtEnd() const { return m_pos >= m_size; }
    size_t Pos() const { return m_pos; }

private:
    const char* m_text;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace

// The image loads first, then the description is read whole and parsed. A missing or empty
// description leaves the glyph tables as they were.
void cFontFH::Load(int q)
{
    if (loaded)
        return;
    CBaseSprite::Load(q);
    const char* name = GetName();
    if (!name || !name[0])
        return;
    void* data = nullptr;
    uint32_t size = fileLoadToMemory(strSetExtension(name, "fh").c_str(), &data);
    if (!size || !data)
        return;
    ParseDescription(static_cast<const char*>(data), size);
    memFree(data);
}

void cFontFH::Unload()
{
    CBaseSprite::Unload();
    positions.clear();
    metrics.clear();
    glyphCount = 0;
}

// The header holds the texture width and the line height, then a line-height override if one
// follows on the height's own line, then the glyph line count. Each glyph line is code, x, y, then
// one of: width; left and width; or left, width and right. For "65 10 0 2 12 1", code 65 sits at
// (10, 0) with left 2, width 12 and right 1. A short header returns false before the tables are
// touched.
bool cFontFH::ParseDescription(const char* text, size_t size)
{
    NumberReader in(text, size);
    double width = 0, height = 0, lines = 0;
    if (!in.Next(width) || !in.Next(height))
        return false;
    textureWidth = toInt(width);
    lineHeight = int16_t(toInt(height));
    double value = 0;
    if (in.Next(value, in.LineEnd()))
        lineHeightOverride = int16_t(toInt(value));
    if (!in.Next(lines))
        return false;
    glyphLines = toInt(lines);

    positions.assign(kCodes, Position());
    metrics.assign(kCodes, Metrics());
    glyphCount = 0;
    int largestY = 0;
    auto put = [&](int code, const Position& p, const Metrics& m)
    {
        positions[size_t(code)] = p;
        metrics[size_t(code)] = m;
        glyphCount = std::max(glyphCount, code + 1);
    };
    in.NextLine();
    for (int line = 0; line < glyphLines && !in.AtEnd(); ++line, in.NextLine())
    {
        // At most 256 characters and six numbers are read from a line. A line with fewer than four
        // numbers is skipped but still counts toward glyphLines.
        size_t end = std::min(in.LineEnd(), in.Pos() + kLineChars);
        double n[6];
        int count = 0;
        while (count < 6 && in.Next(n[count], end))
            ++count;
        if (count < 4)
            continue;
        // Codes outside the table have no place in it.
        if (n[0] < 0 || n[0] >= kCodes)
            continue;
        // The cast comes after the range check, so code indexes within the 65536 entries.
        int code = int(n[0]);
        Position p{uint16_t(toInt(n[1])), uint16_t(toInt(n[2]))};
        Metrics m;
        if (count == 4)
            m.width = toInt(std::round(n[3]));
        else if (count == 5)
        {
            m.left = toFloat(n[3]);
            m.width = toInt(std::round(n[4]));
        }
        else
        {
            m.left = toFloat(n[3]);
            m.width = toInt(std::round(n[4]));
            m.right = toFloat(n[5]);
        }
        // A glyph running past the texture's right edge gets default position and metrics; on a
        // 512-wide texture, x 500 with a width of 20 fails.
        if (int64_t(p.x) + m.width > textureWidth)
        {
            p = Position();
            m = Metrics();
        }
        largestY = std::max<int>(largestY, p.y);
        put(code, p, m);
        // The single-byte Cyrillic letters also at their Unicode places.
        if (code >= 192 && code <= 255)
            put(code + 848, p, m);
        else if (code == 168)
            put(1025, p, m);
    }
    // Both tables shrink to one past the highest code written. A font that reaches code 255 keeps
    // 1104 entries, because of its copy at 1103.
    positions.resize(size_t(glyphCount));
    metrics.resize(size_t(glyphCount));

    // The row height is the line height plus the largest glyph y. With lineHeight 20 and glyphs up
    // to y 80, rows are 100 pixels, so a 300-pixel image is split into 3. A row height of 0 or
    // less gives 1 row.
    int rowHeight = lineHeight + largestY;
    int rows = rowHeight > 0 ? int(std::lround(double(fullHeight) / rowHeight)) : 1;
    SplitFrames(rows, 1);
    // Integer division rounds down, so a line height of 25 gives a space width of 12.
    spaceWidth = int16_t(lineHeight / 2);
    return true;
}

cWrappedFontFH::cWrappedFontFH(cFontFH* sprite) : m_sprite(sprite)
{
    // The wrapper starts with one reference of its own, and the destructor releases the sprite.
    AddRef();
}

cWrappedFontFH::~cWrappedFontFH()
{
    sprRelease(m_sprite);
}

void cWrappedFontFH::OnZeroRefs()
{
    // The manager drops the wrapper before it is deleted.
    if (cFontManager::HasInstance())
        cFontManager::GetInstance()->Remove(this);
    delete this;
}

bool cWrappedFontFH::Has(int code) const
{
    // Every getter and setter passes through this check, so a code outside the table, or a missing
    // sprite, reads as 0 and writes to it are dropped.
    return m_sprite && code >= 0 && code < m_sprite->glyphCount && size_t(code) < m_sprite->metrics.size();
}

float cWrappedFontFH::GetGlyphLeft(int code)
{
    return Has(code) ? m_sprite->metrics[size_t(code)].left : 0.0f;
}

int cWrappedFontFH::GetGlyphWidth(int code)
{
    return Has(code) ? m_sprite->metrics[size_t(code)].width : 0;
}

float cWrappedFontFH::GetGlyphRight(int code)
{
    return Has(code) ? m_sprite->metrics[size_t(code)].right : 0.0f;
}

int cWrappedFontFH::GetGlyphX(int code)
{
    return Has(code) ? m_sprite->positions[size_t(code)].x : 0;
}

int cWrappedFontFH::GetGlyphY(int code)
{
    return Has(code) ? m_sprite->positions[size_t(code)].y : 0;
}

void cWrappedFontFH::SetGlyphLeft(int code, float value)
{
    if (Has(code))
        m_sprite->metrics[size_t(code)].left = value;
}

void cWrappedFontFH::SetGlyphWidth(int code, int value)
{
    if (Has(code))
        m_sprite->metrics[size_t(code)].width = value;
}

void cWrappedFontFH::SetGlyphRight(int code, float value)
{
    if (Has(code))
        m_sprite->metrics[size_t(code)].right = value;
}

void cWrappedFontFH::SetGlyphX(int code, int value)
{
    // Positions are 16 bits, so larger values wrap: 70000 is stored as 4464.
    if (Has(code))
        m_sprite->positions[size_t(code)].x = uint16_t(value);
}

void cWrappedFontFH::SetGlyphY(int code, int value)
{
    if (Has(code))
        m_sprite->positions[size_t(code)].y = uint16_t(value);
}

int16_t cWrappedFontFH::GetLineSpacing()
{
    return m_sprite ? m_sprite->LineSpacing() : 0;
}

float cWrappedFontFH::GetTextWidthW(const char16_t* text, int maxChars)
{
    if (!text || !m_sprite)
        return 0.0f;
    m_sprite->EnsureLoaded();
    float width = 0.0f;
    // The rules match drawSpriteText: soft hyphens add nothing, and control codes and a widthless
    // space add the space width. maxChars counts skipped soft hyphens too.
    for (int i = 0; i < maxChars && text[i]; ++i)
    {
        int code = text[i];
        if (code == 173)
            continue;
        if (code > 32 || (code == ' ' && GetGlyphWidth(code) != 0))
            width += float(GetGlyphWidth(code)) + GetGlyphLeft(code) + GetGlyphRight(code);
        else
            width += m_sprite->spaceWidth;
    }
    // Rounding happens once at the end, so fractional bearings add up first: three glyphs of 10.4
    // give 31.
    return float(std::lround(width));
}

float cWrappedFontFH::GetTextWidth(const char* text, int maxChars)
{
    char16_t* wide = nullptr;
    if (!text || !strUtf8ToWide(&wide, text) || !wide)
        return 0.0f;
    // maxChars counts UTF-16 units of the converted text, not bytes of the UTF-8 input.
    float width = GetTextWidthW(wide, maxChars);
    memFree(wide);
    return float(fontWholeWidth(width));
}
