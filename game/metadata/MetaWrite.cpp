/*
 * Turns a record into XmlWriter elements by walking its field table in row order. An embedded
 * record becomes a Field element holding whatever its own Write emits. A list becomes a List or
 * SimpleList element that the list's write function fills. A simple value becomes a SimpleField
 * element with its text in a Value attribute. Element and attribute names come from MetaWordText,
 * so they are the lower-case words the reader matches.
 */
#include "core/PoolWString.h"
#include "engine/data/XmlWriter.h"
#include "game/metadata/MetaField.h"
#include "game/metadata/MetadataReader.h"

namespace MetadataNative
{
namespace
{
PoolWString Wide(std::u16string_view text)
{
    return PoolWString(text.data(), int32_t(text.size()));
}

// Each byte becomes the code unit of the same value.
PoolWString WidenBytes(const PoolString& text)
{
    // Each byte is cast through uint8_t first, so a byte such as 0xE9 becomes code unit 0x00E9
    // rather than a sign-extended value.
    PoolWString wide = PoolWString::Fill(0, text.Length());
    for (int32_t i = 0; i < text.Length(); ++i)
        *wide.DataAt(i) = char16_t(uint8_t(*text.DataAt(i)));
    return wide;
}

// first is taken by value and extended in place; for 3 and -4 the result is "3; -4".
PoolWString Pair(PoolWString first, const PoolWString& second)
{
    first.Append(PoolWString(u"; "));
    first.Append(second);
    return first;
}

// IntPoint rows and point list items both use this, so both write the same "x; y" text.
PoolWString PointText(const Game::IntPoint& p)
{
    return Pair(PoolWString::FromInt(p.x), PoolWString::FromInt(p.y));
}

PoolWString FormatSimple(const MetaField& field, const MetadataBase& record)
{
    switch (field.kind)
    {
    case MetaKind::Int:
        return PoolWString::FromInt(MetaAt<int32_t>(record, field.member));
    case MetaKind::Float:
        return PoolWString::FromFloat(MetaAt<float>(record, field.member));
    case MetaKind::Bool:
        return PoolWString(MetaAt<bool>(record, field.member) ? u"true" : u"false");
    case MetaKind::String:
        return WidenBytes(MetaAt<PoolString>(record, field.member));
    case MetaKind::IntPoint:
        return PointText(MetaAt<Game::IntPoint>(record, field.member));
    case MetaKind::FloatPoint:
    {
        const FloatPoint& p = MetaAt<FloatPoint>(record, field.member);
        return Pair(PoolWString::FromFloat(p.x), PoolWString::FromFloat(p.y));
    }
    case MetaKind::Enum:
    {
        // Only codes 0 to enumCount - 1 have a text; with a two-entry table, code 2 or -1 throws
        // int 0.
        const int32_t code = MetaAt<int32_t>(record, field.member);
        if (code < 0 || code >= field.enumCount)
            throw 0;
        return PoolWString(field.enumTexts[code]);
    }
    default:
        break;
    }
    // MetaWriteRecord never sends Record, List or SimpleList rows here; any other kind without a
    // case throws int 0.
    throw 0;
}

void Begin(XmlWriter& writer, MetaWord word)
{
    writer.BeginElement(MetaWordText(word));
}

void NameAttribute(XmlWriter& writer, std::u16string_view name)
{
    writer.WriteAttribute(MetaWordText(kWordName), Wide(name));
}
} // namespace

void MetaWriteListItem(const MetadataBase& item, XmlWriter& writer)
{
    Begin(writer, kWordField);
    item.Write(writer);
    writer.EndElement();
}

void MetaWritePointItem(const Game::IntPoint& value, XmlWriter& writer)
{
    Begin(writer, kWordSimpleField);
    writer.WriteAttribute(MetaWordText(kWordValue), PointText(value));
    writer.EndElement();
}

void MetaWriteRecord(const MetadataBase& record, const MetaSchema& schema, XmlWriter& writer)
{
    for (const MetaField& field : schema.fields)
    {
        switch (field.kind)
        {
        case MetaKind::Record:
            Begin(writer, kWordField);
            if (!field.name.empty())
                NameAttribute(writer, field.name);
            // The row's accessor takes a mutable record, hence the const_cast; only the embedded
            // record's const Write is called on the result.
            field.record(const_cast<MetadataBase&>(record), field.member).Write(writer);
            writer.EndElement();
            break;
        case MetaKind::List:
        case MetaKind::SimpleList:
            Begin(writer, field.kind == MetaKind::List ? kWordList : kWordSimpleList);
            // Unlike records and simple values, a list gets its Name attribute even when the row
            // name is empty.
            NameAttribute(writer, field.name);
            field.list->write(record, field.member, writer);
            writer.EndElement();
            break;
        default:
        {
            // Formatted first, so that a code outside its table leaves no half element.
            const PoolWString value = FormatSimple(field, record);
            Begin(writer, kWordSimpleField);
            if (!field.name.empty())
                NameAttribute(writer, field.name);
            writer.WriteAttribute(MetaWordText(kWordValue), value);
            writer.EndElement();
            break;
        }
        }
    }
}
} // namespace MetadataNative
