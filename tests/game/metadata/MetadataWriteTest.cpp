/*
 * Writes metadata records to a binary XML file and checks what comes out: a full round trip
 * through Save and Load, the exact element and attribute form the writer produces, and the int
 * that Write throws for a code with no text. Save, Load and Dump all use the one file name
 * meta.bin, so a test must Save before it Loads or Dumps.
 */
#include <gtest/gtest.h>

#include "MetadataTestSupport.h"
#include "engine/data/XmlWriter.h"
#include "testkit/EngineFolderFixture.h"
#include "game/metadata/Presentation.h"

using namespace MetadataNative;
using MetaTest::Item;
using MetaTest::Probe;
using MetaTest::Str;

namespace
{
class MetadataWrite : public EngineFolderTest
{
protected:
    // Saves the record's fields inside one root element in the user folder.
    static void Save(const MetadataBase& record)
    {
        XmlWriter writer(PoolString("meta.bin"));
        writer.BeginElement(PoolString("Root"));
        record.Write(writer);
        writer.EndElement();
        writer.Save();
    }

    // Reads the records back from the file Save wrote. The empty loop skips nodes up to the first
    // element start, which is the root, so that record.Read begins inside it with the saved
    // fields.
    static void Load(MetadataBase& record)
    {
        MetadataReader reader;
        reader.Open(PoolString("meta.bin"), true);
        while (reader.Read() && reader.nodeType != XmlBinReader::NodeStart)
        {
        }
        record.Read(reader);
    }

    // The saved file as "<name attr=value ...>" and ">" for each end.
    static std::string Dump()
    {
        XmlBinReader reader;
        reader.Open(PoolString("meta.bin"), true);
        std::string out;
        while (reader.Read())
        {
            if (reader.nodeType == XmlBinReader::NodeEnd)
            {
                out += ">";
                continue;
            }
            out.append("<").append(Str(reader.GetElementName()));
            for (int32_t i = 0; i < reader.attributeCount; ++i)
            {
                const XmlBinAttribute& a = reader.GetAttribute(i);
                // Every attribute must be stored as text, so numbers, points and named codes are
                // saved in printed form, e.g. Count 100 as "100".
                EXPECT_EQ(a.type, XmlBinAttribute::TypeText);
                out.append(" ").append(Str(a.GetName()) + "=" + Str(a.AsString().ToNarrow()));
            }
        }
        return out;
    }
};

TEST_F(MetadataWrite, EveryKindRoundTrips)
{
    Probe source;
    // -2147483647 - 1 gives the int32 minimum without writing 2147483648, which does not fit in
    // int32_t; with -0.1f it checks that an extreme int and an inexact float survive as text.
    source.Count = -2147483647 - 1;
    source.Speed = -0.1f;
    source.On = true;
    source.Off = false;
    // The title mixes a byte above 0x7F, the "; " that separates point parts, and double quotes,
    // and all of them must come back unchanged.
    source.Title = PoolString("H\xC8ll; \"x\"");
    source.Where = {-3, 40};
    source.Span = FloatPoint(1e-3f, 12345.5f);
    source.Mode = 1;
    source.Inner.Count = 11;
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* item = new Item();
        item->Count = 100 + i;
        source.Items.Append(item);
        source.Points.Append(new MetaSimpleListItem<Game::IntPoint>{{i, -i}});
    }
    Save(source);

    Probe copy;
    Load(copy);
    EXPECT_EQ(copy.Text(), source.Text());
    // The nested record and both lists are checked one by one, so the loop also proves that items
    // keep their order: item i holds Count 100 + i and point (i, -i).
    EXPECT_EQ(copy.Inner.Count, 11);
    ASSERT_EQ(copy.Items.Count(), 3);
    ASSERT_EQ(copy.Points.Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(copy.Items.ItemAt(i)->Count, 100 + i);
        EXPECT_EQ(copy.Points.ItemAt(i)->value.x, i);
        EXPECT_EQ(copy.Points.ItemAt(i)->value.y, -i);
    }
}

TEST_F(MetadataWrite, OutputForm)
{
    // Only Speed, Count and one item in each list are set. Every other value is Probe's default as
    // written out, e.g. Mode as the text Third and Where as "1; 2".
    Probe p;
    p.Speed = 0.1f;
    p.Count = 100;
    p.Items.Append(new Item());
    p.Points.Append(new MetaSimpleListItem<Game::IntPoint>{{3, -4}});
    Save(p);
    // Names come out lowercase and each element end shows as ">". A record field nests its own
    // fields inside a field element, and simple list items carry no name.
    EXPECT_EQ(Dump(), "<root"
                      "<simplefield name=Count value=100>"
                      "<simplefield name=Speed value=0.1>"
                      "<simplefield name=On value=false>"
                      "<simplefield name=Off value=true>"
                      "<simplefield name=Title value=none>"
                      "<simplefield name=Where value=1; 2>"
                      "<simplefield name=Span value=0.5; 0.25>"
                      "<simplefield name=Mode value=Third>"
                      "<field name=Inner<simplefield name=Count value=4>>"
                      "<list name=Items<field<simplefield name=Count value=4>>>"
                      "<simplelist name=Points<simplefield value=3; -4>>"
                      ">");
}

TEST_F(MetadataWrite, EmptyListsStillCarryTheirNameAndCodesOutsideTheTableThrow)
{
    // A default Clip still writes its nested Animation with an empty Path, and it writes an
    // element for the KeyFrames list even though that list is empty.
    Clip clip;
    Save(clip);
    EXPECT_EQ(Dump(),
              "<root<field name=Animation<simplefield name=Path value=><simplefield name=Delay value=0>"
              "<simplefield name=Offset value=0; 0>><list name=KeyFrames>>");
    Probe p;
    // -1 and 3 have no text in Mode's table, so Write throws an int for each of them. The x.bin
    // writer is never saved.
    for (int32_t code : {-1, 3})
    {
        p.Mode = code;
        XmlWriter writer(PoolString("x.bin"));
        writer.BeginElement(PoolString("Root"));
        EXPECT_THROW(p.Write(writer), int) << code;
    }
}
} // namespace
