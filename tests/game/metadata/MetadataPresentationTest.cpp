/*
 * Reads presentation records from small documents and checks what a second read keeps. The
 * documents cover embedded records, nested lists and point lists. A second read resets numbers,
 * colours and lists to their defaults before reading, but an animation's Path text survives. The
 * documents are built with the shared Simple and Field helpers and read with ReadDocument.
 */
#include "LevelTestSupport.h"
#include "MetadataTestSupport.h"

#include "game/metadata/Presentation.h"

using namespace MetadataNative;
using MetaTest::ReadDocument;
using MetaTest::Str;

namespace
{
using LevelTest::Field;
using LevelTest::Simple;

using MetadataPresentation = MetaTest::MetadataTest;

TEST_F(MetadataPresentation, BuildingFieldsReadTheirNamesAsWritten)
{
    BuildingFields b;
    // The record's field is spelled DecorationsOffest, and this document uses that same spelling,
    // so the value lands. The light list's first point "3; 4" shows that spaces after the
    // separator are accepted.
    ReadDocument(b, "<BuildingFields>" + Simple("DecorationsOffest", "1;2") + Simple("SnowOffset", "3;4") +
                        Field("Image", Simple("Path", "img") + Simple("Delay", "0.5")) +
                        Field("DecorLight", Simple("Offset", "5;6") + "<SimpleList Name=\"LightList\">" +
                                                Simple("", "3; 4") + Simple("", "5;6") + "</SimpleList>") +
                        "<List Name=\"LightSources\"><Field>" + Field("Light", Simple("Path", "lamp")) +
                        "</Field><Field>" +
                        Field("Color", Simple("R", "10") + Simple("G", "20") + Simple("B", "30")) +
                        "</Field></List></BuildingFields>");
    EXPECT_EQ(b.DecorationsOffest.x, 1);
    EXPECT_EQ(b.DecorationsOffest.y, 2);
    EXPECT_EQ(b.SnowOffset.y, 4);
    EXPECT_EQ(Str(b.Image.Path), "img");
    EXPECT_EQ(b.Image.Delay, 0.5f);
    EXPECT_EQ(b.DecorLight.Offset.x, 5);
    ASSERT_EQ(b.DecorLight.LightList.Count(), 2);
    // LightList items wrap their point in a value member, unlike LightSources, whose items are
    // whole records.
    EXPECT_EQ(b.DecorLight.LightList.ItemAt(0)->value.x, 3);
    EXPECT_EQ(b.DecorLight.LightList.ItemAt(0)->value.y, 4);
    EXPECT_EQ(b.DecorLight.LightList.ItemAt(1)->value.x, 5);
    EXPECT_EQ(b.DecorLight.LightList.ItemAt(1)->value.y, 6);
    ASSERT_EQ(b.LightSources.Count(), 2);
    const LightSource& first = *b.LightSources.ItemAt(0);
    EXPECT_EQ(Str(first.Light.Path), "lamp");
    EXPECT_EQ(first.Color.R + first.Color.G + first.Color.B, 0); // no colour given
    EXPECT_EQ(b.LightSources.ItemAt(1)->Color.G, 20);
    // An embedded record points its parent at the record that holds it, here the list item rather
    // than the list.
    EXPECT_EQ(first.Light.parent, &first);

    // The usual spelling is no field of the record; everything else resets.
    ReadDocument(b, "<BuildingFields>" + Simple("DecorationsOffset", "7;8") + "</BuildingFields>");
    // Offsets, Delay and both lists return to their defaults because the misspelled name matched
    // nothing, and the record resets before reading.
    EXPECT_EQ(b.DecorationsOffest.x, 0);
    EXPECT_EQ(b.DecorationsOffest.y, 0);
    EXPECT_EQ(b.Image.Delay, 0.0f);
    // Path keeps "img" through the reset while Delay goes back to 0.
    EXPECT_EQ(Str(b.Image.Path), "img");
    EXPECT_EQ(b.DecorLight.LightList.Count(), 0);
    EXPECT_EQ(b.LightSources.Count(), 0);
}

TEST_F(MetadataPresentation, ReadingAClipAgainResetsAllButThePath)
{
    Clip clip;
    // The second KeyFrames child is an empty Field element, yet it still becomes an item, which is
    // why two items are expected. The first item nests its own Effects list inside the key frame.
    ReadDocument(clip, "<Clip>" +
                           Field("Animation",
                                 Simple("Path", "work") + Simple("Delay", "2") + Simple("Offset", "3;4")) +
                           "<List Name=\"KeyFrames\"><Field>" + Field("Sound", Simple("Path", "hit")) +
                           "<List Name=\"Effects\"><Field>" + Simple("Path", "dust") +
                           Simple("Position", "1;1") + "</Field></List></Field><Field/></List></Clip>");
    ASSERT_EQ(clip.KeyFrames.Count(), 2);
    const KeyFrame& key = *clip.KeyFrames.ItemAt(0);
    EXPECT_EQ(Str(key.Sound.Path), "hit");
    ASSERT_EQ(key.Effects.Count(), 1);
    EXPECT_EQ(Str(key.Effects.ItemAt(0)->Path), "dust");
    EXPECT_EQ(key.Effects.ItemAt(0)->Position.y, 1);
    EXPECT_EQ(clip.Animation.Delay, 2.0f);

    // An empty Clip element names no fields, so every change seen below comes from the reset done
    // before reading.
    ReadDocument(clip, "<Clip/>");
    EXPECT_EQ(clip.KeyFrames.Count(), 0);
    EXPECT_EQ(clip.Animation.Delay, 0.0f);
    EXPECT_EQ(clip.Animation.Offset.x, 0);
    EXPECT_EQ(clip.Animation.Offset.y, 0);
    EXPECT_EQ(Str(clip.Animation.Path), "work");
}

TEST_F(MetadataPresentation, ColourAndViewReset)
{
    LightSource light;
    light.Color.R = 9;
    View3D view;
    view.Perspective = 3;
    // Color.R was set to 9 beforehand; reading an empty element brings it back to 0, so
    // LightSource resets before reading.
    ReadDocument(light, "<LightSource/>");
    // "0,5" uses a comma as the decimal mark and reads as 0.5. Perspective was set to 3 but is not
    // in the document, so it ends at the reset value 0.
    ReadDocument(view, "<View3D>" + Simple("Rotation", "0,5;1") + "</View3D>");
    EXPECT_EQ(light.Color.R, 0);
    EXPECT_EQ(view.Perspective, 0.0f);
    EXPECT_EQ(view.Rotation.x, 0.5f);
    EXPECT_EQ(view.Rotation.y, 1.0f);
}
} // namespace
