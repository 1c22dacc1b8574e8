/*
 * Implements table-driven reading, construction and reset of metadata records. MetaReadRecord
 * applies the table's read mode, then MetaReadFields walks the child elements. It matches each
 * child's leading Name attribute against the table and dispatches by kind: an embedded record
 * recurses into its own Read, a list goes through its row's list operations, and a simple field
 * parses its Value attribute. MetaConstructRecord links children to their parent and sets
 * defaults. MetaResetRecord restores only the rows marked for reset.
 */
#include "game/metadata/MetaField.h"

#include "core/PoolWString.h"
#include "game/app/GameFailure.h"
#include "game/metadata/MetadataReader.h"

#include <string_view>

namespace MetadataNative
{
namespace
{
std::u16string_view View(const PoolWString& text)
{
    return std::u16string_view(text.CStr(), size_t(text.Length()));
}

MetaWord WordOf(MetaElement kind)
{
    switch (kind)
    {
    case MetaElement::SimpleField:
        return kWordSimpleField;
    case MetaElement::Field:
        return kWordField;
    case MetaElement::SimpleList:
        return kWordSimpleList;
    case MetaElement::List:
        break;
    }
    return kWordList;
}

// A "SimpleField" element: every "Value" attribute in turn goes through
// parse; one that cannot be read (not text, or text the parser refuses)
// leaves the member as it was. The element is consumed to its end.
template <class Parse> void ReadSimpleValue(MetadataReader& reader, Parse parse)
{
    if (!MetaEnterElement(reader, MetaElement::SimpleField))
        return;
    const int32_t count = reader.attributeCount;
    for (int32_t i = 0; i < count; ++i)
    {
        const XmlBinAttribute& attribute = reader.GetAttribute(i);
        // A word missing from the reader's table has id -1. Testing for it first keeps -1 from
        // ever matching an attribute.
        if (reader.WordId(kWordValue) == -1 || attribute.nameId != reader.WordId(kWordValue))
            continue;
        try
        {
            // A non-text attribute is sent by a thrown int into the same handler that catches a
            // refusing parser, so both cases go on to the next attribute.
            if (attribute.type != XmlBinAttribute::TypeText)
                throw 0;
            parse(attribute.text);
        }
        catch (int)
        {
            Game::ForgetToleratedFailure();
        }
    }
    // Consumes the rest of the element so the caller's loop resumes at the next sibling.
    reader.SkipElement();
}

// Code of an enumeration text: its position in the table, 0 when absent.
int32_t EnumCode(const MetaField& field, const PoolWString& text)
{
    // The comparison is exact and case-sensitive. For example, with kMusicTexts, "Music3" gives 3,
    // while "music3" gives 0, the same code as None.
    for (int32_t i = 0; i < field.enumCount; ++i)
        if (View(text) == std::u16string_view(field.enumTexts[i]))
            return i;
    return 0;
}

void ParseSimple(const MetaField& field, MetadataBase& record, const PoolWString& text)
{
    switch (field.kind)
    {
    case MetaKind::Int:
        MetaAt<int32_t>(record, field.member) = text.ToInt();
        break;
    case MetaKind::Float:
        MetaAt<float>(record, field.member) = float(text.ToFloat());
        break;
    case MetaKind::Bool:
        MetaAt<bool>(record, field.member) = text.ToBool();
        break;
    case MetaKind::String:
        MetaAt<PoolString>(record, field.member) = text.ToNarrow();
        break;
    case MetaKind::IntPoint:
    {
        const PoolWString::IntPoint p = text.ToIntPoint();
        MetaAt<Game::IntPoint>(record, field.member) = Game::IntPoint{p.x, p.y};
        break;
    }
    case MetaKind::FloatPoint:
    {
        const PoolWString::FloatPoint p = text.ToFloatPoint();
        MetaAt<FloatPoint>(record, field.member) = FloatPoint(p.x, p.y);
        break;
    }
    case MetaKind::Enum:
        MetaAt<int32_t>(record, field.member) = EnumCode(field, text);
        break;
    default:
        break;
    }
}

void RestoreSimple(const MetaField& field, MetadataBase& record)
{
    switch (field.kind)
    {
    case MetaKind::Int:
    case MetaKind::Enum:
        MetaAt<int32_t>(record, field.member) = field.intDefault;
        break;
    case MetaKind::Float:
        MetaAt<float>(record, field.member) = field.floatDefault;
        break;
    case MetaKind::Bool:
        MetaAt<bool>(record, field.member) = field.boolDefault;
        break;
    case MetaKind::String:
        // A null stringDefault can reach this line only through a reset of a row marked Restored
        // without a default; construction skips that case.
        MetaAt<PoolString>(record, field.member) = PoolString(field.stringDefault);
        break;
    case MetaKind::IntPoint:
        MetaAt<Game::IntPoint>(record, field.member) = field.pointDefault;
        break;
    case MetaKind::FloatPoint:
        MetaAt<FloatPoint>(record, field.member) = field.floatPointDefault;
        break;
    default:
        break;
    }
}

bool IsList(const MetaField& field)
{
    return field.kind == MetaKind::List || field.kind == MetaKind::SimpleList;
}

void ReadField(const MetaField& field, MetadataBase& record, MetadataReader& reader)
{
    switch (field.kind)
    {
    case MetaKind::Record:
        // An embedded record is read only from a "Field" element; any other element is skipped,
        // and the record keeps its values.
        if (MetaEnterElement(reader, MetaElement::Field))
            field.record(record, field.member).Read(reader);
        break;
    case MetaKind::List:
    case MetaKind::SimpleList:
        // The list operations check the element kind themselves and empty the list only after that
        // check passes, so a wrongly kinded element leaves the old items in place.
        field.list->read(record, field.member, reader);
        break;
    default:
        ReadSimpleValue(reader, [&](const PoolWString& text) { ParseSimple(field, record, text); });
        break;
    }
}
} // namespace

bool MetaEnterElement(MetadataReader& reader, MetaElement kind)
{
    // On a mismatch the whole element is consumed, so a caller can simply return without leaving
    // the reader inside it.
    if (reader.IsNamed(WordOf(kind)))
        return true;
    reader.SkipElement();
    return false;
}

bool MetaNextListItem(MetadataReader& reader)
{
    while (reader.Read())
    {
        // Text and other node kinds between items are passed over. The list's end element ends the
        // loop, and running out of input counts as the end too.
        if (reader.nodeType == XmlBinReader::NodeEnd)
            return false;
        if (reader.nodeType == XmlBinReader::NodeStart)
            return true;
    }
    return false;
}

void MetaReadListItem(MetadataBase& item, MetadataReader& reader)
{
    if (MetaEnterElement(reader, MetaElement::Field))
        item.Read(reader);
}

void MetaReadPointField(Game::IntPoint& value, MetadataReader& reader)
{
    ReadSimpleValue(reader,
                    [&](const PoolWString& text)
                    {
                        const PoolWString::IntPoint p = text.ToIntPoint();
                        value = Game::IntPoint{p.x, p.y};
                    });
}

void MetaConstructRecord(MetadataBase& record, const MetaSchema& schema)
{
    for (const MetaField& field : schema.fields)
    {
        // Embedded records and lists get a parent pointer back to this record. Simple fields take
        // their row defaults, except strings without a default, which keep what their own
        // constructor gave them.
        if (field.kind == MetaKind::Record || IsList(field))
            field.Child(record).parent = &record;
        else if (field.kind != MetaKind::String || field.stringDefault)
            RestoreSimple(field, record);
    }
}

void MetaResetRecord(MetadataBase& record, const MetaSchema& schema)
{
    for (const MetaField& field : schema.fields)
    {
        // Kept rows, and string rows not marked Restored, are passed over, so their last read
        // value survives a reset.
        if (!field.reset)
            continue;
        if (field.kind == MetaKind::Record)
            field.record(record, field.member).Reset();
        else if (IsList(field))
            field.list->clear(record, field.member);
        else
            RestoreSimple(field, record);
    }
}

void MetaReadRecord(MetadataBase& record, const MetaSchema& schema, MetadataReader& reader)
{
    // ResetFirst goes through the record's Reset. ClearListsFirst empties only this table's list
    // rows and leaves simple fields and embedded records as they are.
    if (schema.readMode == MetaReadMode::ResetFirst)
        record.Reset();
    else if (schema.readMode == MetaReadMode::ClearListsFirst)
        for (const MetaField& field : schema.fields)
            if (IsList(field))
                field.list->clear(record, field.member);
    MetaReadFields(record, schema, reader);
}

void MetaReadFields(MetadataBase& record, const MetaSchema& schema, MetadataReader& reader)
{
    while (reader.Read())
    {
        if (reader.nodeType == XmlBinReader::NodeEnd)
            return;
        // A start element without a leading "Name" attribute is neither read
        // nor skipped: its children count as this record's own.
        if (reader.nodeType != XmlBinReader::NodeStart || reader.attributeCount < 1)
            continue;
        const XmlBinAttribute& first = reader.GetAttribute(0);
        if (reader.WordId(kWordName) == -1 || first.nameId != reader.WordId(kWordName))
            continue;
        // A Name that is not text, or that no row has, causes the whole element to be skipped.
        // Find returns the first matching row, so a later row with a duplicate name is never
        // reached.
        const MetaField* field =
            first.type == XmlBinAttribute::TypeText ? schema.Find(View(first.text)) : nullptr;
        if (field)
            ReadField(*field, record, reader);
        else
            reader.SkipElement();
    }
}
} // namespace MetadataNative
