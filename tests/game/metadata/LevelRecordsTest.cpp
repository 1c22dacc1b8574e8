/*
 * Checks how a Level reads its record fields from text documents. Names must match exactly, and
 * enumeration texts go through each field's own table. Arrows and bonus settings restore their
 * defaults before reading, and a list keeps only its last occurrence. Each test builds a document
 * with the LevelTest helpers, reads it into a fresh record through ReadDocument and checks the
 * fields.
 */
#include "LevelTestSupport.h"

using namespace MetadataNative;
using namespace LevelTest;
using MetaTest::ReadDocument;
using MetaTest::Str;

namespace
{
using LevelRecords = MetaTest::MetadataTest;

TEST_F(LevelRecords, AFullLevelFileSetsEveryField)
{
    Level level;
    ReadDocument(level, Doc(FullLevelBody()));
    ExpectFullLevel(level);
    // List items, nested records and the fishing setting's Fish part each point back to the object
    // that holds them.
    EXPECT_EQ(level.Level_Arrow_Manager.Arrows.ItemAt(0)->parent, &level.Level_Arrow_Manager.Arrows);
    EXPECT_EQ(level.Weather.FogControlers.ItemAt(0)->Template.parent, level.Weather.FogControlers.ItemAt(0));
    EXPECT_EQ(level.Level_Bonus_Settings.Level_Bonus_Fishing.Level_Bonus_Fishing2.Fish.parent,
              &level.Level_Bonus_Settings.Level_Bonus_Fishing.Level_Bonus_Fishing2);
}

TEST_F(LevelRecords, NamesAreMatchedExactlyAndNumberedOnesStopAtThree)
{
    Level level;
    ReadDocument(
        level, Doc(LevelTest::Field("Earthquake", Simple("Time", "5") + Simple("d_time", "2")) +
                   LevelTest::Field("StoneFallSettings", Simple("time", "5") + Simple("Time", "3")) +
                   LevelTest::Field(
                       "Level_Bonus_Settings",
                       LevelTest::Field("Queue_Humans", Simple("Limmit", "1") + Simple("Limit", "2") +
                                                            Simple("CountHumans", "4")) +
                           LevelTest::Field("Level_Bonus_Treasure", Range("Level_Bonus_Limmit3", 7, 8) +
                                                                        Range("Level_Bonus_Limmit4", 9, 9)) +
                           LevelTest::Field("Level_Bonus_Fishing",
                                            FishingSetting("Level_Bonus_Fishing4", 90) +
                                                FishingSetting("Level_Bonus_Fishing3", 60)))));
    // "Time" differs in case from the field name "time", so time stays 0 while d_time takes 2.
    EXPECT_EQ(level.Earthquake.time, 0.0f);
    EXPECT_EQ(level.Earthquake.d_time, 2.0f);
    // Here the field is "Time", so the lowercase "time" with 5 is skipped and 3 is read.
    EXPECT_EQ(level.StoneFallSettings.Time, 3.0f);
    const Level_Bonus_Settings& bonus = level.Level_Bonus_Settings;
    // Neither "Limmit" nor "Limit" is the field name "limmit", so limmit stays 0 while CountHumans
    // takes 4.
    EXPECT_EQ(bonus.Queue_Humans.limmit, 0);
    EXPECT_EQ(bonus.Queue_Humans.CountHumans, 4);
    const Level_Bonus_Treasure& treasure = bonus.Level_Bonus_Treasure;
    // Only ranges 1 to 3 exist. Limmit4's 9..9 lands nowhere, and ranges 1 and 2, not named here,
    // stay 0.
    EXPECT_EQ(treasure.Level_Bonus_Limmit1.Max + treasure.Level_Bonus_Limmit2.Max, 0);
    EXPECT_EQ(treasure.Level_Bonus_Limmit3.Min, 7);
    EXPECT_EQ(treasure.Level_Bonus_Limmit3.Max, 8);
    const Level_Bonus_Fishing& fishing = bonus.Level_Bonus_Fishing;
    EXPECT_EQ(fishing.Level_Bonus_Fishing1.Fish.Max + fishing.Level_Bonus_Fishing2.Fish.Max, 0);
    // 66 is base 60 plus 6, the Fish Max that FishingSetting writes. The fourth setting is
    // dropped, and the first two stay 0.
    EXPECT_EQ(fishing.Level_Bonus_Fishing3.Fish.Max, 66);
}

TEST_F(LevelRecords, EnumerationTextsAreReadByTheirOwnTables)
{
    struct Case
    {
        std::string body;
        int32_t (*field)(const Level&);
        int32_t expected;
    };
    auto spawn = [](const Level& l) -> int32_t { return l.StoneFallSettings.SpawnMode; };
    auto ambient = [](const Level& l) -> int32_t { return l.LevelSoundSettings.Ambient; };
    auto music = [](const Level& l) -> int32_t { return l.LevelSoundSettings.Music; };
    auto weather = [](const Level& l) -> int32_t { return l.Weather.WeatherEffectManager.ItemAt(0)->Type; };
    auto tipType = [](const Level& l) -> int32_t { return l.Tutorial.ItemAt(0)->Type; };
    auto tipTrigger = [](const Level& l) -> int32_t { return l.Tutorial.ItemAt(0)->Trigger; };
    auto windowTrigger = [](const Level& l) -> int32_t { return l.InfoWindow.ItemAt(0)->Trigger; };
    auto stone = [](const char* t) { return LevelTest::Field("StoneFallSettings", Simple("SpawnMode", t)); };
    auto sound = [](const char* n, const char* t)
    { return LevelTest::Field("LevelSoundSettings", Simple(n, t)); };
    auto effect = [](const char* t)
    { return LevelTest::Field("Weather", List("WeatherEffectManager", {Simple("Type", t)})); };
    auto tip = [](const char* n, const char* t) { return List("Tutorial", {Simple(n, t)}); };
    auto bonus = [](const Level& l) -> int32_t { return l.Bonuses.ItemAt(0)->Bonus; };
    auto entry = [](const char* t) { return List("Bonuses", {Simple("Bonus", t)}); };
    auto window = [](const char* t) { return List("InfoWindow", {Simple("Trigger", t)}); };
    // The same text maps differently per table: Timer is 0 as a tip trigger and 1 as a window
    // trigger, FoodG is 1 and 2, and WorkerFree is 26 and 0. Lowercase texts ("all", "forest",
    // "snow"), Music9 where Music8 gives 8, and Freeze beside FreezeTime all give 0.
    const Case cases[] = {
        {stone("StoneFallAndEarthquake"), spawn, 1},
        {stone("SnowOnly"), spawn, 2},
        {stone("all"), spawn, 0},
        {sound("Ambient", "Forest"), ambient, 1},
        {sound("Ambient", "BurneForest"), ambient, 3},
        {sound("Ambient", "Cave"), ambient, 11},
        {sound("Ambient", "forest"), ambient, 0},
        {sound("Music", "Music1"), music, 1},
        {sound("Music", "Music8"), music, 8},
        {sound("Music", "NewYear"), music, 9},
        {sound("Music", "Music9"), music, 0},
        {effect("Snow"), weather, 1},
        {effect("snow"), weather, 0},
        {tip("Type", "Demolition"), tipType, 8},
        {tip("Type", "Hint"), tipType, 0},
        {tip("Trigger", "FoodG"), tipTrigger, 1},
        {tip("Trigger", "WorkerFree"), tipTrigger, 26},
        {tip("Trigger", "Timer"), tipTrigger, 0},
        {entry("WorkSpeed"), bonus, 2},
        {entry("FreezeTime"), bonus, 6},
        {entry("Freeze"), bonus, 0},
        {window("Timer"), windowTrigger, 1},
        {window("FoodG"), windowTrigger, 2},
        {window("WorkerFree"), windowTrigger, 0},
    };
    for (const Case& c : cases)
    {
        // A fresh Level per case, so a value left by one case cannot pass for the next case's
        // result.
        Level level;
        ReadDocument(level, Doc(c.body));
        EXPECT_EQ(c.field(level), c.expected) << c.body;
    }
}

TEST_F(LevelRecords, ArrowsRestoreTheirFieldsAndTheListKeepsOnlyItsLastReading)
{
    // The arrow gets non-default values first, so the reading below has to clear them.
    Arrow arrow;
    arrow.start = FloatPoint(1, 1);
    arrow.T_Live = 3;
    arrow.count_arrow = 4;
    ReadDocument(arrow, Doc(Simple("S_t_max", "2")));
    // start, T_Live and count_arrow go back to 0 though the document names only S_t_max, because
    // reading an Arrow restores its defaults first.
    EXPECT_EQ(arrow.start.x + arrow.start.y + arrow.T_Live, 0.0f);
    EXPECT_EQ(arrow.count_arrow, 0);
    EXPECT_EQ(arrow.S_t_max, 2.0f);

    Level level;
    const std::string arrows = List(
        "Arrows", {Simple("_count_arrow", "1"), Simple("_count_arrow", "2"), Simple("_count_arrow", "3")});
    ReadDocument(level, Doc(LevelTest::Field("Level_Arrow_Manager",
                                             arrows + List("Arrows", {Simple("_count_arrow", "9")}))));
    // Two Arrows lists of 3 and 1 items give 1 item, not 4. Its count_arrow is 9, read from the
    // "_count_arrow" name.
    ASSERT_EQ(level.Level_Arrow_Manager.Arrows.Count(), 1);
    EXPECT_EQ(level.Level_Arrow_Manager.Arrows.ItemAt(0)->count_arrow, 9);
    // The manager empties its list before reading, even when the file gives none.
    ReadDocument(level.Level_Arrow_Manager, Doc(""));
    EXPECT_EQ(level.Level_Arrow_Manager.Arrows.Count(), 0);
}

TEST_F(LevelRecords, BonusSettingsResetOnTheirOwnReading)
{
    Level level;
    ReadDocument(level, Doc(FullBonusSettings() +
                            LevelTest::Field("Level_Bonus_Settings", Simple("DiamonFactor2", "5"))));
    // The second Level_Bonus_Settings element names only DiamonFactor2, yet every value from the
    // first is back to 0. Reading bonus settings again restores their defaults.
    const Level_Bonus_Settings& bonus = level.Level_Bonus_Settings;
    EXPECT_FALSE(bonus.Level_Bonus);
    // These references name members of level, not list items, so they stay valid through the
    // second ReadDocument below.
    EXPECT_EQ(bonus.DiamonFactor1, 0);
    EXPECT_EQ(bonus.DiamonFactor2, 5);
    EXPECT_EQ(bonus.DiamonFactor3, 0);
    EXPECT_EQ(bonus.Queue_Humans.CountHumans + bonus.Queue_Humans.limmit + bonus.Queue_Humans.Speed, 0);
    const Level_Bonus_Treasure& t = bonus.Level_Bonus_Treasure;
    EXPECT_EQ(t.Level_Bonus_Limmit1.Min + t.Level_Bonus_Limmit2.Max + t.Level_Bonus_Limmit3.Max, 0);
    const Level_Bonus_Fishing& f = bonus.Level_Bonus_Fishing;
    EXPECT_EQ(f.Level_Bonus_Fishing1.Diffuse.Min + f.Level_Bonus_Fishing2.Delay.Max +
                  f.Level_Bonus_Fishing3.Fish.Med,
              0);
    EXPECT_EQ(f.Fishing_Setting_Rings.CountRings3, 0);

    // Within one reading, the fishing bonus resets when it is read again; the
    // treasure ranges are only overwritten.
    ReadDocument(
        level,
        Doc(LevelTest::Field(
            "Level_Bonus_Settings",
            FullBonusSettingsBody() +
                LevelTest::Field("Level_Bonus_Treasure", Range("Level_Bonus_Limmit2", 1, 2)) +
                LevelTest::Field("Level_Bonus_Fishing",
                                 LevelTest::Field("Fishing_Setting_Rings", Simple("CountRings1", "1"))))));
    // 32 is left from the full body's Limmit1 range 31..32, because the second treasure element
    // names only Limmit2.
    EXPECT_EQ(t.Level_Bonus_Limmit1.Max, 32);
    EXPECT_EQ(t.Level_Bonus_Limmit2.Max, 2);
    // The second fishing element names only the rings, and the Diffuse and Fish values from the
    // full body are back to 0.
    EXPECT_EQ(f.Level_Bonus_Fishing1.Diffuse.Min + f.Level_Bonus_Fishing3.Fish.Max, 0);
    EXPECT_EQ(f.Fishing_Setting_Rings.CountRings1, 1);
    EXPECT_EQ(f.Fishing_Setting_Rings.CountRings2, 0);
    EXPECT_EQ(bonus.DiamonFactor3, 13);
}
} // namespace
