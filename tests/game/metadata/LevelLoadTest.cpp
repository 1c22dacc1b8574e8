/*
 * Loads level files through LoadLevelMetadata into the global gMetadata.Level. It checks the
 * result with ExpectFullLevel or compares it with another record's written form. Save writes any
 * record under a Level root into the user folder with XmlWriter. Written saves a record and reads
 * it back with XmlBinReader into one flat text, so two records compare by that text. TearDown
 * returns the global level to a fresh state, since a load carries spawn mode, ambience and music
 * over from the level before.
 */
#include "LevelTestSupport.h"

#include "engine/data/XmlWriter.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/Mutations.h"
#include "game/metadata/Metadata.h"

#include <filesystem>
#include <fstream>

using namespace MetadataNative;
using namespace LevelTest;
using MetaTest::Str;

namespace
{
class LevelLoad : public EngineFolderTest
{
protected:
    void TearDown() override
    {
        // The global level keeps what the reset leaves alone; later tests expect a fresh one.
        gMetadata.Level.Reset();
        gMetadata.Level.StoneFallSettings.SpawnMode = 0;
        gMetadata.Level.LevelSoundSettings.Ambient = 0;
        gMetadata.Level.LevelSoundSettings.Music = 0;
        EngineFolderTest::TearDown();
    }

    // Writes the record's fields inside one root element into the user folder.
    static void Save(const MetadataBase& record, const char* name)
    {
        // The root is named Level, as in the documents Doc builds, so a saved file can be loaded
        // as a level file.
        XmlWriter writer{PoolString(name)};
        writer.BeginElement(PoolString("Level"));
        record.Write(writer);
        writer.EndElement();
        writer.Save();
    }

    // The record as its writer puts it, one "<name attr=value" per element and
    // ">" per end: equal texts mean equal records.
    static std::string Written(const MetadataBase& record)
    {
        // Each call rewrites dump.bin and reads it whole before returning, so the two Written
        // calls in one comparison never see each other's file.
        Save(record, "dump.bin");
        XmlBinReader reader;
        reader.Open(PoolString("dump.bin"), true);
        std::string out;
        while (reader.Read())
        {
            // End nodes add only ">" and skip the name step. Every other node adds its name and
            // then each attribute as name=value, in the reader's order.
            if (reader.nodeType == XmlBinReader::NodeEnd)
            {
                out += ">";
                continue;
            }
            out.append("<").append(Str(reader.GetElementName()));
            for (int32_t i = 0; i < reader.attributeCount; ++i)
                out.append(" ").append(Str(reader.GetAttribute(i).GetName()) + "=" +
                                       Str(reader.GetAttribute(i).AsString().ToNarrow()));
        }
        return out;
    }
};

TEST_F(LevelLoad, EachLoadResetsAllButSpawnModeAmbienceAndMusic)
{
    Put("data/settings/levels/level_metadata_01.bin", Doc(FullLevelBody()));
    Put("data/settings/levels/level_metadata_02.bin", Doc(Simple("ChristmasDecorations", "true")));

    LoadLevelMetadata(1);
    ExpectFullLevel(gMetadata.Level);

    // Level 2 sets only ChristmasDecorations. After its load the level equals a fresh one plus
    // that flag plus the three values level 1 set (All, Cave, NewYear), which the reset keeps.
    Level expected;
    expected.StoneFallSettings.SpawnMode = int32_t(StoneFallMode::All);
    expected.LevelSoundSettings.Ambient = int32_t(Ambience::Cave);
    expected.LevelSoundSettings.Music = int32_t(LevelMusic::NewYear);
    expected.ChristmasDecorations = true;
    LoadLevelMetadata(2);
    EXPECT_EQ(Written(gMetadata.Level), Written(expected));

    // A level without a file of its own is the reset alone.
    expected.ChristmasDecorations = false;
    // No level_metadata_03.bin was put, so this load finds no file and still marks the level
    // loaded.
    LoadLevelMetadata(3);
    EXPECT_EQ(Written(gMetadata.Level), Written(expected));
    EXPECT_TRUE(gMetadata.Level.Loaded);
}

TEST_F(LevelLoad, AWriterMadeLevelFileReadsBackEveryField)
{
    Level source;
    MetaTest::ReadDocument(source, Doc(FullLevelBody()));
    Save(source, "level.bin");
    // LoadLevelMetadata(5) reads this name, just as 1 and 2 read the _01 and _02 files put above.
    // The binary Save wrote to the user folder is copied here.
    const std::filesystem::path target = program + "data/settings/levels/level_metadata_05.bin";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::string(appGetUserFolder()) + "/level.bin", target);

    LoadLevelMetadata(5);
    ExpectFullLevel(gMetadata.Level);
    // The written forms must match too, which covers every field the writer puts out, not only
    // those ExpectFullLevel checks.
    EXPECT_EQ(Written(gMetadata.Level), Written(source));
}
// A damaged level file, binary or text, reads what it can and never outside its buffer; the
// intact file then reads back whole.
TEST_F(LevelLoad, DamagedLevelFilesReadWhatTheyCan)
{
    Level source;
    MetaTest::ReadDocument(source, Doc(FullLevelBody()));
    Save(source, "level.bin");
    std::ifstream in(std::string(appGetUserFolder()) + "/level.bin", std::ios::binary);
    const std::string binary((std::istreambuf_iterator<char>(in)), {});
    const std::string text = Doc(FullLevelBody());
    for (const std::string* good : {&binary, &text})
        testkit::ForEachDamaged(*good, 17, 100,
                                [&](const std::string& bytes, const std::string& what)
                                {
                                    Put("data/settings/levels/level_metadata_05.bin", bytes);
                                    LoadLevelMetadata(5);
                                    EXPECT_TRUE(gMetadata.Level.Loaded) << what;
                                },
                                128);
    // After all the damaged loads, each intact form must still load the full level, so no damaged
    // run spoils a later load.
    for (const std::string* good : {&binary, &text})
    {
        Put("data/settings/levels/level_metadata_05.bin", *good);
        LoadLevelMetadata(5);
        ExpectFullLevel(gMetadata.Level);
    }
}

TEST_F(LevelLoad, ATutorialTipCopyCarriesEveryValue)
{
    Level level;
    MetaTest::ReadDocument(level, Doc(FullLevelBody()));
    const TutorialTip& tip = *level.Tutorial.ItemAt(0);
    // The copy keeps every written value but not the parent link, which is null on the copy while
    // the original points at the Tutorial list.
    const TutorialTip copy(tip);
    EXPECT_EQ(Written(copy), Written(tip));
    EXPECT_EQ(copy.parent, nullptr);
    EXPECT_EQ(Str(copy.Text), "tip_a");
}
} // namespace
