#include "game/presentation/FontResource.h"

#include "core/CharCaseTable.h"
#include "engine/data/ElementRule.h"
#include "engine/data/FileStream.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Description numbers can be absurd: they saturate instead of overflowing.
int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

// "Width", "Height" and the offsets: integers as they are, text and floats truncated toward zero;
// a boolean throws.
int32_t MetricOf(const XmlBinAttribute& a)
{
    switch (a.type)
    {
    case XmlBinAttribute::TypeUInt16:
    case XmlBinAttribute::TypeInt32:
    case XmlBinAttribute::TypeInt16:
        return a.intValue;
    default:
        return TruncateToInt(a.AsFloat());
    }
}

FontResource& FontOf(void* context)
{
    return *static_cast<FontResource*>(context);
}

void OnMaximumSymbolIndex(void* context, XmlBinAttribute& a)
{
    const int64_t count = int64_t(a.AsInt()) + 1;
    FontResource& font = FontOf(context);
    // A wider table could never be indexed by a 16-bit code.
    font.symbolCount = int32_t(std::clamp<int64_t>(count, FontResource::kMinSymbolCount, FontResource::kMaxSymbolCount));
    font.symbols = std::make_unique<FontSymbol[]>(size_t(font.symbolCount));
}

void OnSymbolBegin(void* context, XmlBinReader&)
{
    FontOf(context).parseIndex = -1;
    FontOf(context).parseSymbol = FontSymbol();
}

void OnSymbolEnd(void* context, XmlBinReader&)
{
    FontResource& font = FontOf(context);
    if (font.parseIndex >= 0 && font.parseIndex < font.symbolCount)
        font.symbols[size_t(font.parseIndex)] = font.parseSymbol;
}

void OnName(void* c, XmlBinAttribute& a) { FontOf(c).parseIndex = a.AsInt(); }
void OnWidth(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.width = MetricOf(a); }
void OnHeight(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.height = MetricOf(a); }
void OnOffsetLeft(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.offsetLeft = MetricOf(a); }
void OnOffsetRight(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.offsetRight = MetricOf(a); }
void OnTextureLeft(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.textureLeft = a.AsFloat(); }
void OnTextureTop(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.textureTop = a.AsFloat(); }
void OnTextureWidth(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.textureWidth = a.AsFloat(); }
void OnTextureHeight(void* c, XmlBinAttribute& a) { FontOf(c).parseSymbol.textureHeight = a.AsFloat(); }

// One "fhc" value: a decimal integer, empty reading as 0, anything else throwing the int 0.
int32_t FhcValue(const PoolString& text)
{
    return text.ToInt();
}

// code, x, y, left offset, width, right offset; absent values stay -1.
struct FhcSymbolRecord
{
    int32_t values[6] = {-1, -1, -1, -1, -1, -1};
};

FhcSymbolRecord ReadFhcSymbolLine(const PoolString& line)
{
    FhcSymbolRecord record;
    PoolString rest = line.Trim();
    for (int32_t k = 0; k < 6; ++k)
    {
        const int32_t blank = rest.FindSpace();
        if (blank < 0)
        {
            record.values[k] = FhcValue(rest);
            break;
        }
        record.values[k] = FhcValue(rest.Substring(0, blank));
        rest = rest.Mid(blank).Trim();
    }
    return record;
}
} // namespace

FontResource::FontResource(const PoolString& path)
{
    ResourceTable::Register(this);

    const int32_t dot = path.LastIndexOf('.');
    const PoolString extension = dot < 0 ? PoolString() : path.Mid(dot + 1).ToLower();
    const PoolString base = dot < 0 ? path : path.Substring(0, dot);
    // The page is kept by a game reference; the table's result is let go.
    image = ImageRef(GetImage(PoolString::Concat(base, PoolString(".png"))).Get());

    if (extension == PoolString("font"))
    {
        // The reader takes a file it cannot open for an empty one, and a font without symbols
        // draws every text as nothing: a missing or unreadable description fails the load, as a
        // missing "fhc" file does.
        FileStream description;
        description.Open(path, false);
        description.Close();
        ReadFontDescription(path);
        // A file without a table leaves the empty one: entry 32 must exist.
        if (!symbols)
            AllocateSymbols(kMinSymbolCount);
        symbols[32].offsetLeft = symbols[32].offsetRight;
    }
    else if (extension == PoolString("fhc"))
        ReadFhcDescription(path);
    else
        throw 0;

    for (int32_t i = 0; i < symbolCount; ++i)
        if (symbols[size_t(i)].height > lineHeight)
            lineHeight = symbols[size_t(i)].height;
    symbols[32].width = lineHeight / 3;
}

FontResource::~FontResource()
{
    ResourceTable::Unregister(this);
}

void FontResource::AllocateSymbols(int32_t count)
{
    symbolCount = count;
    symbols = std::make_unique<FontSymbol[]>(size_t(count));
}

void FontResource::ReadFontDescription(const PoolString& path)
{
    XmlElementRule root;
    root.attributes.Append(XmlAttributeRule(PoolString("MaximumSymbolIndex"), {this, OnMaximumSymbolIndex}));
    XmlElementRule symbol(PoolString("Symbol"), {this, OnSymbolBegin}, {this, OnSymbolEnd});
    const std::pair<const char*, void (*)(void*, XmlBinAttribute&)> attributes[] = {
        {"Name", OnName},
        {"Width", OnWidth},
        {"Height", OnHeight},
        {"OffsetLeft", OnOffsetLeft},
        {"OffsetRight", OnOffsetRight},
        {"TextureLeft", OnTextureLeft},
        {"TextureTop", OnTextureTop},
        {"TextureWidth", OnTextureWidth},
        {"TextureHeight", OnTextureHeight},
    };
    for (const auto& [name, function] : attributes)
        symbol.attributes.Append(XmlAttributeRule(PoolString(name), {this, function}));
    root.children.Append(symbol);
    XmlElementRule::ReadFile(root, path);
}

void FontResource::ReadFhcDescription(const PoolString& path)
{
    FileStream stream;
    stream.Open(path, false);

    const PoolString size = stream.ReadLine().Trim();
    const int32_t blank = size.FindSpace();
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    if (blank >= 0)
    {
        pageWidth = FhcValue(size.Substring(0, blank));
        pageHeight = FhcValue(size.Mid(blank + 1).Trim());
    }
    // Every symbol divides by both.
    if (pageWidth == 0 || pageHeight == 0)
        throw 0;

    const int32_t lineCount = FhcValue(stream.ReadLine().Trim());
    std::vector<FhcSymbolRecord> records;
    int32_t count = kMinSymbolCount;
    // Lines a file does not have are not made up: a count beyond the file stops at its end.
    for (int32_t n = 0; n < lineCount && !stream.AtEnd(); ++n)
    {
        const FhcSymbolRecord record = ReadFhcSymbolLine(stream.ReadLine());
        const int32_t code = record.values[0];
        // Codes outside a 16-bit table would be written outside it.
        if (code < 0 || code >= kMaxSymbolCount)
            continue;
        records.push_back(record);
        count = std::max(count, code + 1);
    }
    stream.Close();

    AllocateSymbols(count);
    for (const FhcSymbolRecord& r : records)
    {
        FontSymbol& s = symbols[size_t(r.values[0])];
        s.offsetLeft = r.values[3];
        s.width = r.values[4];
        s.offsetRight = r.values[5];
        s.height = pageHeight;
        s.textureLeft = float(r.values[1]) / float(pageWidth);
        s.textureTop = float(r.values[2]) / float(pageHeight);
        s.textureWidth = float(r.values[4]) / float(pageWidth);
        s.textureHeight = 1.0f;
    }
}

const FontSymbol& FontResource::GetSymbol(int32_t code) const
{
    if (code < 0)
        return symbols[32];
    if (code < symbolCount && symbols[size_t(code)].height >= 0)
        return symbols[size_t(code)];
    if (code >= CharCaseTable::Size)
        return symbols[32];
    const int32_t other = CharCaseTable::Of(char16_t(code)).otherCase;
    if (other < symbolCount)
        return symbols[size_t(other)];
    return symbols[32];
}
