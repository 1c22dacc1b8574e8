/*
 * Shared helpers for the metadata tests. ReadDocument runs a document string through a
 * MetadataReader into a record, starting at the first element, as the loaders do. Str turns a
 * PoolString into std::string for comparisons. Item and Probe are small schema-driven records:
 * Item resets before each read, and Probe has one field of every kind. MetadataTest resets the
 * memory manager around each test.
 */
#pragma once

#include "core/MemoryManager.h"
#include "engine/data/FileStream.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/MetadataReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace MetaTest
{
// Reads one document into a record the way the loaders do: from the first
// element on.
inline void ReadDocument(MetadataNative::MetadataBase& record, const std::string& document)
{
    FileStream stream;
    stream.FromMemory(document.data(), int32_t(document.size()));
    MetadataNative::MetadataReader reader;
    reader.OpenStream(stream);
    // Skips the declaration, comments and other nodes until the first element start, so
    // record.Read begins on the root element. If the document has no element, the loop ends when
    // Read returns false.
    while (reader.Read() && reader.nodeType != XmlBinReader::NodeStart)
    {
    }
    record.Read(reader);
}

inline std::string Str(const PoolString& s)
{
    // Copies exactly Length bytes instead of stopping at a zero byte.
    return std::string(s.CStr(), size_t(s.Length()));
}

// Enum texts for Mode rows: a matching text reads as its index in this array, so "Second" gives 1
// and unknown text gives 0.
inline const char16_t* const kModes[] = {u"First", u"Second", u"Third"};

class Item : public MetadataNative::MetaRecord<Item>
{
public:
    Item() { Construct(); }
    static const MetadataNative::MetaSchema& Schema()
    {
        // ResetFirst brings Count back to 4 before each read, which is why list items whose
        // content is not read show 4.
        static const MetadataNative::MetaSchema schema{MetadataNative::MetaReadMode::ResetFirst,
                                                       {{u"Count", &Item::Count, 4}}};
        return schema;
    }
    int32_t Count;
};

// One field of every kind, with defaults that differ from the kinds' own so
// that a value left alone shows. Reads without resetting.
class Probe : public MetadataNative::MetaRecord<Probe>
{
public:
    Probe() { Construct(); }
    static const MetadataNative::MetaSchema& Schema()
    {
        // Plain mode reads without a reset first, so a field the document does not name keeps its
        // default. Every default differs from its kind's own, so Text shows which field changed.
        static const MetadataNative::MetaSchema schema{MetadataNative::MetaReadMode::Plain,
                                                       {
                                                           {u"Count", &Probe::Count, 7},
                                                           {u"Speed", &Probe::Speed, 2.5f},
                                                           {u"On", &Probe::On},
                                                           {u"Off", &Probe::Off, true},
                                                           {u"Title", &Probe::Title, "none"},
                                                           {u"Where", &Probe::Where, Game::IntPoint{1, 2}},
                                                           {u"Span", &Probe::Span, FloatPoint(0.5f, 0.25f)},
                                                           {u"Mode", &Probe::Mode, kModes, 2},
                                                           {u"Inner", &Probe::Inner},
                                                           {u"Items", &Probe::Items},
                                                           {u"Points", &Probe::Points},
                                                       }};
        return schema;
    }

    // The simple fields as one line, for comparisons.
    std::string Text() const
    {
        std::ostringstream out;
        out << Count << " " << Speed << " " << On << " " << Off << " " << Str(Title) << " " << Where.x << ";"
            << Where.y << " " << Span.x << ";" << Span.y << " " << Mode;
        return out.str();
    }

    int32_t Count;
    float Speed;
    bool On;
    bool Off;
    PoolString Title;
    Game::IntPoint Where;
    FloatPoint Span;
    int32_t Mode;
    Item Inner;
    MetadataNative::MetaList<Item> Items;
    MetadataNative::IntPointList Points;
};

class MetadataTest : public ::testing::Test
{
protected:
    // Resetting on both sides keeps slot numbers and live counts from carrying over from one test
    // to the next.
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};
} // namespace MetaTest
