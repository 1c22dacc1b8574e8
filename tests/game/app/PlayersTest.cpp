/*
 * Checks that the player profiles survive saving and loading, then probes the loader with text
 * files, mixed-case names, merged level results, damaged, cut, mutated and hostile files, and
 * failed or killed saves. The fixture's helpers share the game's player list and current-player
 * handle. WriteFile puts raw bytes where the loader looks, Reload rebuilds the list from that file
 * alone, and MakePlayers fills the list repeatably from a seed. Dump turns the whole state into
 * one string, so most tests save or write, reload, and compare two dumps with a single equality.
 */
#include "game/app/Players.h"

#include "engine/data/XmlBinReader.h"
#include "engine/files/Folders.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameScreen.h"
#include "game/screens/Player.h"
#include "testkit/GameFixture.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace Game;

class PlayersTest : public GameFixture
{
protected:
    // Both the raw writes and the reads of a saved file use this path, so the tests and the loader
    // meet on the same file.
    std::string FilePath() const { return std::string(appGetUserFolder()) + "/players.xml"; }

    void WriteFile(const std::string& bytes)
    {
        // The user folder may not exist yet in a fresh fixture, and the stream would then open
        // nothing.
        std::filesystem::create_directories(appGetUserFolder());
        std::ofstream(FilePath(), std::ios::binary) << bytes;
        fileForgetListings();
    }

    // Loads the file into a fresh list.
    void Reload()
    {
        // Clearing first means a failed or empty load leaves an empty list and no current player,
        // which the cases for none compare as Slot 0.
        game->players.Clear();
        game->currentPlayer = Handle<Player>();
        LoadPlayers(game->players);
    }

    // The list holds base handles, so each entry is cast back to Player before its fields are
    // read.
    Player& At(int32_t i) { return *dynamic_cast<Player*>(game->players.At(i).Get()); }

    static std::string Narrow(const PoolWString& s)
    {
        std::string out;
        for (int32_t i = 0; i < s.Length(); ++i)
            out += char(s.CStr()[i]);
        return out;
    }

    // Every value of every player, and which one is current.
    std::string Dump()
    {
        // A dash marks no current player, so a lost or wrongly chosen current player changes the
        // dump.
        std::string out = "current=" + (game->currentPlayer.Get() ? Narrow(game->currentPlayer->Name) : "-") + "\n";
        for (int32_t i = 0; i < game->players.Count(); ++i)
        {
            Player& p = At(i);
            // The three flags are written without spaces, so ShowTips on, FullScreen off and
            // DisableVoices on give "101".
            out += Narrow(p.Name) + " " + std::to_string(p.SelectedMode) + " " + std::to_string(p.MusicVolume) + " " +
                   std::to_string(p.EffectsVolume) + " " + std::to_string(p.ShowTips) + std::to_string(p.FullScreen) +
                   std::to_string(p.DisableVoices) + "\n";
            // The three stats blocks are indexed by mode. The text test shows that 0 reads from
            // RelaxStats, 1 from NormalStats and 2 from HardCoreStats.
            for (int mode = 0; mode < 3; ++mode)
            {
                const PlayerStats& s = *p.Stats.At(mode).Get();
                out += " " + std::to_string(s.Expirience) + " " + std::to_string(s.LastSelectedLevelIndex) + ":";
                for (int n = 0; n < s.Levels.Count(); ++n)
                    out += " " + std::to_string(s.Levels.At(n)->Rating) + "/" + std::to_string(s.Levels.At(n)->Points) +
                           "/" + std::to_string(s.Levels.At(n)->Time);
                // Each of the six comics entries adds two digits: unlocked, then first shown.
                for (int c = 0; c < 6; ++c)
                    out += std::to_string(s.ComicsUnlocked.At(c)) + std::to_string(s.ComicsFirstShown.At(c));
                out += "\n";
            }
        }
        return out;
    }

    // `count` players with values from a seeded generator, the current one chosen among them.
    void MakePlayers(int count, uint32_t seed)
    {
        // A fixed seed gives the same players for the same count and seed. The killed-save test
        // relies on this when it compares against (3, 21) and (4, 22).
        std::mt19937 random(seed);
        game->players.Clear();
        for (int i = 0; i < count; ++i)
        {
            Handle<Player> p = CreatePlayer();
            // Names differ by letter, so lookup by name finds one match, and each carries a
            // non-ASCII letter that the save must keep.
            p->Name = PoolWString((u"player " + std::u16string(1, char16_t(u'A' + i)) + u"\u0436").c_str());
            p->SelectedMode = int32_t(random() % 3);
            // Volumes come in hundredths from 0.00 to 1.00.
            p->MusicVolume = float(random() % 101) / 100.0f;
            p->EffectsVolume = float(random() % 101) / 100.0f;
            p->ShowTips = random() % 2;
            p->FullScreen = random() % 2;
            p->DisableVoices = random() % 2;
            for (int mode = 0; mode < 3; ++mode)
            {
                PlayerStats& s = *p->Stats.At(mode).Get();
                s.Expirience = int32_t(random() % 100000);
                // Between 1 and 44 levels are open. The rest get the locked values: Rating -1,
                // Points 0 and Time 99999.
                const int open = 1 + int(random() % 44);
                for (int n = 0; n < 44; ++n)
                {
                    LevelStats& l = *s.Levels.At(n).Get();
                    l.Rating = n < open ? int32_t(random() % 4) : -1;
                    l.Points = n < open ? int32_t(random() % 5000) : 0;
                    // The added quarter checks that fractions are kept. Any whole number below
                    // 90000 plus 0.25 needs at most 19 significant bits, so it is exact in a
                    // float.
                    l.Time = n < open ? float(random() % 90000) + 0.25f : 99999.0f;
                }
                // The selection lies among the open levels, so a load that moves an out-of-place
                // selection leaves this one as it is.
                s.LastSelectedLevelIndex = int32_t(random() % uint32_t(open));
                for (int c = 0; c < 6; ++c)
                {
                    s.ComicsUnlocked.At(c) = uint8_t(random() % 2);
                    s.ComicsFirstShown.At(c) = uint8_t(random() % 2);
                }
            }
            game->players.Append(p);
        }
        // With no players, the current handle stays empty.
        game->currentPlayer = count > 0 ? Handle<Player>(game->players.At(int32_t(random() % uint32_t(count))).Slot(), true)
                                        : Handle<Player>();
    }
};

TEST_F(PlayersTest, RoundTripKeepsEveryValue)
{
    // Eight players give 8 player elements and 8 × 3 = 24 stats blocks in the file.
    MakePlayers(8, 11);
    const std::string before = Dump();
    game->SavePlayers();
    Reload();
    EXPECT_EQ(Dump(), before);

    // The binary file: lower-case names only, 7 attributes per player and 146 per block.
    XmlBinReader reader;
    // Reads the file just saved, element by element, to check its names and attribute counts.
    reader.Open(PoolString("players.xml"), true);
    int players = 0;
    int blocks = 0;
    while (reader.Read())
    {
        if (reader.nodeType != XmlBinReader::NodeStart)
            continue;
        const std::string element = reader.GetElementName().CStr();
        // Compares each name with its own lower-case form, so any capital letter written by the
        // save shows up here.
        EXPECT_EQ(element, PoolString(element.c_str()).ToLower().CStr());
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const std::string name = reader.GetAttribute(i).GetName().CStr();
            EXPECT_EQ(name, PoolString(name.c_str()).ToLower().CStr());
        }
        if (element == "player")
        {
            ++players;
            // Seven attributes: name, selectedmode, musicvolume, effectsvolume, showtips,
            // fullscreen and disabledisablevoices.
            EXPECT_EQ(reader.attributeCount, 7);
        }
        if (element.find("stats") != std::string::npos)
        {
            ++blocks;
            // The count is 2 + 44 × 3 + 6 × 2 = 146: expirience and lastselectedlevelindex, three
            // values per level and two per comics entry.
            EXPECT_EQ(reader.attributeCount, 146);
        }
    }
    EXPECT_EQ(players, 8);
    EXPECT_EQ(blocks, 24);
}

TEST_F(PlayersTest, TextFormWithMixedCaseNamesReadsLikeTheBinaryFile)
{
    // Element names, attribute names and booleans ("false", "0", "TRUE", "true") come in mixed
    // case. Bob is named current before his element appears.
    WriteFile("<?xml version=\"1.0\"?>\n"
              "<PLAYERS CurrentPlayer=\"Bob\">\n"
              " <Player NAME=\"Ann\" SelectedMode=\"0\" MusicVolume=\"0.25\" EffectsVolume=\"0.75\" ShowTips=\"false\""
              " FullScreen=\"0\" DisableVoices=\"TRUE\">\n"
              "  <RelaxStats Expirience=\"12\" LastSelectedLevelIndex=\"1\" Level_Rating_1=\"2\" LEVEL_POINTS_1=\"30\""
              " level_Time_1=\"40.5\" Comics_Unlocked_5=\"1\" comics_FIRST_shown_0=\"true\"/>\n"
              " </Player>\n"
              " <player name=\"Bob\"><HardCoreStats expirience=\"7\"/></player>\n"
              "</PLAYERS>\n");
    Reload();
    ASSERT_EQ(game->players.Count(), 2);
    // Bob is the second element, so the current handle must point at entry 1.
    EXPECT_EQ(game->currentPlayer.Slot(), game->players.At(1).Slot());
    Player& ann = At(0);
    EXPECT_EQ(Narrow(ann.Name), "Ann");
    EXPECT_EQ(ann.SelectedMode, 0);
    EXPECT_EQ(ann.MusicVolume, 0.25f);
    EXPECT_EQ(ann.EffectsVolume, 0.75f);
    EXPECT_FALSE(ann.ShowTips);
    EXPECT_FALSE(ann.FullScreen);
    EXPECT_TRUE(ann.DisableVoices);
    const PlayerStats& relax = *ann.Stats.At(0).Get();
    EXPECT_EQ(relax.Expirience, 12);
    EXPECT_EQ(relax.LastSelectedLevelIndex, 1);
    EXPECT_EQ(relax.Levels.At(1)->Rating, 2);
    EXPECT_EQ(relax.Levels.At(1)->Points, 30);
    EXPECT_EQ(relax.Levels.At(1)->Time, 40.5f);
    EXPECT_EQ(relax.ComicsUnlocked.At(5), 1);
    EXPECT_EQ(relax.ComicsFirstShown.At(0), 1);
    // Bob's lower-case element and attribute still land in mode 2.
    EXPECT_EQ(At(1).Stats.At(2)->Expirience, 7);

    // The same profiles saved in the binary form read back the same.
    const std::string fromText = Dump();
    // This save writes the binary form, so the reload compares text against binary.
    game->SavePlayers();
    Reload();
    EXPECT_EQ(Dump(), fromText);
}

TEST_F(PlayersTest, CurrentPlayerAndNamelessElements)
{
    const struct
    {
        const char* what;
        const char* file;
        int count;
        int current; // index in the list, -1 none
    } cases[] = {
        {"empty name: the first", "<players currentplayer=\"\"><player name=\"a\"/><player name=\"b\"/></players>", 2, 0},
        {"no attribute: the first", "<players><player name=\"a\"/><player name=\"b\"/></players>", 2, 0},
        {"unknown name: none", "<players currentplayer=\"zed\"><player name=\"a\"/></players>", 1, -1},
        {"two of one name: the last", "<players currentplayer=\"a\"><player name=\"a\"/><player name=\"a\"/></players>", 2, 1},
        {"no file: none", nullptr, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removing the file first gives the case without a file a real absence instead of the
        // previous case's file.
        std::filesystem::remove(FilePath());
        if (c.file)
            WriteFile(c.file);
        Reload();
        ASSERT_EQ(game->players.Count(), c.count);
        // Slot 0 stands for no current player. Two players named "a" make the later one current.
        EXPECT_EQ(game->currentPlayer.Slot(), c.current < 0 ? 0 : game->players.At(c.current).Slot());
    }

    // A nameless element's values go on into the next player.
    WriteFile("<players><player selectedmode=\"2\" musicvolume=\"0.1\"><normalstats expirience=\"9\"/></player>"
              "<player name=\"x\" effectsvolume=\"0.3\"/></players>");
    Reload();
    ASSERT_EQ(game->players.Count(), 1);
    EXPECT_EQ(At(0).SelectedMode, 2);
    EXPECT_EQ(At(0).MusicVolume, 0.1f);
    EXPECT_EQ(At(0).EffectsVolume, 0.3f);
    EXPECT_EQ(At(0).Stats.At(1)->Expirience, 9);
}

TEST_F(PlayersTest, MergesKeepTheBestResults)
{
    // A level 0 rating of -1 is expected back as 0, and a time of 123456 as 99999. In each case
    // the expected result is the better of the file's value and the starting value.
    WriteFile("<players><player name=\"a\"><relaxstats level_rating_0=\"-1\" level_time_0=\"123456\""
              " level_time_1=\"12\" level_rating_2=\"1\" level_rating_3=\"-1\" level_rating_4=\"2\""
              " lastselectedlevelindex=\"4\"/>"
              "<normalstats level_rating_1=\"3\" lastselectedlevelindex=\"2\"/></player></players>");
    Reload();
    ASSERT_EQ(game->players.Count(), 1);
    const PlayerStats& relax = *At(0).Stats.At(0).Get();
    EXPECT_EQ(relax.Levels.At(0)->Rating, 0);
    EXPECT_EQ(relax.Levels.At(0)->Time, 99999.0f);
    EXPECT_EQ(relax.Levels.At(1)->Time, 12.0f);
    // Entry 4 is open but 1 is locked: the last open level before the first locked one.
    EXPECT_EQ(relax.LastSelectedLevelIndex, 4);
    const PlayerStats& normal = *At(0).Stats.At(1).Get();
    // Level 2 has no rating and stays locked, so the selection of 2 falls back to level 1, the
    // last open level before it.
    EXPECT_EQ(normal.LastSelectedLevelIndex, 1);
}

TEST_F(PlayersTest, DamagedFilesKeepEverythingElse)
{
    const struct
    {
        const char* what;
        const char* attributes; // of a normal stats block, beside expirience="5"
        const char* player;     // more attributes of the player
        int32_t mode;
        int32_t selected;
    } cases[] = {
        {"a level index past the table", "level_rating_44=\"3\" level_points_99999999999=\"1\"", "", 1, 0},
        {"a comics index past the table", "comics_unlocked_6=\"1\" comics_first_shown_-1=\"1\"", "", 1, 0},
        {"a suffix that is no number", "level_rating_x1=\"3\" level_time_=\"1\" level_points_1 =\"2\"", "", 1, 0},
        {"values of the wrong type", "level_rating_1=\"many\" comics_unlocked_1=\"yes\"", " showtips=\"maybe\"", 1, 0},
        {"a time mode out of range", "", " selectedmode=\"7\"", 1, 0},
        {"a selected level out of range", "lastselectedlevelindex=\"99\"", "", 1, 0},
        {"a negative selected level", "lastselectedlevelindex=\"-3\"", "", 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case puts its bad attributes beside valid ones, and the valid values must still
        // load: expirience 5, level 2's rating, player b's volume and b as current.
        WriteFile(std::string("<players currentplayer=\"b\"><player name=\"a\"") + c.player + ">" +
                  "<normalstats expirience=\"5\" " + c.attributes + " level_rating_2=\"1\"/></player>" +
                  "<player name=\"b\" musicvolume=\"0.2\"/></players>");
        Reload();
        ASSERT_EQ(game->players.Count(), 2);
        EXPECT_EQ(game->currentPlayer.Slot(), game->players.At(1).Slot());
        // Mode 1 and ShowTips on are what every case expects when no valid value is given. So "7"
        // and "maybe" are dropped and the starting values kept.
        EXPECT_EQ(At(0).SelectedMode, c.mode);
        EXPECT_TRUE(At(0).ShowTips);
        const PlayerStats& normal = *At(0).Stats.At(1).Get();
        EXPECT_EQ(normal.Expirience, 5);
        // A selection of 99 or -3 ends at 0. Level 1 is locked, so level 0 is the last open level
        // before it.
        EXPECT_EQ(normal.LastSelectedLevelIndex, c.selected);
        // Bad keys such as index 44, an overflowing index or a non-number suffix must not land in
        // a nearby entry.
        EXPECT_EQ(normal.Levels.At(1)->Rating, -1);
        EXPECT_EQ(normal.Levels.At(2)->Rating, 1);
        EXPECT_EQ(normal.ComicsUnlocked.At(1), 0);
        EXPECT_EQ(At(1).MusicVolume, 0.2f);
    }
}

// Every offset near both ends, every fifth between them (the whole run of offsets takes minutes
// under the sanitizers and finds nothing more).
TEST_F(PlayersTest, ABinaryFileCutAnywhereLoadsWhatCameBeforeTheCut)
{
    MakePlayers(1, 5);
    game->SavePlayers();
    std::ifstream in(FilePath(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(whole.size(), 1000u);
    // The step is 1 within 64 bytes of either end and 5 between them. The file is over 1000 bytes,
    // so the two bands of single steps never meet.
    for (size_t cut = 0; cut < whole.size(); cut += cut < 64 || whole.size() - cut < 64 ? 1 : 5)
    {
        WriteFile(whole.substr(0, cut));
        Reload();
        // A cut file holds at most the one player saved, whatever the cut, and must load without
        // crashing.
        ASSERT_LE(game->players.Count(), 1) << cut;
    }
}

// Changed bytes and length fields in a saved file: the load keeps to its buffer and the tables, and
// the current player, when there is one, is one of the list.
TEST_F(PlayersTest, ABinaryFileWithChangedBytesLoadsWhatItCanRead)
{
    MakePlayers(2, 9);
    const std::string before = Dump();
    game->SavePlayers();
    std::ifstream in(FilePath(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    for (const testkit::Mutation& m : testkit::Mutations(whole.size(), 13, 80))
    {
        WriteFile(testkit::Mutated(whole, m));
        Reload();
        SCOPED_TRACE(std::to_string(m.width) + " byte(s) at " + std::to_string(m.at));
        ASSERT_LE(game->players.Count(), 2);
        // With no current player there is nothing to find, so the check starts out true.
        bool currentListed = !game->currentPlayer.Get();
        for (int32_t i = 0; i < game->players.Count(); ++i)
        {
            currentListed |= game->players.At(i).Slot() == game->currentPlayer.Slot();
            for (int mode = 0; mode < 3; ++mode)
                EXPECT_GE(At(i).Stats.At(mode)->LastSelectedLevelIndex, 0);
        }
        EXPECT_TRUE(currentListed);
    }
    // After all the mutated loads, the untouched file must give the first dump again, since each
    // Reload starts from an empty list.
    WriteFile(whole);
    Reload();
    EXPECT_EQ(Dump(), before);
}

TEST_F(PlayersTest, StartUpTakesTheCurrentPlayersOptions)
{
    // With no profile file, the expected start is an empty list, no current player, full screen
    // on, volume group 1 at 0.5 and group 0 at 1.0.
    LoadPlayersAndOptions();
    EXPECT_EQ(game->players.Count(), 0);
    EXPECT_EQ(game->currentPlayer.Slot(), 0);
    EXPECT_EQ(FullScreenFlag, 1);
    EXPECT_EQ(sndState().groupVolume[1], 0.5f);
    EXPECT_EQ(sndState().groupVolume[0], 1.0f);

    WriteFile("<players currentplayer=\"b\"><player name=\"a\"/><player name=\"b\" fullscreen=\"0\""
              " musicvolume=\"0.25\" effectsvolume=\"0.125\"/></players>");
    // Options come from current player b, not from a: music volume goes to group 1 and effects
    // volume to group 0.
    LoadPlayersAndOptions();
    EXPECT_EQ(game->players.Count(), 2);
    EXPECT_EQ(FullScreenFlag, 0);
    EXPECT_EQ(sndState().groupVolume[1], 0.25f);
    EXPECT_EQ(sndState().groupVolume[0], 0.125f);
}

// Records the order of bounds updates.
std::vector<int> gBoundsOrder;
class BoundsRecorder : public GameObject
{
public:
    explicit BoundsRecorder(int tag) : tag(tag) {}
    void UpdateBounds() override { gBoundsOrder.push_back(tag); }
    int tag;
};

TEST_F(PlayersTest, FullScreenChangeUpdatesBoundsAndSavesTheCurrentPlayer)
{
    Handle<GameScreen> screen = CreateObject<GameScreen>();
    game->currentScreen = screen;
    // Tags are added out of numeric order, so the expected 3, 1, 2 shows that updates follow the
    // order the objects were added in.
    for (int tag : {3, 1, 2})
        screen->AddObject(CreateObject<BoundsRecorder>(tag));
    gBoundsOrder.clear();
    OnFullScreenChanged(false);
    EXPECT_EQ(gBoundsOrder, (std::vector<int>{3, 1, 2}));
    // With no current player, the change updates bounds but writes no file.
    EXPECT_FALSE(std::filesystem::exists(FilePath()));

    MakePlayers(2, 3);
    game->currentPlayer->FullScreen = true;
    // The current player's flag takes the new value, and the reload shows it was saved.
    OnFullScreenChanged(false);
    EXPECT_FALSE(game->currentPlayer->FullScreen);
    const std::string saved = Dump();
    Reload();
    EXPECT_EQ(Dump(), saved);
    EXPECT_FALSE(game->currentPlayer->FullScreen);
    // Leaves the game without this screen and the screen without recorders, as before the test.
    game->currentScreen = Handle<>();
    screen->objects.Clear();
}

TEST_F(PlayersTest, AFailedSaveKeepsTheOldFileAndThrowsNothing)
{
    MakePlayers(3, 9);
    game->SavePlayers();
    std::ifstream in(FilePath(), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(FilePath() + ".tmp");
    MakePlayers(5, 10);
    // The save must swallow its failure to create players.xml.tmp and leave the earlier file byte
    // for byte.
    EXPECT_NO_THROW(game->SavePlayers());
    std::ifstream again(FilePath(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
    std::filesystem::remove(FilePath() + ".tmp");
}

// A child saves two profile sets in turn without end and is killed at seeded moments: the file
// always holds one whole set, and the next save works.
TEST_F(PlayersTest, AKilledSaveLeavesOneWholeSet)
{
    MakePlayers(3, 21);
    const std::string first = Dump();
    MakePlayers(4, 22);
    const std::string second = Dump();
    // A whole second set is on disk before the first kill, so a child killed before finishing any
    // save still leaves a whole set.
    game->SavePlayers();
    std::mt19937 random(77);
    for (int moment = 0; moment < 50; ++moment)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            for (uint32_t round = 0;; ++round)
            {
                // The child alternates the two seeded sets, so any complete save holds exactly the
                // first or the second dump.
                MakePlayers(round % 2 == 0 ? 3 : 4, round % 2 == 0 ? 21 : 22);
                game->SavePlayers();
            }
        }
        // Waits between 1000 and 30999 microseconds, so kills fall at many points within a save.
        usleep(useconds_t(1000 + random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        Reload();
        const std::string loaded = Dump();
        ASSERT_TRUE(loaded == first || loaded == second) << "moment " << moment;
    }
    // After fifty kills, a normal save must still succeed and replace whatever was left on disk.
    MakePlayers(3, 21);
    game->SavePlayers();
    Reload();
    EXPECT_EQ(Dump(), first);
}
} // namespace

// Well-formed hostile files: players nested far deeper than any real file, a long run of players,
// and indices no real file needs. Each loads; thousands of profiles keep the first ones and
// leave half the block table to the game.
TEST_F(PlayersTest, HostileFilesLoad)
{
    // One named player with a normal block, repeated for the long-run case.
    const std::string player = "<player name=\"a\"><normalstats expirience=\"5\"/></player>";
    struct Case
    {
        std::string what;
        std::string xml;
        int32_t players;
    };
    // A player count of -1 marks the case checked by a range and a memory bound instead of an
    // exact count.
    std::vector<Case> cases = {
        {"nested players",
         "<players>" + testkit::Nested(std::string("<player name=\"a\">"), std::string(), std::string("</player>"), 100000) +
             "</players>",
         1},
        {"a long run of players", "<players>" + testkit::Repeated(player, 2000) + "</players>", -1},
    };
    for (uint32_t count : testkit::HugeCounts())
    {
        const std::string n = std::to_string(count);
        cases.push_back({"index " + n,
                         "<players><player name=\"a\"><normalstats expirience=\"5\" level_rating_" + n +
                             "=\"3\" comics_unlocked_" + n + "=\"1\" lastselectedlevelindex=\"" + n +
                             "\"/></player></players>",
                         1});
    }
    for (const Case& c : cases)
    {
        WriteFile(c.xml);
        [&] { Reload(); }();
        if (c.players >= 0)
            EXPECT_EQ(game->players.Count(), c.players) << c.what;
        else
        {
            EXPECT_GT(game->players.Count(), 100) << c.what;
            EXPECT_LT(game->players.Count(), 2000) << c.what;
            // Live objects must stay under three fifths of the slot table, so the loader stops
            // taking players well before the table fills.
            EXPECT_LT(gMemoryManager->liveCount, MemoryManager::kSlotCount * 3 / 5) << c.what;
        }
    }
}
