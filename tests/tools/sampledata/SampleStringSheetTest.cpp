// The strings sheet holds each key once: the writer refuses a key two parts word apart, a generic
// row gives way to a part's own, and what the game reads back is the one text written.
#include "SampleDataReadFixture.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/FormattedText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::vector<std::string>>;

// The text the game shows for the key.
std::string Text(const char* key)
{
    return std::string(gGame->strings.GetText(PoolString(key)).ToNarrow().CStr());
}

TEST(SampleStringSheet, EachKeyOnceAndGenericRowsGiveWay)
{
    const Rows generic = {{"bridge goal", "Bridge", "Bridge"}, {"tree info", "Tree", "Tree"}};
    Rows rows;
    std::string error;
    // The same words twice are one row; a part's own row replaces the generic one, which keeps the
    // keys no part gives.
    ASSERT_TRUE(sampledata::StringSheetRows({{"bridge goal", "Bridges mended", "Bruecken"},
                                             {"copyright", "ours", "unser"},
                                             {"bridge goal", "Bridges mended", "Bruecken"}},
                                            generic, rows, error))
        << error;
    EXPECT_EQ((Rows{{"bridge goal", "Bridges mended", "Bruecken"},
                    {"copyright", "ours", "unser"},
                    {"tree info", "Tree", "Tree"}}),
              rows);

    // Two parts that word a key apart, in either column: refused, the key and both texts named.
    const Rows apart[] = {{{"bridge goal", "Bridges mended", "Bruecken"}, {"bridge goal", "Bridges", "Bruecken"}},
                          {{"bridge goal", "Bridges", "Bruecken"}, {"bridge goal", "Bridges", "Stege"}}};
    for (const Rows& given : apart)
    {
        error.clear();
        EXPECT_FALSE(sampledata::StringSheetRows(given, generic, rows, error));
        EXPECT_NE(std::string::npos, error.find("\"bridge goal\"")) << error;
        EXPECT_NE(std::string::npos, error.find(given[0][1])) << error;
    }
}

using sampletree::SampleDataRead;

// The goal lines a player reads, through the game's own strings after the data load: the
// hand-written line, not a group's shorter one that used to be written after it.
TEST_F(SampleDataRead, GoalLinesReadAsWritten)
{
    Load();
    const std::pair<const char*, const char*> lines[] = {
        {"bridge goal", "Bridges broken at the start, or cave rubble"},
        {"road woods goal", "Road blocks and fallen rocks"},
        {"light fire goal", "Fires lit"},
        {"repair chine hous", "Mend the broken house"},
        {"find shit", "Clear the snowdrift"},
        {"repair statue2", "Mend the broken statue"},
        {"find stone", "Find the stone that opens the way"},
        {"insert stone", "Open the way with the stone"},
        {"repair statue goal info", "Statues mended"}};
    for (const auto& [key, line] : lines)
        EXPECT_EQ(line, Text(key)) << key;
}

// An object that changes its hint by stage says something of its own at each stage, and never its
// key's name.
TEST_F(SampleDataRead, StagedObjectsHaveAHintForEachStage)
{
    Load();
    const std::vector<std::vector<const char*>> staged = {
        {"Wagon_1 info", "Wagon_2 info", "Wagon_3 info", "Wagon_4 info"},
        {"snowman0 info", "snowman1 info", "snowman2 info"},
        {"Building Elder_1 info", "Building Elder_2 info"},
        {"innactive water totem info", "water totem info"},
        {"innactive fire totem info", "fire totem info"}};
    for (const std::vector<const char*>& stages : staged)
    {
        std::set<std::string> hints;
        for (const char* key : stages)
        {
            const Game::StringInfo* found = gGame->strings.TryFind(PoolString(key));
            ASSERT_NE(nullptr, found) << key;
            const std::string hint = std::string(found->text.ToNarrow().CStr());
            EXPECT_NE(sampledata::NameOfKey(key), hint) << key;
            EXPECT_TRUE(hints.insert(hint).second) << key << ": " << hint;
        }
    }
    // Both sleeping totems name who wakes them.
    for (const char* key : {"innactive water totem info", "innactive fire totem info"})
        EXPECT_NE(std::string::npos, Text(key).find("The druid wakes it")) << key;
}

// A press refused shows words, not its key: the object held, no druid hut, every hut frozen, no
// druid free.
TEST_F(SampleDataRead, RefusalsReadAsWords)
{
    Load();
    for (const char* key :
         {"cant use that", "cant use defreez druid", "no druid huts", "all druid huts frozen", "no druids"})
    {
        const std::string text = Text(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_NE(key, text);
        EXPECT_NE(sampledata::NameOfKey(key), text) << key;
    }
}
// A building the player buys reads its name as its hint's title, whole or, once burnt or broken by
// the quake, under the "broken " key it then carries; never its key.
TEST_F(SampleDataRead, EveryBoughtBuildingHasATitleWholeOrBroken)
{
    Load();
    for (const char* kind : {"house1", "house2", "house3", "house4", "house5", "house6", "foodfactory1", "woodfactory1",
                             "stonefactory1", "foodfactory3", "woodfactory2", "stonefactory2", "druid hut"})
        for (const std::string& key : {std::string(kind) + " info", "broken " + std::string(kind) + " info"})
        {
            const Game::StringInfo* found = gGame->strings.TryFind(PoolString(key.c_str()));
            ASSERT_NE(nullptr, found) << key;
            const std::string text = std::string(found->text.ToNarrow().CStr());
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NE(key, text);
        }
}

// A hint is laid on one line over the level: each must fit the 1024 points every display shows,
// beside the window's frame, or its ends are cut off on a narrow screen.
TEST_F(SampleDataRead, EveryHintFitsTheScreensWidth)
{
    Load();
    ASSERT_TRUE(Game::DefaultFont());
    int32_t hints = 0;
    for (int32_t i = 0; i < gGame->strings.entries.Count(); ++i)
    {
        const auto& entry = gGame->strings.entries.EntryAt(i);
        const std::string key = entry.key.CStr();
        if (key.size() < 5 || key.compare(key.size() - 5, 5, " info") != 0)
            continue;
        ++hints;
        const Handle<Game::FormattedText> laid = CreateFormattedText(entry.value.text, Game::DefaultFont());
        ASSERT_TRUE(laid.Get() != nullptr) << key;
        EXPECT_LE(laid->width, 960) << key << ": " << entry.value.text.ToNarrow().CStr();
    }
    EXPECT_GT(hints, 0);
}
} // namespace
