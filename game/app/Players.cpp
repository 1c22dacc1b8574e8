/*
 * Loads and saves the player profiles of players.xml and applies the loaded options. LoadPlayers
 * walks a binary XML reader node by node, fills one pending Player from a player element's
 * attributes and its three per-mode statistics blocks, and appends it at the player end tag;
 * ReadPlayerStats then repairs the selected level. SavePlayers writes the same tree with
 * mixed-case names, while reading matches lowercase ones. Each caught read or write failure calls
 * ForgetToleratedFailure and is logged, so a damaged file yields the profiles read before the
 * damage.
 */
#include "game/app/Players.h"

#include "engine/app/Log.h"
#include "engine/data/XmlBinReader.h"
#include "engine/data/XmlWriter.h"
#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/SoundManager.h"
#include "game/screens/Player.h"

#include <cerrno>
#include <cstring>

namespace
{
const char* const kPlayersFile = "players.xml";
// Indexed by time mode, 0 to 2; ReadPlayerAttribute keeps SelectedMode inside this range.
const char* const kStatsElements[3] = {"RelaxStats", "NormalStats", "HardcoreStats"};

// The plain decimal number that follows the first `prefixLength` characters of a name, or -1 when
// the rest is not one or is not below `limit`.
int32_t IndexAfter(const PoolString& name, int32_t prefixLength, int32_t limit)
{
    // At most nine digits keeps value under 1,000,000,000, so it cannot overflow int32_t; an empty
    // rest is rejected. Example: "level_time_42" with prefix 11 gives 42, or -1 when limit is 40.
    const int32_t length = name.Length() - prefixLength;
    if (length < 1 || length > 9)
        return -1;
    int32_t value = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char c = name.CStr()[prefixLength + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value < limit ? value : -1;
}

// Exact, case-sensitive comparison of the whole name.
bool Is(const PoolString& name, const char* text)
{
    return std::strcmp(name.CStr(), text) == 0;
}

// Matches the part anywhere in the name, not only at its start.
bool Contains(const PoolString& name, const char* part)
{
    return std::strstr(name.CStr(), part) != nullptr;
}

// Only logs the attribute and the reason; the caller returns right after.
void SkipAttribute(const PoolString& name, const char* why)
{
    appLog("%s: attribute %s skipped (%s)", kPlayersFile, name.CStr(), why);
}

// One attribute of a "Player" element into the player being read.
void ReadPlayerAttribute(Game::Player& player, const XmlBinAttribute& attribute)
{
    const PoolString name = attribute.GetName();
    // Names not listed below are ignored without a log line.
    if (Is(name, "name"))
        player.Name = attribute.AsString();
    else if (Is(name, "selectedmode"))
    {
        const int32_t mode = attribute.AsInt();
        // A mode the statistics cannot serve would fail every later look-up.
        player.SelectedMode = mode >= 0 && mode <= 2 ? mode : 1;
        // Logs only when the clamp changed the value, e.g. 5 or -1 becomes 1; a valid 0 passes
        // silently.
        if (mode != player.SelectedMode)
            SkipAttribute(name, "no such time mode, normal taken");
    }
    else if (Is(name, "musicvolume"))
        player.MusicVolume = attribute.AsFloat();
    else if (Is(name, "effectsvolume"))
        player.EffectsVolume = attribute.AsFloat();
    else if (Is(name, "showtips"))
        player.ShowTips = attribute.AsBool();
    else if (Is(name, "fullscreen"))
        player.FullScreen = attribute.AsBool();
    else if (Is(name, "disablevoices"))
        player.DisableVoices = attribute.AsBool();
}

// Per-level and per-comic attributes carry their index after a fixed prefix, and their values
// merge into what stats already holds rather than replacing it.
void ReadStatsAttribute(Game::PlayerStats& stats, const XmlBinAttribute& attribute)
{
    const PoolString name = attribute.GetName();
    const int32_t levels = stats.Levels.Count();
    if (Is(name, "expirience"))
        stats.Expirience = attribute.AsInt();
    else if (Is(name, "lastselectedlevelindex"))
        stats.LastSelectedLevelIndex = attribute.AsInt();
    else if (Contains(name, "level_rating_") || Contains(name, "level_points_") || Contains(name, "level_time_"))
    {
        // The time attribute is the one named by neither other prefix; "level_time_" is 11
        // characters, the other two prefixes 13.
        const bool time = !Contains(name, "level_rating_") && !Contains(name, "level_points_");
        // The number is read from a fixed offset, so the name is taken to start with its prefix;
        // an index at or past the level count skips the attribute.
        const int32_t n = IndexAfter(name, time ? 11 : 13, levels);
        if (n < 0)
            return SkipAttribute(name, "no level of that number");
        Game::LevelStats& level = *stats.Levels.At(n).Get();
        if (Contains(name, "level_rating_"))
        {
            const int32_t rating = attribute.AsInt();
            // Keeps the better of memory and file: the higher rating, the higher points, the lower
            // time. Example: stored rating 2 and file rating 1 leaves 2.
            level.Rating = rating > level.Rating ? rating : level.Rating;
        }
        else if (!time)
        {
            const int32_t points = attribute.AsInt();
            level.Points = points > level.Points ? points : level.Points;
        }
        else
        {
            const float seconds = attribute.AsFloat();
            level.Time = seconds < level.Time ? seconds : level.Time;
        }
    }
    else if (Contains(name, "comics_unlocked_") || Contains(name, "comics_first_shown_"))
    {
        const bool unlocked = Contains(name, "comics_unlocked_");
        // "comics_unlocked_" is 16 characters and "comics_first_shown_" 19; the index must be
        // below kComicsCount.
        const int32_t n = IndexAfter(name, unlocked ? 16 : 19, Game::PlayerStats::kComicsCount);
        if (n < 0)
            return SkipAttribute(name, "no comic of that number");
        const bool value = attribute.AsBool();
        (unlocked ? stats.ComicsUnlocked : stats.ComicsFirstShown).At(n) = value ? 1 : 0;
    }
}
} // namespace

namespace Game
{
// Reads every attribute of the current stats element, then points LastSelectedLevelIndex at an
// existing, unlocked level.
void ReadPlayerStats(PlayerStats& stats, XmlBinReader& reader)
{
    for (int32_t i = 0; i < reader.attributeCount; ++i)
    {
        const XmlBinAttribute& attribute = reader.GetAttribute(i);
        // Each attribute has its own try, so one bad value does not stop the rest of the block.
        try
        {
            ReadStatsAttribute(stats, attribute);
        }
        catch (int)
        {
            ForgetToleratedFailure();
            // A value of a type its getter refuses (or a name outside the table): that value only.
            appLog("%s: an attribute of a statistics block could not be read", kPlayersFile);
        }
    }
    const int32_t count = stats.Levels.Count();
    // With no levels at all the index also ends at 0; the next step needs a count of at least 2,
    // so Levels is not indexed then.
    if (stats.LastSelectedLevelIndex < 0 || stats.LastSelectedLevelIndex >= count)
    {
        appLog("%s: selected level %d out of range, the first taken", kPlayersFile, stats.LastSelectedLevelIndex);
        stats.LastSelectedLevelIndex = 0;
    }
    // A selected level that is locked falls back to the last open one before the first locked.
    if (count >= 2 && stats.Levels.At(stats.LastSelectedLevelIndex)->Rating == -1)
    {
        // Rating -1 marks a locked level. Example: ratings 3, 2, -1, -1 with index 3 selected: the
        // first locked is 2, so index 1 is taken. The loop starts at 1 so that i - 1 is always a
        // level.
        for (int32_t i = 1; i < count; ++i)
            if (stats.Levels.At(i)->Rating == -1)
            {
                stats.LastSelectedLevelIndex = i - 1;
                break;
            }
    }
}

// Appends the file's named profiles to players without clearing it first, and sets gGame's current
// player.
void LoadPlayers(PoolArray<Handle<>>& players)
{
    XmlBinReader reader;
    bool opened = true;
    try
    {
        reader.Open(PoolString(kPlayersFile), true);
    }
    catch (int)
    {
        ForgetToleratedFailure();
        // A binary file cut short fails in its node table: it reads as an empty file.
        appLog("%s: the file is damaged and reads as empty", kPlayersFile);
        // The read loop then never runs, so no profile comes from the file.
        opened = false;
    }
    PoolWString currentName;
    // The pending player takes the attributes of whatever elements are read; a fresh one is made
    // only after a named player is appended, so a player end tag without a name lets the next
    // player element write into the same object.
    Handle<Player> pending = CreatePlayer();
    Handle<Player> current;
    try
    {
        while (opened && reader.Read())
        {
            const PoolString element = reader.GetElementName();
            if (reader.nodeType == XmlBinReader::NodeStart)
            {
                if (Is(element, "players"))
                {
                    for (int32_t i = 0; i < reader.attributeCount; ++i)
                    {
                        const XmlBinAttribute& attribute = reader.GetAttribute(i);
                        try
                        {
                            // Only currentplayer is used; it is compared with the name of each
                            // profile appended later.
                            if (Is(attribute.GetName(), "currentplayer"))
                                currentName = attribute.AsString();
                        }
                        catch (int)
                        {
                            ForgetToleratedFailure();
                            appLog("%s: the current player's name could not be read", kPlayersFile);
                        }
                    }
                }
                else if (Is(element, "player"))
                {
                    for (int32_t i = 0; i < reader.attributeCount; ++i)
                    {
                        try
                        {
                            ReadPlayerAttribute(*pending.Get(), reader.GetAttribute(i));
                        }
                        catch (int)
                        {
                            ForgetToleratedFailure();
                            appLog("%s: an attribute of a player could not be read", kPlayersFile);
                        }
                    }
                }
                else
                {
                    // Matched by lowercasing the written names, so RelaxStats, NormalStats and
                    // HardcoreStats fill modes 0, 1 and 2.
                    for (int32_t mode = 0; mode < 3; ++mode)
                        if (Is(element, PoolString(kStatsElements[mode]).ToLower().CStr()))
                            ReadPlayerStats(*pending->Stats.At(mode).Get(), reader);
                }
            }
            else if (reader.nodeType == XmlBinReader::NodeEnd && Is(element, "player") && !pending->Name.IsEmpty())
            {
                // Appended at the end tag, after all of its stats blocks have been read into it.
                players.Append(pending);
                // When several profiles share the current name, the last of them becomes current.
                if (PoolWString::Equals(pending->Name, currentName))
                    current = pending;
                // Every profile takes a few hundred blocks of the fixed block table; past half of it
                // the levels would find no room, so a file of thousands of profiles keeps the first.
                if (gMemoryManager->liveCount > MemoryManager::kSlotCount / 2)
                {
                    appLog("%s: more profiles than the game can hold, the first %d kept", kPlayersFile,
                           int(players.Count()));
                    // The break leaves the pending player unappended and ends the walk.
                    break;
                }
                pending = CreatePlayer();
            }
        }
    }
    catch (int)
    {
        ForgetToleratedFailure();
        // A file cut short keeps the profiles read before the cut.
        appLog("%s: reading stopped at a damaged node", kPlayersFile);
    }
    // With no current name the first profile is taken; a name that matched no profile leaves
    // current empty.
    if (currentName.IsEmpty() && players.Count() > 0)
        current = Handle<Player>(players.At(0).Slot(), true);
    // Without a game object the choice is dropped, though players is still filled.
    if (gGame)
        gGame->currentPlayer = current;
}

// Rewrites the whole file from the game's players: a Players element with CurrentPlayer, one
// Player element per profile, and inside it the three stats elements with one attribute per level
// and per comic index. Handles that are not Players are skipped.
void Game::SavePlayers()
{
    try
    {
        XmlWriter writer{PoolString(kPlayersFile)};
        writer.BeginElement(PoolString("Players"));
        // Without a current player the attribute is left out, and the next load takes the first
        // profile.
        if (Player* current = currentPlayer.Get())
            writer.WriteAttribute(PoolString("CurrentPlayer"), current->Name);
        for (int32_t p = 0; p < players.Count(); ++p)
        {
            auto* player = dynamic_cast<Player*>(players.At(p).Get());
            if (!player)
                continue;
            writer.BeginElement(PoolString("Player"));
            writer.WriteAttribute(PoolString("Name"), player->Name);
            writer.WriteAttributeInt(PoolString("SelectedMode"), player->SelectedMode);
            writer.WriteAttributeFloat(PoolString("MusicVolume"), player->MusicVolume);
            writer.WriteAttributeFloat(PoolString("EffectsVolume"), player->EffectsVolume);
            writer.WriteAttributeBool(PoolString("ShowTips"), player->ShowTips);
            writer.WriteAttributeBool(PoolString("FullScreen"), player->FullScreen);
            writer.WriteAttributeBool(PoolString("DisableVoices"), player->DisableVoices);
            for (int32_t mode = 0; mode < 3; ++mode)
            {
                const PlayerStats& stats = *player->Stats.At(mode).Get();
                writer.BeginElement(PoolString(kStatsElements[mode]));
                writer.WriteAttributeInt(PoolString("Expirience"), stats.Expirience);
                writer.WriteAttributeInt(PoolString("LastSelectedLevelIndex"), stats.LastSelectedLevelIndex);
                for (int32_t n = 0; n < stats.Levels.Count(); ++n)
                {
                    const PoolString number = PoolString::FromInt(n, 0);
                    const LevelStats& level = *stats.Levels.At(n).Get();
                    // Each name is a read prefix plus the index, e.g. level_rating_0, so a file
                    // written here reads back through IndexAfter.
                    writer.WriteAttributeInt(PoolString::Concat(PoolString("level_rating_"), number), level.Rating);
                    writer.WriteAttributeInt(PoolString::Concat(PoolString("level_points_"), number), level.Points);
                    writer.WriteAttributeFloat(PoolString::Concat(PoolString("level_time_"), number), level.Time);
                }
                for (int32_t n = 0; n < stats.ComicsUnlocked.Count(); ++n)
                    writer.WriteAttributeBool(PoolString::Concat(PoolString("comics_unlocked_"), PoolString::FromInt(n, 0)),
                                              stats.ComicsUnlocked.At(n) != 0);
                for (int32_t n = 0; n < stats.ComicsFirstShown.Count(); ++n)
                    writer.WriteAttributeBool(
                        PoolString::Concat(PoolString("comics_first_shown_"), PoolString::FromInt(n, 0)),
                        stats.ComicsFirstShown.At(n) != 0);
                writer.EndElement();
            }
            writer.EndElement();
        }
        writer.EndElement();
        writer.Save();
    }
    catch (...)
    {
        // Every exception type is caught here; an errno of 0 gives the generic text.
        ForgetToleratedFailure();
        // A dozen places save after a change; none of them can do more than the log line.
        appLog("Cannot save %s: %s", kPlayersFile, errno != 0 ? std::strerror(errno) : "write failed");
    }
}

// Replaces gGame's players with the file's and applies the current player's music volume, effects
// volume and full-screen flag; without a player 0.5, 1.0 and full screen on.
void LoadPlayersAndOptions()
{
    gGame->players.Clear();
    LoadPlayers(gGame->players);
    Player* player = gGame->currentPlayer.Get();
    const float music = player ? player->MusicVolume : 0.5f;
    const float effects = player ? player->EffectsVolume : 1.0f;
    FullScreenFlag = player ? (player->FullScreen ? 1 : 0) : 1;
    // Group 1 gets the music volume and group 0 the effects volume.
    ApplyGroupVolume(music, 1);
    ApplyGroupVolume(effects, 0);
}

// Recomputes the bounds of every GameObject on the current screen, then stores the flag in the
// current player and saves the file; without a player nothing is stored or saved.
void OnFullScreenChanged(bool fullScreen)
{
    Handle<> screenHandle = GetCurrentScreen();
    if (auto* screen = dynamic_cast<GameScreen*>(screenHandle.Get()))
        for (int32_t i = 0; i < screen->objects.Count(); ++i)
            if (auto* object = dynamic_cast<GameObject*>(screen->objects.At(i).Get()))
                object->UpdateBounds();
    if (Player* player = gGame->currentPlayer.Get())
    {
        player->FullScreen = fullScreen;
        gGame->SavePlayers();
    }
}
} // namespace Game

// An empty handle while gGame is null, so OnFullScreenChanged then finds no screen.
Handle<> GetCurrentScreen()
{
    return gGame ? gGame->currentScreen : Handle<>();
}
