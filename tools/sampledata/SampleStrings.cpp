#include "tools/sampledata/SampleStrings.h"

#include "game/app/StartTables.h"

#include <cctype>

namespace sampledata
{
namespace
{
// The info windows' titles of the map objects' kinds, as the objects name them.
const char* const kObjectInfoKeys[] = {"activate totem goal info",
                                       "almaz info",
                                       "altar info",
                                       "altar2 info",
                                       "boat station info",
                                       "bring chest back goal info",
                                       "brown info",
                                       "build druid hut goal info",
                                       "build ship goal info",
                                       "build snowman goal info",
                                       "bush info",
                                       "cole info",
                                       "cole place info",
                                       "cole weed info",
                                       "collect acorns goal info",
                                       "collect cole goal info",
                                       "collect crate boxes goal info",
                                       "collect statue fragments goal info",
                                       "coolTree info",
                                       "dimaond 1 info",
                                       "dimaond 2 info",
                                       "dimaond 3 info",
                                       "dimaond 4 info",
                                       "dimaond 5 info",
                                       "drive away bear goal info",
                                       "drive away spider goal info",
                                       "field info",
                                       "find flowers goal info",
                                       "find gate key goal info",
                                       "find secret path goal info",
                                       "fire decor info",
                                       "fishing net info",
                                       "foodfactory2 info",
                                       "gate info",
                                       "godsend barall info",
                                       "great wall info",
                                       "head falls info",
                                       "hyiena info",
                                       "magic acorn info",
                                       "magic cristal info",
                                       "magic flowers info",
                                       "map info",
                                       "mushrooms info",
                                       "nest info",
                                       "open tutorial end gate goal info",
                                       "pitcher info",
                                       "pontoon goal info",
                                       "random generation point info",
                                       "remove spider nest goal info",
                                       "remove web goal info",
                                       "repair boat station goal info",
                                       "repair fences goal info",
                                       "repair shuttle goal info",
                                       "repair statue goal info",
                                       "repair stone pillar goal info",
                                       "restore trees goal info",
                                       "restore wheat field goal info",
                                       "ship stage end info",
                                       "ship stage0 info",
                                       "ship stage0 resource info",
                                       "ship stage1 info",
                                       "ship stage1 resource info",
                                       "ship stage2 info",
                                       "ship stage2 resource info",
                                       "shuttle station info",
                                       "snowman0 info",
                                       "snowman1 info",
                                       "snowman2 info",
                                       "sprout info",
                                       "statue fragment info",
                                       "tamohawk info",
                                       "toxicPlants info",
                                       "trader info",
                                       "treasure chest normal info",
                                       "tree info",
                                       "tutorial end gate info",
                                       "upgrade info",
                                       "waterfactory info",
                                       "waterfactory2 info",
                                       "watering humans info"};

// The goal lines' keys, from the game's own table.
std::vector<std::string> GoalKeys()
{
    std::vector<std::string> keys;
    bool built = true;
    try
    {
        GetGoalTextKey(0);
    }
    catch (int)
    {
        built = false;
    }
    if (!built)
        BuildGoalTextKeys();
    for (int32_t type = 0; type < kGoalTypeCount; ++type)
    {
        const PoolString& key = GetGoalTextKey(type);
        if (key.Length() > 0)
            keys.emplace_back(key.CStr(), size_t(key.Length()));
    }
    // Left as found: a game of this process may be using the table.
    if (!built)
        ReleaseGoalTextKeys();
    return keys;
}
} // namespace

std::string NameOfKey(const std::string& key)
{
    std::string name = key;
    for (const char* tail : {" resource info", " goal info", " info", " goal"})
    {
        const std::string t = tail;
        if (name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0)
        {
            name.resize(name.size() - t.size());
            break;
        }
    }
    std::string out;
    for (size_t i = 0; i < name.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '_')
        {
            out += ' ';
            continue;
        }
        // "house1" reads "house 1", "coolTree" reads "cool tree".
        if (i > 0 && std::isdigit(c) && std::isalpha(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])))
        {
            out += ' ';
            out += char(std::tolower(c));
            continue;
        }
        out += char(c);
    }
    if (!out.empty())
        out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::vector<std::vector<std::string>> ScreenStrings()
{
    std::vector<std::vector<std::string>> rows = {
        {"briefing level", "What the village needs on level", "Was das Dorf auf Stufe braucht:"},
        {"gate profit info", "Opens the way", "Öffnet den Weg"},
        {"loading commix", "The story goes on ...", "Die Geschichte geht weiter ..."},
        {"next_animation", "Next", "Weiter"},
        {"skip", "Skip", "Überspringen"},
        {"no upgrades", "No more upgrades", "Kein weiterer Ausbau"},
        {"out of screen", "Out of sight", "Außer Sicht"},
        {"pause continue", "Continue", "Weiter"},
        {"pause restart", "Restart", "Neu starten"},
        {"pause options", "Options", "Optionen"},
        {"pause map", "Map", "Karte"},
        {"message accept restart", "Start the level again?", "Die Stufe neu beginnen?"},
        {"message exit to map", "Leave the level for the map?", "Die Stufe verlassen?"},
        {"main building", "Main building", "Haupthaus"},
        {"thatched hut", "Thatched hut", "Strohhütte"},
        {"corrupted wheat field", "Spoilt wheat field", "Verdorbenes Weizenfeld"},
    };
    for (const char* key : kObjectInfoKeys)
        rows.push_back({key, NameOfKey(key), NameOfKey(key)});
    for (const std::string& key : GoalKeys())
        rows.push_back({key, NameOfKey(key), NameOfKey(key)});
    return rows;
}
} // namespace sampledata
