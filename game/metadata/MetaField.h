#pragma once

#include "core/Maths.h"
#include "core/PoolString.h"
#include "game/metadata/MetaList.h"
#include "game/objects/IntPoint.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The field tables of the metadata records. A record class lists its fields
// once, in file order, as {name, member[, default]} rows; reading, writing,
// construction defaults and the reset all walk that table. The kind of a
// field follows from the member's type.
namespace MetadataNative
{
enum class MetaKind : uint8_t
{
    Int,
    Float,
    Bool,
    String,
    IntPoint,
    FloatPoint,
    Enum,
    Record,
    List,
    SimpleList
};

// What a record's Read does before the read loop.
enum class MetaReadMode : uint8_t
{
    Plain,          // nothing: an owner's reset has done it
    ResetFirst,     // the record's Reset
    ClearListsFirst // only the record's own lists are emptied
};

using IntPointList = MetaList<MetaSimpleListItem<Game::IntPoint>>;

// A member of some record class with the class erased to the header. Only the
// row that made it casts it back, to the member's own type, and only ever
// applies it to a record of the class it came from.
using MetaMember = char MetadataBase::*;

template <class T> T& MetaAt(MetadataBase& record, MetaMember member)
{
    return record.*reinterpret_cast<T MetadataBase::*>(member);
}
template <class T> const T& MetaAt(const MetadataBase& record, MetaMember member)
{
    return record.*reinterpret_cast<T MetadataBase::*>(member);
}

template <class T> struct IsMetaList : std::false_type
{
};
template <class T> struct IsMetaList<MetaList<T>> : std::true_type
{
};

// An embedded record: a record class, not a list.
template <class R>
concept MetaRecordClass = std::derived_from<R, MetadataBase> && !IsMetaList<R>::value;

struct MetaSchema;

// Element kinds of the reading helpers below.
enum class MetaElement : uint8_t
{
    SimpleField,
    Field,
    SimpleList,
    List
};

// Reading steps shared by every list reader (defined with the read loop).
// Checks that the current element is of the given kind; when it is not, the
// element is skipped and false returned.
bool MetaEnterElement(MetadataReader& reader, MetaElement kind);
// Reads on to the next start element of the list (true) or past the list's
// end (false).
bool MetaNextListItem(MetadataReader& reader);
// One item of a record list: a "Field" element is read into the item, any
// other element is skipped and leaves it at its defaults.
void MetaReadListItem(MetadataBase& item, MetadataReader& reader);
// One "SimpleField" element holding a point; anything else leaves the value.
void MetaReadPointField(Game::IntPoint& value, MetadataReader& reader);

template <class T> void MetaReadList(MetaList<T>& list, MetadataReader& reader)
{
    if (!MetaEnterElement(reader, MetaElement::List))
        return;
    list.Clear();
    while (MetaNextListItem(reader))
    {
        std::unique_ptr<T> item(new T());
        MetaReadListItem(*item, reader);
        item->parent = &list;
        list.Append(item.get());
        item.release();
    }
}

inline void MetaReadPointList(IntPointList& list, MetadataReader& reader)
{
    if (!MetaEnterElement(reader, MetaElement::SimpleList))
        return;
    list.Clear();
    while (MetaNextListItem(reader))
    {
        std::unique_ptr<MetaSimpleListItem<Game::IntPoint>> item(new MetaSimpleListItem<Game::IntPoint>());
        MetaReadPointField(item->value, reader);
        list.Append(item.get());
        item.release();
    }
}

// Writing steps of the list writers (defined with the writers): one nameless
// "Field" element around a record item, one "SimpleField" element per point.
void MetaWriteListItem(const MetadataBase& item, XmlWriter& writer);
void MetaWritePointItem(const Game::IntPoint& value, XmlWriter& writer);

// What a list row does with its list, for the item class it was made for.
struct MetaListOps
{
    MetadataBase& (*header)(MetadataBase& owner, MetaMember member);
    void (*clear)(MetadataBase& owner, MetaMember member);
    void (*read)(MetadataBase& owner, MetaMember member, MetadataReader& reader);
    // The items alone; the row writes the list's own element.
    void (*write)(const MetadataBase& owner, MetaMember member, XmlWriter& writer);
    // The table of the item class; null for a list of points.
    const MetaSchema* (*itemSchema)();
};

template <class L> struct MetaListOpsOf
{
    static MetadataBase& Header(MetadataBase& owner, MetaMember member) { return MetaAt<L>(owner, member); }
    static void Clear(MetadataBase& owner, MetaMember member) { MetaAt<L>(owner, member).Clear(); }
    static void Read(MetadataBase& owner, MetaMember member, MetadataReader& reader)
    {
        if constexpr (std::is_same_v<L, IntPointList>)
            MetaReadPointList(MetaAt<L>(owner, member), reader);
        else
            MetaReadList(MetaAt<L>(owner, member), reader);
    }
    static void Write(const MetadataBase& owner, MetaMember member, XmlWriter& writer)
    {
        const L& list = MetaAt<L>(owner, member);
        for (int32_t i = 0; i < list.Count(); ++i)
        {
            if constexpr (std::is_same_v<L, IntPointList>)
                MetaWritePointItem(list.ItemAt(i)->value, writer);
            else
                MetaWriteListItem(*list.ItemAt(i), writer);
        }
    }
    static const MetaSchema* ItemSchema()
    {
        if constexpr (std::is_same_v<L, IntPointList>)
            return nullptr;
        else
            return &L::Item::Schema();
    }
    static constexpr MetaListOps ops{&Header, &Clear, &Read, &Write, &ItemSchema};
};

// One row of a record's field table.
struct MetaField
{
    template <class C>
    MetaField(const char16_t* name, int32_t C::*m, int32_t def = 0) : MetaField(name, MetaKind::Int, Erase(m))
    {
        intDefault = def;
    }
    template <class C>
    MetaField(const char16_t* name, float C::*m, float def = 0) : MetaField(name, MetaKind::Float, Erase(m))
    {
        floatDefault = def;
    }
    template <class C>
    MetaField(const char16_t* name, bool C::*m, bool def = false) : MetaField(name, MetaKind::Bool, Erase(m))
    {
        boolDefault = def;
    }
    // Strings keep their text through a reset unless the row says otherwise.
    template <class C>
    MetaField(const char16_t* name, PoolString C::*m, const char* def = nullptr)
        : MetaField(name, MetaKind::String, Erase(m))
    {
        stringDefault = def;
        reset = false;
    }
    template <class C>
    MetaField(const char16_t* name, Game::IntPoint C::*m, Game::IntPoint def = {})
        : MetaField(name, MetaKind::IntPoint, Erase(m))
    {
        pointDefault = def;
    }
    template <class C>
    MetaField(const char16_t* name, FloatPoint C::*m, FloatPoint def = {})
        : MetaField(name, MetaKind::FloatPoint, Erase(m))
    {
        floatPointDefault = def;
    }
    // An enumeration: an int32 code, read and written as the text at that
    // position of the table.
    template <class C, size_t N>
    MetaField(const char16_t* name, int32_t C::*m, const char16_t* const (&texts)[N], int32_t def = 0)
        : MetaField(name, MetaKind::Enum, Erase(m))
    {
        intDefault = def;
        enumTexts = texts;
        enumCount = int32_t(N);
    }
    // An embedded record ("Field of R").
    template <class C, MetaRecordClass R>
    MetaField(const char16_t* name, R C::*m) : MetaField(name, MetaKind::Record, Erase(m))
    {
        record = &RecordAt<R>;
        recordSchema = &SchemaOf<R>;
    }
    // A list of records ("List of T"), or of points ("SimpleList of IntPoint").
    template <class C, class T>
    MetaField(const char16_t* name, MetaList<T> C::*m)
        : MetaField(name,
                    std::is_same_v<T, MetaSimpleListItem<Game::IntPoint>> ? MetaKind::SimpleList
                                                                          : MetaKind::List,
                    Erase(m))
    {
        list = &MetaListOpsOf<MetaList<T>>::ops;
    }

    // The embedded record or the list of this row, in a record of the table's class.
    MetadataBase& Child(MetadataBase& owner) const
    {
        return kind == MetaKind::Record ? record(owner, member) : list->header(owner, member);
    }

    std::u16string_view name;
    MetaKind kind;
    // Whether the record's Reset restores the field (simple kinds), resets the
    // embedded record, or clears the list.
    bool reset = true;
    MetaMember member;

    int32_t intDefault = 0;
    float floatDefault = 0;
    bool boolDefault = false;
    const char* stringDefault = nullptr;
    Game::IntPoint pointDefault;
    FloatPoint floatPointDefault;
    const char16_t* const* enumTexts = nullptr;
    int32_t enumCount = 0;
    MetadataBase& (*record)(MetadataBase& owner, MetaMember member) = nullptr;
    const MetaSchema* (*recordSchema)() = nullptr;
    const MetaListOps* list = nullptr;

private:
    MetaField(const char16_t* n, MetaKind k, MetaMember m) : name(n), kind(k), member(m) {}

    template <class T, class C> static MetaMember Erase(T C::*m)
    {
        static_assert(std::derived_from<C, MetadataBase>);
        return reinterpret_cast<MetaMember>(static_cast<T MetadataBase::*>(m));
    }
    template <class R> static MetadataBase& RecordAt(MetadataBase& owner, MetaMember member)
    {
        return MetaAt<R>(owner, member);
    }
    template <class R> static const MetaSchema* SchemaOf() { return &R::Schema(); }
};

// Row modifiers: the record's Reset leaves this field as it is / restores it.
inline MetaField Kept(MetaField field)
{
    field.reset = false;
    return field;
}
inline MetaField Restored(MetaField field)
{
    field.reset = true;
    return field;
}

// A record class's table: what Read does first, then the fields in file order.
struct MetaSchema
{
    MetaSchema(MetaReadMode mode, std::initializer_list<MetaField> rows) : readMode(mode), fields(rows) {}

    // The first row whose name equals the text exactly, or null.
    const MetaField* Find(std::u16string_view text) const
    {
        for (const MetaField& f : fields)
            if (f.name.size() == text.size() && f.name == text)
                return &f;
        return nullptr;
    }

    MetaReadMode readMode;
    std::vector<MetaField> fields;
};

// The table-driven operations behind every record class.
void MetaConstructRecord(MetadataBase& record, const MetaSchema& schema);
void MetaResetRecord(MetadataBase& record, const MetaSchema& schema);
void MetaReadRecord(MetadataBase& record, const MetaSchema& schema, MetadataReader& reader);
// The read loop alone: fields until the record's end element.
void MetaReadFields(MetadataBase& record, const MetaSchema& schema, MetadataReader& reader);
// Every field in table order; the record's own element is its owner's.
void MetaWriteRecord(const MetadataBase& record, const MetaSchema& schema, XmlWriter& writer);
} // namespace MetadataNative
