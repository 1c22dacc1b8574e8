/*
 * Holds ExpectFullLevel, the check that a Level carries every value FullLevelBody sets, with small
 * helpers for ranges, fishing settings, points, bonus lists and animal sounds. Each list is
 * checked only when its count is the one the body gives. Otherwise a single failure reports the
 * count, so a short list fails once instead of reaching for items that are not there. Tests use it
 * after reading the text document, after loading a level file and after reading back a written
 * file.
 */
#include "LevelTestSupport.h"

using namespace MetadataNative;
using MetaTest::Str;

namespace LevelTest
{
namespace
{
void ExpectRange(const Level_Bonus_Limmit& range, int min, int max)
{
    EXPECT_EQ(range.Min, min);
    EXPECT_EQ(range.Max, max);
}

void ExpectFishing(const Bonus_Fishing_Setting& s, int base)
{
    // Mirrors FishingSetting in the header: base 40 expects Diffuse 40..41, Delay 42..43 and Fish
    // 44, 45, 46.
    ExpectRange(s.Diffuse, base, base + 1);
    ExpectRange(s.Delay, base + 2, base + 3);
    EXPECT_EQ(s.Fish.Min, base + 4);
    EXPECT_EQ(s.Fish.Med, base + 5);
    EXPECT_EQ(s.Fish.Max, base + 6);
}

void ExpectPoint(const FloatPoint& p, float x, float y)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

// A bonus list as "kind@offset" per entry.
std::string Bonuses(const MetaList<LevelBonus>& list)
{
    // Items are joined by single spaces, and an empty list gives "". For example, the BonusesRelax
    // entry FreezeTime at offset 5 reads as "6@5".
    std::string out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.append(i ? " " : "")
            .append(std::to_string(list.ItemAt(i)->Bonus) + "@" + std::to_string(list.ItemAt(i)->TimeOffset));
    return out;
}

void ExpectAnimal(const AnimalSound& s, float period, float chance)
{
    // AnimalCall always writes Enabled as true, so only period and chance vary between the three
    // sounds.
    EXPECT_TRUE(s.Enabled);
    EXPECT_EQ(s.Period, period);
    EXPECT_EQ(s.Chance, chance);
}
} // namespace

void ExpectFullLevel(const Level& level)
{
    EXPECT_EQ(level.Earthquake.time, 1.5f);
    EXPECT_EQ(level.Earthquake.d_time, 2.5f);

    ExpectPoint(level.Skala23Setting.start, 1, 2);
    ExpectPoint(level.Skala23Setting.end, 3, 4);
    ExpectPoint(level.Skala23Setting.del, 5, 6);
    EXPECT_EQ(level.Skala23Setting.time, 7.5f);

    const MetaList<Arrow>& arrows = level.Level_Arrow_Manager.Arrows;
    // The body gives two arrows. Testing the count first keeps ItemAt below it, and the failure
    // message shows the count actually read.
    if (arrows.Count() == 2)
    {
        const Arrow& a = *arrows.ItemAt(0);
        ExpectPoint(a.start, 1, 2);
        EXPECT_EQ(a.R_start, 3);
        ExpectPoint(a.end, 4, 5);
        // These eight floats follow the file order from _R_end to alfa_s_t_max, which the body
        // sets to 6 through 13, so rest[i] must equal 6 + i.
        const float rest[] = {a.R_end,   a.time_max, a.time_min,     a.S_t_min,
                              a.S_t_max, a.T_Live,   a.alfa_s_t_min, a.alfa_s_t_max};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(rest[i], float(6 + i)) << "arrow float " << i;
        EXPECT_EQ(a.count_arrow, 14);
        // The second arrow sets only _count_arrow, so its R_start must stay 0 rather than take 3
        // from the first.
        EXPECT_EQ(arrows.ItemAt(1)->count_arrow, 2);
        EXPECT_EQ(arrows.ItemAt(1)->R_start, 0);
    }
    else
        ADD_FAILURE() << "arrows: " << arrows.Count();

    const Level_Bonus_Settings& bonus = level.Level_Bonus_Settings;
    EXPECT_TRUE(bonus.Level_Bonus);
    EXPECT_EQ(bonus.DiamonFactor1, 11);
    EXPECT_EQ(bonus.DiamonFactor2, 12);
    EXPECT_EQ(bonus.DiamonFactor3, 13);
    EXPECT_EQ(bonus.Queue_Humans.CountHumans, 21);
    EXPECT_EQ(bonus.Queue_Humans.limmit, 22);
    EXPECT_EQ(bonus.Queue_Humans.Speed, 23);
    // The values 31..36 count up across the three ranges, so a range read into the wrong slot
    // shows as a mismatch.
    ExpectRange(bonus.Level_Bonus_Treasure.Level_Bonus_Limmit1, 31, 32);
    ExpectRange(bonus.Level_Bonus_Treasure.Level_Bonus_Limmit2, 33, 34);
    ExpectRange(bonus.Level_Bonus_Treasure.Level_Bonus_Limmit3, 35, 36);
    ExpectFishing(bonus.Level_Bonus_Fishing.Level_Bonus_Fishing1, 40);
    ExpectFishing(bonus.Level_Bonus_Fishing.Level_Bonus_Fishing2, 50);
    ExpectFishing(bonus.Level_Bonus_Fishing.Level_Bonus_Fishing3, 60);
    EXPECT_EQ(bonus.Level_Bonus_Fishing.Fishing_Setting_Rings.CountRings1, 71);
    EXPECT_EQ(bonus.Level_Bonus_Fishing.Fishing_Setting_Rings.CountRings2, 72);
    EXPECT_EQ(bonus.Level_Bonus_Fishing.Fishing_Setting_Rings.CountRings3, 73);

    // Both the spline count and its point count are tested before Points.ItemAt(0) and ItemAt(1)
    // are used.
    if (level.LevelMap.Splines.Count() == 1 && level.LevelMap.Splines.ItemAt(0)->Points.Count() == 2)
    {
        const Spline& s = *level.LevelMap.Splines.ItemAt(0);
        EXPECT_EQ(Str(s.Name), "road");
        EXPECT_EQ(s.Layer, 2);
        EXPECT_TRUE(s.Directed);
        EXPECT_TRUE(s.Closed);
        EXPECT_EQ(s.Points.ItemAt(0)->value.x, 1);
        EXPECT_EQ(s.Points.ItemAt(0)->value.y, 2);
        EXPECT_EQ(s.Points.ItemAt(1)->value.x, 3);
        EXPECT_EQ(s.Points.ItemAt(1)->value.y, 4);
    }
    else
        ADD_FAILURE() << "splines: " << level.LevelMap.Splines.Count();

    if (level.Tutorial.Count() == 1)
    {
        const TutorialTip& t = *level.Tutorial.ItemAt(0);
        EXPECT_EQ(Str(t.Text), "tip_a");
        // The texts ShopItem and BuildingCanCollect must read to these enumerators, compared as
        // the int32_t the fields hold.
        EXPECT_EQ(t.Type, int32_t(TipType::ShopItem));
        EXPECT_EQ(t.ZoneID, 3);
        EXPECT_EQ(t.Delay, 1.5f);
        EXPECT_EQ(t.Trigger, int32_t(TutorialTrigger::BuildingCanCollect));
        EXPECT_EQ(t.TriggerValue, 7);
        EXPECT_TRUE(t.WaitObject && t.WaitClickable && t.IsImportant);
    }
    else
        ADD_FAILURE() << "tutorial tips: " << level.Tutorial.Count();

    if (level.InfoWindow.Count() == 1)
    {
        const InfoWindowTip& w = *level.InfoWindow.ItemAt(0);
        EXPECT_EQ(Str(w.Text), "info_a");
        EXPECT_EQ(w.Margin.x, 4);
        EXPECT_EQ(w.Margin.y, -5);
        EXPECT_EQ(Str(w.Images), "img");
        EXPECT_EQ(w.Delay, 2.5f);
        EXPECT_EQ(w.Trigger, int32_t(InfoWindowTrigger::BuildingCanUpgraded));
        EXPECT_EQ(w.Value, 9);
    }
    else
        ADD_FAILURE() << "information windows: " << level.InfoWindow.Count();

    EXPECT_EQ(level.BonusBarMaxTimeRelax, 100);
    EXPECT_EQ(level.BonusBarMaxTime, 200);
    EXPECT_EQ(level.BonusBarMaxTimeHardcore, 300);
    EXPECT_EQ(Bonuses(level.BonusesRelax), "6@5");
    // The two entries appear in file order, ExtraWorker at 10 before MoveSpeed at 20.
    EXPECT_EQ(Bonuses(level.Bonuses), "5@10 1@20");
    EXPECT_EQ(Bonuses(level.BonusesHardcore), "4@30");

    EXPECT_EQ(level.StoneFallSettings.Time, 4.5f);
    EXPECT_EQ(level.StoneFallSettings.Chance, 5);
    EXPECT_EQ(level.StoneFallSettings.Value, 6);
    EXPECT_EQ(level.StoneFallSettings.SpawnMode, int32_t(StoneFallMode::All));
    EXPECT_TRUE(level.ChristmasDecorations);

    const Weather& w = level.Weather;
    EXPECT_TRUE(w.Night && w.Blizzard && w.Sandstorm && w.Sea);
    if (w.WeatherEffectManager.Count() == 1)
    {
        const WeatherEffectDesc& e = *w.WeatherEffectManager.ItemAt(0);
        EXPECT_EQ(e.Type, int32_t(WeatherType::Snow));
        EXPECT_EQ(e.Power, 0.5f);
        EXPECT_EQ(e.BeginTime, 10);
        EXPECT_EQ(e.EndTime, 20);
    }
    else
        ADD_FAILURE() << "weather effects: " << w.WeatherEffectManager.Count();
    if (w.Lightnings.Count() == 2)
    {
        EXPECT_EQ(w.Lightnings.ItemAt(0)->Time, 3);
        EXPECT_EQ(w.Lightnings.ItemAt(1)->Time, 4);
    }
    else
        ADD_FAILURE() << "lightnings: " << w.Lightnings.Count();
    EXPECT_TRUE(w.Fog.Enabled);
    EXPECT_EQ(w.Fog.Power, 50);
    if (w.FogControlers.Count() == 1)
    {
        const FogControler& f = *w.FogControlers.ItemAt(0);
        EXPECT_EQ(Str(f.Template.Path), "puff");
        EXPECT_EQ(f.Template.Delay, 0.25f);
        EXPECT_EQ(f.Template.Offset.x, 1);
        EXPECT_EQ(f.Template.Offset.y, 2);
        // Range sits beside the nested Template element in the same item, so both the nested
        // record and the item's own field must be read.
        EXPECT_EQ(f.Range, 8);
    }
    else
        ADD_FAILURE() << "fog controllers: " << w.FogControlers.Count();

    if (level.Water.WaveSources.Count() == 1)
        ExpectPoint(level.Water.WaveSources.ItemAt(0)->Position, 1.5f, 2.5f);
    else
        ADD_FAILURE() << "wave sources: " << level.Water.WaveSources.Count();
    EXPECT_TRUE(level.Water.LavaMode);

    const BirdsSettings& birds = level.BirdsSettings;
    EXPECT_TRUE(birds.Owl && birds.Eagle && birds.OwlSE && birds.WhiteOwlSE && birds.Pelican && birds.Bat &&
                birds.BatSE);
    EXPECT_EQ(birds.Time, 8.5f);
    EXPECT_EQ(birds.Chance, 9.5f);
    EXPECT_EQ(birds.Value, 10);
    EXPECT_EQ(level.FishSettings.Time, 11.5f);
    EXPECT_EQ(level.FishSettings.Chance, 12.5f);

    EXPECT_TRUE(level.SawmillDisabled);
    EXPECT_TRUE(level.FireTimingDisabled);

    const LevelSoundSettings& sounds = level.LevelSoundSettings;
    ExpectAnimal(sounds.AnimalSounds.ElkSound, 1, 2);
    ExpectAnimal(sounds.AnimalSounds.OwlSound, 3, 4);
    ExpectAnimal(sounds.AnimalSounds.SheepSound, 5, 6);
    // These two, with SpawnMode All, are the values a later level load keeps from this level.
    EXPECT_EQ(sounds.Ambient, int32_t(Ambience::Cave));
    EXPECT_EQ(sounds.Music, int32_t(LevelMusic::NewYear));
}
} // namespace LevelTest
