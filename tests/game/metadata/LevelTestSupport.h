/*
 * Builds the text documents that level tests read. Small functions wrap names and values into
 * SimpleField, Field, List and SimpleList elements, and Doc puts a body under an XML declaration
 * and a Level root. The larger builders join these into a full bonus-settings body and a full
 * level body. Values in the full bodies count up and differ from field to field, so a value read
 * into the wrong field shows. ExpectFullLevel checks the values FullLevelBody gives. Every builder
 * returns a plain string, so pieces are joined with +.
 */
#pragma once

#include "MetadataTestSupport.h"

#include "game/metadata/Level.h"

#include <string>

// Text documents for the level records, and one level file that sets every
// field of the level to a value other than its default.
namespace LevelTest
{
inline std::string Simple(const std::string& name, const std::string& value)
{
    // Name and value are inserted as given with no escaping, so neither may hold a double quote or
    // "<".
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

inline std::string Field(const std::string& name, const std::string& body)
{
    // For example, Field("Fog", Simple("Enabled", "true")) gives a Fog element holding one
    // SimpleField. An empty body gives a record with no children.
    return "<Field Name=\"" + name + "\">" + body + "</Field>";
}

// A list of records: one nameless "Field" element per item.
inline std::string List(const std::string& name, std::initializer_list<std::string> items)
{
    // For example, List("Lightnings", {Simple("Time", "3"), Simple("Time", "4")}) gives a
    // Lightnings list with two Field items, each holding one SimpleField. An empty initializer
    // list gives a list with no items.
    std::string out = "<List Name=\"" + name + "\">";
    for (const std::string& item : items)
        out += "<Field>" + item + "</Field>";
    return out + "</List>";
}

inline std::string Points(const std::string& name, std::initializer_list<const char*> points)
{
    // Each point becomes a nameless SimpleField whose value is the "x;y" text, as in
    // Points("Points", {"1;2", "3;4"}) for two points.
    std::string out = "<SimpleList Name=\"" + name + "\">";
    for (const char* point : points)
        out += "<SimpleField Value=\"" + std::string(point) + "\"/>";
    return out + "</SimpleList>";
}

inline std::string Doc(const std::string& body)
{
    // Doc("") gives an empty Level root, which tests use to read a record with no children.
    return "<?xml version=\"1.0\"?><Level>" + body + "</Level>";
}

inline std::string Range(const std::string& name, int min, int max)
{
    // Range("Diffuse", 40, 41) gives a Diffuse Field with Min 40 and Max 41.
    return Field(name, Simple("Min", std::to_string(min)) + Simple("Max", std::to_string(max)));
}

// Every fishing value of one setting, counting up from base.
inline std::string FishingSetting(const std::string& name, int base)
{
    // n(i) is base + i as text: base 40 gives Diffuse 40..41, Delay 42..43 and Fish 44, 45, 46,
    // the values ExpectFishing checks.
    auto n = [&](int i) { return std::to_string(base + i); };
    return Field(name, Range("Diffuse", base, base + 1) + Range("Delay", base + 2, base + 3) +
                           Field("Fish", Simple("Min", n(4)) + Simple("Med", n(5)) + Simple("Max", n(6))));
}

// The fields of "Level_Bonus_Settings", each set.
inline std::string FullBonusSettingsBody()
{
    // Kept apart from its Level_Bonus_Settings wrapper so a test can add more children inside the
    // same element. Queue_Humans is given "limmit" in lowercase, the name it reads.
    return (
        Simple("Level_Bonus", "true") + Simple("DiamonFactor1", "11") + Simple("DiamonFactor2", "12") +
        Simple("DiamonFactor3", "13") +
        Field("Queue_Humans", Simple("CountHumans", "21") + Simple("limmit", "22") + Simple("Speed", "23")) +
        Field("Level_Bonus_Treasure", Range("Level_Bonus_Limmit1", 31, 32) +
                                          Range("Level_Bonus_Limmit2", 33, 34) +
                                          Range("Level_Bonus_Limmit3", 35, 36)) +
        Field("Level_Bonus_Fishing",
              FishingSetting("Level_Bonus_Fishing1", 40) + FishingSetting("Level_Bonus_Fishing2", 50) +
                  FishingSetting("Level_Bonus_Fishing3", 60) +
                  Field("Fishing_Setting_Rings", Simple("CountRings1", "71") + Simple("CountRings2", "72") +
                                                     Simple("CountRings3", "73"))));
}

inline std::string FullBonusSettings()
{
    return Field("Level_Bonus_Settings", FullBonusSettingsBody());
}

inline std::string AnimalCall(const std::string& name, int period, int chance)
{
    // Enabled is always "true"; period and chance are written as whole numbers.
    return Field(name, Simple("Enabled", "true") + Simple("Period", std::to_string(period)) +
                           Simple("Chance", std::to_string(chance)));
}

// The level's fields in file order, each set.
inline std::string FullLevelBody()
{
    // There are two arrows: the first sets all twelve fields to 1 through 14, the second only
    // _count_arrow 2, so its other fields must stay at their defaults. Enumeration texts such as
    // ShopItem, All, Cave and NewYear go through their tables, and the fog controller nests its
    // Template Field next to its own Range.
    return Field("Earthquake", Simple("time", "1.5") + Simple("d_time", "2.5")) +
           Field("Skala23Setting", Simple("start", "1;2") + Simple("end", "3;4") + Simple("del", "5;6") +
                                       Simple("time", "7.5")) +
           Field("Level_Arrow_Manager",
                 List("Arrows",
                      {Simple("_start", "1;2") + Simple("_R_start", "3") + Simple("_end", "4;5") +
                           Simple("_R_end", "6") + Simple("_time_max", "7") + Simple("_time_min", "8") +
                           Simple("S_t_min", "9") + Simple("S_t_max", "10") + Simple("T_Live", "11") +
                           Simple("alfa_s_t_min", "12") + Simple("alfa_s_t_max", "13") +
                           Simple("_count_arrow", "14"),
                       Simple("_count_arrow", "2")})) +
           FullBonusSettings() +
           Field("LevelMap",
                 List("Splines", {Simple("Name", "road") + Simple("Layer", "2") + Simple("Directed", "true") +
                                  Simple("Closed", "true") + Points("Points", {"1;2", "3;4"})})) +
           List("Tutorial", {Simple("Text", "tip_a") + Simple("Type", "ShopItem") + Simple("ZoneID", "3") +
                             Simple("Delay", "1.5") + Simple("Trigger", "BuildingCanCollect") +
                             Simple("TriggerValue", "7") + Simple("WaitObject", "true") +
                             Simple("WaitClickable", "true") + Simple("IsImportant", "true")}) +
           List("InfoWindow",
                {Simple("Text", "info_a") + Simple("Margin", "4;-5") + Simple("Images", "img") +
                 Simple("Delay", "2.5") + Simple("Trigger", "BuildingCanUpgraded") + Simple("Value", "9")}) +
           Simple("BonusBarMaxTimeRelax", "100") +
           List("BonusesRelax", {Simple("Bonus", "FreezeTime") + Simple("TimeOffset", "5")}) +
           Simple("BonusBarMaxTime", "200") +
           List("Bonuses", {Simple("Bonus", "ExtraWorker") + Simple("TimeOffset", "10"),
                            Simple("Bonus", "MoveSpeed") + Simple("TimeOffset", "20")}) +
           Simple("BonusBarMaxTimeHardcore", "300") +
           List("BonusesHardcore", {Simple("Bonus", "ResourcesX2") + Simple("TimeOffset", "30")}) +
           Field("StoneFallSettings", Simple("Time", "4.5") + Simple("Chance", "5") + Simple("Value", "6") +
                                          Simple("SpawnMode", "All")) +
           Simple("ChristmasDecorations", "true") +
           Field("Weather",
                 Simple("Night", "true") + Simple("Blizzard", "true") + Simple("Sandstorm", "true") +
                     List("WeatherEffectManager", {Simple("Type", "Snow") + Simple("Power", "0.5") +
                                                   Simple("BeginTime", "10") + Simple("EndTime", "20")}) +
                     List("Lightnings", {Simple("Time", "3"), Simple("Time", "4")}) +
                     Field("Fog", Simple("Enabled", "true") + Simple("Power", "50")) +
                     List("FogControlers",
                          {Field("Template",
                                 Simple("Path", "puff") + Simple("Delay", "0.25") + Simple("Offset", "1;2")) +
                           Simple("Range", "8")}) +
                     Simple("Sea", "true")) +
           Field("Water", List("WaveSources", {Simple("Position", "1.5;2.5")}) + Simple("LavaMode", "true")) +
           Field("BirdsSettings", Simple("Owl", "true") + Simple("Eagle", "true") + Simple("OwlSE", "true") +
                                      Simple("WhiteOwlSE", "true") + Simple("Pelican", "true") +
                                      Simple("Bat", "true") + Simple("BatSE", "true") +
                                      Simple("Time", "8.5") + Simple("Chance", "9.5") +
                                      Simple("Value", "10")) +
           Field("FishSettings", Simple("Time", "11.5") + Simple("Chance", "12.5")) +
           Simple("SawmillDisabled", "true") + Simple("FireTimingDisabled", "true") +
           Field("LevelSoundSettings",
                 Field("AnimalSounds", AnimalCall("ElkSound", 1, 2) + AnimalCall("OwlSound", 3, 4) +
                                           AnimalCall("SheepSound", 5, 6)) +
                     Simple("Ambient", "Cave") + Simple("Music", "NewYear"));
}

// Checks every field that FullLevelBody sets.
void ExpectFullLevel(const MetadataNative::Level& level);
} // namespace LevelTest
