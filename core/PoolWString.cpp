#include "core/PoolWString.h"

#include "core/PoolStringBase.inl"

#include <charconv>
#include <cmath>

template class PoolStringBase<PoolWString, char16_t>;

namespace
{
// Shared by every FromFloat; each call overwrites it.
char gFormatBuffer[400];

bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A value too large or too small even for long double: decide by the sign of the exponent.
double OutOfRange(const char* begin, const char* end, bool hex)
{
    for (const char* p = begin; p + 1 < end; ++p)
    {
        const bool mark = hex ? (*p == 'p' || *p == 'P') : (*p == 'e' || *p == 'E');
        if (mark && p[1] == '-')
            return 0.0;
    }
    return HUGE_VAL;
}

// Reads what the standard string-to-double conversion reads in the "C" locale, without consulting the
// process locale: white space, sign, then a decimal (or 0x hexadecimal) number, "inf" or "nan".
double ParseDouble(const char* p, const char* end)
{
    while (p < end && IsAsciiSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
    {
        negative = *p == '-';
        ++p;
        // from_chars would take a second sign itself.
        if (p < end && (*p == '+' || *p == '-'))
            return 0.0;
    }
    const bool hex = end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    const char* digits = hex ? p + 2 : p;
    const std::chars_format format = hex ? std::chars_format::hex : std::chars_format::general;
    double value = 0.0;
    // from_chars would take a sign after "0x" too.
    if (hex && digits < end && (*digits == '+' || *digits == '-'))
        return negative ? -0.0 : 0.0;
    const auto r = std::from_chars(digits, end, value, format);
    if (r.ec == std::errc::invalid_argument)
    {
        // No number at all reads as a plain 0, whatever sign came first; "0x" without hexadecimal
        // digits still reads its 0 with the sign.
        if (!hex)
            return 0.0;
    }
    else if (r.ec == std::errc::result_out_of_range)
    {
        long double wide = 0.0L;
        const auto rw = std::from_chars(digits, end, wide, format);
        value = rw.ec == std::errc() ? double(wide) : OutOfRange(digits, rw.ptr, hex);
    }
    return negative ? -value : value;
}
} // namespace

PoolWString PoolWString::FromFloat(float value)
{
    char* const last = gFormatBuffer + sizeof(gFormatBuffer) - 1;
    const auto r = std::to_chars(gFormatBuffer, last, double(value), std::chars_format::fixed, 7);
    *r.ptr = 0;
    for (char* p = r.ptr - 1; p >= gFormatBuffer && *p == '0'; --p)
    {
        *p = 0;
        if (p > gFormatBuffer && p[-1] == '.')
        {
            p[-1] = 0;
            break;
        }
    }
    PoolWString s;
    s.AssignFormatBuffer();
    return s;
}

void PoolWString::AssignFormatBuffer()
{
    const int32_t n = int32_t(std::strlen(gFormatBuffer));
    char16_t* buffer = AllocUnits(n);
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = CharCaseTable::Widen(gFormatBuffer[i]);
    Adopt(buffer, n);
}

int32_t PoolWString::IndexOf(char16_t unit, int32_t from) const
{
    if (from < 0)
        throw 0;
    const char16_t* p = CStr();
    for (int32_t i = from; i < Length(); ++i)
    {
        if (p[i] == unit)
            return i;
    }
    return -1;
}

bool PoolWString::ToBool() const
{
    const PoolWString lower = ToLower();
    if (lower == PoolWString(u"false"))
        return false;
    if (lower == PoolWString(u"true"))
        return true;
    if (lower == PoolWString(u"0"))
        return false;
    if (lower == PoolWString(u"1"))
        return true;
    throw 0;
}

double PoolWString::ToFloat() const
{
    // Only ASCII can belong to a number, so the text is narrowed up to its first other unit.
    std::string text;
    bool commaSeen = false;
    const char16_t* p = CStr();
    for (int32_t i = 0; i < Length() && p[i] != 0 && p[i] < 0x80; ++i)
    {
        char c = char(p[i]);
        if (c == ',' && !commaSeen)
        {
            c = '.';
            commaSeen = true;
        }
        text.push_back(c);
    }
    return ParseDouble(text.data(), text.data() + text.size());
}

void PoolWString::SplitPoint(PoolWString& x, PoolWString& y) const
{
    const int32_t i = IndexOf(u';', 0);
    if (i < 0)
        throw 0;
    y = Mid(i + 1).Trim();
    x = Substring(0, i).Trim();
}

PoolWString::IntPoint PoolWString::ToIntPoint() const
{
    PoolWString x, y;
    SplitPoint(x, y);
    IntPoint point;
    point.y = y.ToInt();
    point.x = x.ToInt();
    return point;
}

PoolWString::FloatPoint PoolWString::ToFloatPoint() const
{
    PoolWString x, y;
    SplitPoint(x, y);
    FloatPoint point;
    point.y = float(y.ToFloat());
    point.x = float(x.ToFloat());
    return point;
}

PoolString PoolWString::ToNarrow() const
{
    PoolString s = PoolString::Fill(0, Length());
    const char16_t* p = CStr();
    char* out = s.DataAt(0);
    for (int32_t i = 0; i < Length(); ++i)
        out[i] = char(p[i] & 0xFF);
    return s;
}

PoolWString NarrowToWide(const PoolString& s)
{
    PoolWString w = PoolWString::Fill(0, s.Length());
    const char* p = s.CStr();
    char16_t* out = w.DataAt(0);
    for (int32_t i = 0; i < s.Length(); ++i)
        out[i] = CharCaseTable::Widen(p[i]);
    return w;
}
