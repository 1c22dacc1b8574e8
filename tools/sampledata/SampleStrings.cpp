/*
 * Builds the rows of the game's strings sheet, each a key followed by an English and a German
 * line. ScreenStrings gathers the hand-worded rows: its own screen lines, then the object hints of
 * kObjectInfoTexts, then the goal lines of kGoalTexts. GenericStrings gives a fallback row for
 * every level's title and briefing, every object info key and every goal key of the game's table,
 * its text derived from the key by NameOfKey. StringSheetRows merges a given list and a generic
 * list into one sheet, the given rows first and a generic row only where its key is still missing.
 * GoalKeys reads the game's goal table, building it only when the game has not, and releasing only
 * what it built.
 */
#include "tools/sampledata/SampleStrings.h"

#include "game/app/StartTables.h"

#include <cctype>
#include <map>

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

// The kinds whose key is not a word a player knows, and the set pieces whose hint says what to do
// with them; the others are named by their key.
const char* const kObjectInfoTexts[][3] = {
    {"dimaond 1 info", "Diamond", "Diamant"},
    {"dimaond 2 info", "Diamond", "Diamant"},
    {"dimaond 3 info", "Diamond", "Diamant"},
    {"dimaond 4 info", "Diamond", "Diamant"},
    {"dimaond 5 info", "Diamond", "Diamant"},
    {"hyiena info", "Hyena", "Hyaene"},
    {"foodfactory2 info", "Big farm", "Grosser Hof"},
    {"waterfactory info", "Well", "Brunnen"},
    {"waterfactory2 info", "Big well", "Grosser Brunnen"},
    {"tamohawk info", "Tomahawk", "Tomahawk"},
    {"watering humans info", "A thirsty villager at the end of the road. A worker brings him water.",
     "Ein durstiger Dorfbewohner am Ende des Weges. Ein Arbeiter bringt ihm Wasser."},
    {"magic cristal info", "Magic crystal", "Zauberkristall"},
    {"fire decor info", "Camp fire", "Lagerfeuer"},
    {"head falls info", "Skull waterfall", "Schaedelwasserfall"},
    {"great wall info", "A stone of the wall. Once the magic stone is home, a worker pushes it aside.",
     "Ein Stein der Mauer. Ist der Zauberstein daheim, schiebt ein Arbeiter ihn beiseite."},
    {"shuttle station info", "Ferry", "Faehre"},
    {"tutorial end gate info", "The big gate. A worker opens it once the sand skull is empty.",
     "Das grosse Tor. Ein Arbeiter oeffnet es, sobald der Sandschaedel leer ist."},
    // One hint for every stage: it holds before the stone is found and once it is taken.
    {"gate info",
     "The stone gate. The druid studies it; then workers set in its stone, once it is taken from the chest.",
     "Das Steintor. Der Druide erforscht es; dann setzen Arbeiter seinen Stein ein, sobald er aus der Truhe "
     "genommen ist."},
    {"altar info", "An old altar. The druid's cast here stills the skull.",
     "Ein alter Altar. Der Zauber des Druiden hier besaenftigt den Schaedel."},
    {"altar2 info", "A cold altar. The druid's cast here wakes it.",
     "Ein kalter Altar. Der Zauber des Druiden hier weckt ihn."},
};

// Readable goal lines, one for every goal key the goals panel and the briefing can show.
const char* const kGoalTexts[][3] = {
    {"wood goal", "Wood", "Holz"},
    {"water goal", "Water", "Wasser"},
    {"stone goal", "Stone", "Stein"},
    {"silver goal", "Silver", "Silber"},
    {"food goal", "Food", "Nahrung"},
    // Only a bridge that lies broken when the level starts counts (one broken later by the troll or a
    // quake does not); level 40, whose bridges start whole, counts its cave's rubble here.
    {"bridge goal", "Bridges broken at the start, or cave rubble",
     "Anfangs kaputte Bruecken oder Hoehlengeroell"},
    {"long bridge goal", "Long bridges mended", "Reparierte lange Bruecken"},
    {"stair goal", "Stairs mended", "Reparierte Treppen"},
    {"deck goal", "Decks mended", "Reparierte Stege"},
    // Falling rocks count here as they land: level 23's rock counts one before its heap is cleared.
    {"road woods goal", "Road blocks and fallen rocks", "Wegsperren und gefallene Felsen"},
    {"tree goal", "Trees", "Baeume"},
    {"light fire goal", "Fires lit", "Entzuendete Feuer"},
    {"quest chest goal", "Chests", "Truhen"},
    {"upgrade main building goal", "Main building raised", "Haupthaus ausgebaut"},
    {"build house1 goal", "Huts built", "Gebaute Huetten"},
    {"build house2 goal", "Houses built", "Gebaute Haeuser"},
    {"build house3 goal", "Stone houses built", "Gebaute Steinhaeuser"},
    {"build house4 goal", "Big houses built", "Gebaute grosse Haeuser"},
    {"build house5 goal", "Manors built", "Gebaute Gutshaeuser"},
    {"build house6 goal", "Halls built", "Gebaute Hallen"},
    {"build foodfactory1 goal", "Farms built", "Gebaute Hoefe"},
    {"build woodfactory1 goal", "Sawmills built", "Gebaute Saegewerke"},
    {"build stonefactory1 goal", "Stone pits built", "Gebaute Steinbrueche"},
    {"build foodfactory2 goal", "Big farms built", "Gebaute grosse Hoefe"},
    {"build woodfactory2 goal", "Big sawmills built", "Gebaute grosse Saegewerke"},
    {"build stonefactory2 goal", "Big stone pits built", "Gebaute grosse Steinbrueche"},
    {"destroy house1 goal", "Huts pulled down", "Abgerissene Huetten"},
    {"destroy house2 goal", "Houses pulled down", "Abgerissene Haeuser"},
    {"destroy house3 goal", "Stone houses pulled down", "Abgerissene Steinhaeuser"},
    {"destroy house4 goal", "Big houses pulled down", "Abgerissene grosse Haeuser"},
    {"destroy house5 goal", "Manors pulled down", "Abgerissene Gutshaeuser"},
    {"destroy house6 goal", "Halls pulled down", "Abgerissene Hallen"},
    {"destroy foodfactory1 goal", "Farms pulled down", "Abgerissene Hoefe"},
    {"destroy woodfactory1 goal", "Sawmills pulled down", "Abgerissene Saegewerke"},
    {"destroy stonefactory1 goal", "Stone pits pulled down", "Abgerissene Steinbrueche"},
    {"destroy foodfactory2 goal", "Big farms pulled down", "Abgerissene grosse Hoefe"},
    {"destroy woodfactory2 goal", "Big sawmills pulled down", "Abgerissene grosse Saegewerke"},
    {"destroy stonefactory2 goal", "Big stone pits pulled down", "Abgerissene grosse Steinbrueche"},
    {"restore settlement goal", "Settlement restored", "Siedlung wiederhergestellt"},
    {"upgrade house11 goal", "Huts improved", "Verbesserte Huetten"},
    {"upgrade house21 goal", "Houses improved", "Verbesserte Haeuser"},
    {"upgrade house31 goal", "Stone houses improved", "Verbesserte Steinhaeuser"},
    {"upgrade house41 goal", "Big houses improved", "Verbesserte grosse Haeuser"},
    {"upgrade house51 goal", "Manors improved", "Verbesserte Gutshaeuser"},
    {"upgrade house61 goal", "Halls improved", "Verbesserte Hallen"},
    {"upgrade house12 goal", "Huts improved twice", "Zweimal verbesserte Huetten"},
    {"upgrade house22 goal", "Houses improved twice", "Zweimal verbesserte Haeuser"},
    {"upgrade house32 goal", "Stone houses improved twice", "Zweimal verbesserte Steinhaeuser"},
    {"upgrade house42 goal", "Big houses improved twice", "Zweimal verbesserte grosse Haeuser"},
    {"upgrade house52 goal", "Manors improved twice", "Zweimal verbesserte Gutshaeuser"},
    {"upgrade house62 goal", "Halls improved twice", "Zweimal verbesserte Hallen"},
    {"repair fences goal info", "Fences mended", "Reparierte Zaeune"},
    {"find flowers goal info", "Flowers", "Blumen"},
    {"find secret path goal info", "Find the secret path", "Finde den geheimen Pfad"},
    {"build druid hut goal info", "Build the druid hut", "Baue die Druidenhuette"},
    {"activate totem goal info", "Totems woken", "Geweckte Totems"},
    {"find gate key goal info", "Find the gate's key", "Finde den Schluessel des Tors"},
    {"open tutorial end gate goal info", "Open the gate", "Oeffne das Tor"},
    {"find right path goal info", "Signs read", "Gelesene Wegweiser"},
    {"restore wheat field goal info", "Wheat fields restored", "Erneuerte Weizenfelder"},
    {"repair shuttle goal info", "Mend the ferry", "Repariere die Faehre"},
    {"drive away bear goal info", "Drive the bear away", "Vertreibe den Baeren"},
    {"collect acorns goal info", "Acorns", "Eicheln"},
    {"restore trees goal info", "Trees brought back", "Zurueckgebrachte Baeume"},
    {"pontoon goal info", "Pontoons mended", "Reparierte Pontons"},
    {"collect crate boxes goal info", "Crates", "Kisten"},
    {"repair stone pillar goal info", "Mend the stone pillar", "Repariere die Steinsaeule"},
    {"drive away spider goal info", "Drive the spiders away", "Vertreibe die Spinnen"},
    {"bring chest back goal info", "Bring the chest back", "Bring die Truhe zurueck"},
    {"collect cole goal info", "Cole", "Kohl"},
    {"build ship goal info", "Build the ship", "Baue das Schiff"},
    {"build snowman goal info", "Snowman", "Schneemann"},
    {"remove spider nest goal info", "Spider nest", "Spinnennest"},
    {"talk good shaman", "Talk to the good shaman", "Sprich mit dem guten Schamanen"},
    {"talk evil shaman", "Talk to the evil shaman", "Sprich mit dem boesen Schamanen"},
    {"talk elder", "Talk to the elder", "Sprich mit dem Aeltesten"},
    {"talk trader", "Talk to the trader", "Sprich mit dem Haendler"},
    {"rpair thatched hut", "Mend the thatched hut", "Repariere die Strohhuette"},
    {"tree put out", "Put out the burning trees", "Loesche die brennenden Baeume"},
    {"repair boat station goal info", "Mend the boat station", "Repariere den Bootssteg"},
    {"head falls task", "Still the skull's waters", "Bring das Wasser des Schaedels zur Ruhe"},
    {"collect statue fragments goal info", "Statue fragments", "Statuenteile"},
    // Level 18 mends two statues, level 4 one.
    {"repair statue goal info", "Statues mended", "Reparierte Statuen"},
    {"first talk azteck", "Talk to the stranger", "Sprich mit dem Fremden"},
    {"second tallk azteck", "Talk to the stranger again", "Sprich noch einmal mit dem Fremden"},
    {"Damb goal info", "Dams mended", "Reparierte Daemme"},
    {"remove web goal info", "Webs cleared", "Entfernte Netze"},
    {"Choke a fire", "Put out the fire", "Loesche das Feuer"},
    {"Repair Building Elder Goal Info", "Mend the elder's hut", "Repariere die Huette des Aeltesten"},
    {"Repair Wagon Goal Info", "Mend the trader's wagon", "Repariere den Wagen des Haendlers"},
    {"build Garden goal", "Gardens built", "Gebaute Gaerten"},
    {"destroy Garden goal", "Gardens pulled down", "Abgerissene Gaerten"},
    {"collect toxic plants", "Poison plants gathered", "Gesammelte Giftpflanzen"},
    {"collect cool tree", "Gather the healing herb", "Sammle das Heilkraut"},
    {"cure azteck ill", "Heal the stranger", "Heile den Fremden"},
    {"cooking grass", "Cook the healing herb", "Koche das Heilkraut"},
    {"repear parsing ship", "Take the wreck apart", "Zerlege das Wrack"},
    {"collect map", "Find the map", "Finde die Karte"},
    {"kick away trol", "Drive the troll off", "Vertreibe den Troll"},
    {"chath_maximum_fishing", "Catch the biggest fish", "Fang den groessten Fisch"},
    {"find_input_in_holl", "Find the way into the cave", "Finde den Weg in die Hoehle"},
    {"open cocoon", "Open the cocoon", "Oeffne den Kokon"},
    {"watering_humans", "Give the villagers water", "Gib den Dorfbewohnern Wasser"},
    {"kill trol", "Turn the troll to stone", "Verwandle den Troll in Stein"},
    {"talk_greebnik", "Talk to the red-bearded man", "Sprich mit dem Rotbart"},
    {"grow_greeb", "Mushrooms grown", "Gewachsene Pilze"},
    {"bonus 0 goal", "Diamonds", "Diamanten"},
    {"bonus 1 goal", "Bonus stars", "Bonussterne"},
    {"find stone kings", "Find the crystal", "Finde den Kristall"},
    {"study gate", "Study the stone gate", "Erforsche das Steintor"},
    // Level 36's stone opens its gate, level 42's magic stone lets its wall's stones be pushed aside:
    // the lines name neither.
    {"find stone", "Find the stone that opens the way", "Finde den Stein, der den Weg oeffnet"},
    {"insert stone", "Open the way with the stone", "Oeffne den Weg mit dem Stein"},
    {"find child boy", "Find the boy", "Finde den Jungen"},
    {"find shit", "Clear the snowdrift", "Raeume die Schneewehe"},
    {"find druid", "Find the druid", "Finde den Druiden"},
    {"find tamohawk", "Find the axe", "Finde die Axt"},
    {"find mine", "Dig out the mine", "Grabe die Mine aus"},
    {"grow leaves", "Grow the leaves", "Lass die Blaetter wachsen"},
    {"study totem", "Study the totem", "Erforsche das Totem"},
    {"talk azteck find child", "Ask the stranger about the boy", "Frag den Fremden nach dem Jungen"},
    {"talk child find tamohawk", "Ask the boy about the axe", "Frag den Jungen nach der Axt"},
    {"talk red beard", "Talk to the red-bearded man", "Sprich mit dem Rotbart"},
    {"cast altar in 19 lvl", "Wake the cold altar", "Wecke den kalten Altar"},
    {"fire decor Put Out", "Put out the fire places", "Loesche die Feuerstellen"},
    {"sail away", "Sail the ship away", "Segle mit dem Schiff davon"},
    {"resource to fill", "Fill the stores", "Fuelle die Vorraete"},
    {"pipe breakage", "Mend the pipe", "Repariere das Rohr"},
    {"clean field", "Clear the field", "Raeume das Feld"},
    {"repair big bridge 1", "Big bridge: first stage", "Grosse Bruecke: erster Abschnitt"},
    {"repair big bridge 2", "Big bridge: second stage", "Grosse Bruecke: zweiter Abschnitt"},
    {"repair big bridge 3", "Big bridge: last stage", "Grosse Bruecke: letzter Abschnitt"},
    {"repair chine hous", "Mend the broken house", "Repariere das kaputte Haus"},
    {"repair ship", "Mend the ship", "Repariere das Schiff"},
    {"remove ice floe", "Ice floes cleared", "Entfernte Eisschollen"},
    // Also the statue's own hint.
    {"repair statue2", "Mend the broken statue", "Repariere die zerbrochene Statue"},
    {"talk chinese 01", "Talk to the traveller", "Sprich mit dem Reisenden"},
    {"_zagluhka", "Keep going", "Weiter so"},
    {"take pitcher", "Take the pitcher", "Nimm den Krug"},
};

// The goal lines' keys, from the game's own table.
std::vector<std::string> GoalKeys()
{
    // Keys are collected in the table's order of goal types, so the result follows the game's
    // numbering with the empty entries left out.
    std::vector<std::string> keys;
    // Assumed built until the probe below says otherwise; this flag also decides whether the table
    // is released at the end.
    bool built = true;
    // GetGoalTextKey(0) serves as a probe: an int thrown from it is taken to mean the table does
    // not exist yet. An exception of any other type is not caught and leaves this function.
    try
    {
        // Only the throw matters here; the key returned for type 0 is read again in the loop
        // below.
        GetGoalTextKey(0);
    }
    catch (int)
    {
        // From here on this call owns the table it is about to build, and it must release that
        // table before returning.
        built = false;
    }
    // A table a running game already built is neither rebuilt here nor released later, so its keys
    // stay as the game made them.
    if (!built)
        BuildGoalTextKeys();
    // Every type from 0 to kGoalTypeCount - 1 is read; the probe or the build above must come
    // first, or these reads would hit a table that does not exist.
    for (int32_t type = 0; type < kGoalTypeCount; ++type)
    {
        // Held by reference: the key's text is copied into keys before the table can be released.
        const PoolString& key = GetGoalTextKey(type);
        // A goal type with an empty key has no line and is skipped, so the result can hold fewer
        // than kGoalTypeCount keys. The copy uses the key's length rather than a terminator.
        if (key.Length() > 0)
            keys.emplace_back(key.CStr(), size_t(key.Length()));
    }
    // Left as found: a game of this process may be using the table.
    if (!built)
        ReleaseGoalTextKeys();
    // The keys are plain std::string copies and stay valid after the release above.
    return keys;
}
} // namespace

// Derives a readable name from a key in four steps: one known tail is cut off, underscores become
// spaces, letter-digit and lower-upper joins are split, and the first character is raised. For
// example, "ship stage0 resource info" loses " resource info" and reads "Ship stage 0", and
// "chath_maximum_fishing" reads "Chath maximum fishing".
std::string NameOfKey(const std::string& key)
{
    // Works on a copy so the tail can be cut without touching the caller's key.
    std::string name = key;
    // The longer tails are tried first: with " info" tried before " resource info", "ship stage0
    // resource info" would keep " resource" and read "Ship stage 0 resource". The matching is
    // case-sensitive, so "Repair Building Elder Goal Info" keeps its tail.
    for (const char* tail : {" resource info", " goal info", " info", " goal"})
    {
        const std::string t = tail;
        // The strict size test means a key made of nothing but a tail, such as " goal", is left
        // whole instead of being cut down to an empty name.
        if (name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0)
        {
            // Only the tail's characters are dropped; the space in front of it belongs to the
            // tail, so no trailing space is left behind.
            name.resize(name.size() - t.size());
            // At most one tail is removed: "x goal info" becomes "x" and is not then searched for
            // " goal" again.
            break;
        }
    }
    // Built character by character, because splitting a join inserts characters and the result can
    // be longer than name.
    std::string out;
    for (size_t i = 0; i < name.size(); ++i)
    {
        // The character is converted to unsigned char before any ctype call, since those calls
        // take only values in unsigned char's range or EOF, and a plain char holding a byte above
        // 127 would be negative.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // An underscore only becomes a space; the character after it is kept as it is, so
        // "talk_greebnik" reads "Talk greebnik".
        if (c == '_')
        {
            // The continue skips the join checks, so an underscore is never followed by a second
            // space.
            out += ' ';
            continue;
        }
        // "house1" reads "house 1", "coolTree" reads "cool tree".
        if (i > 0 && std::isdigit(c) && std::isalpha(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        // Only a capital that directly follows a small letter starts a new word. A capital after a
        // space, such as "Building" in "Repair Building Elder Goal Info", is kept with its case,
        // and a run of capitals is never split.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])))
        {
            // The space goes before the lowered letter, so "coolTree" becomes "cool" + " " + "t" +
            // "ree".
            out += ' ';
            out += char(std::tolower(c));
            // Skips the plain append below, which would add the capital a second time.
            continue;
        }
        // Runs of digits stay together, since a digit is split off only from a letter: "level 44"
        // keeps "44" in one piece.
        out += char(c);
    }
    // An empty key gives an empty name, and the guard keeps out[0] from being touched on an empty
    // string.
    if (!out.empty())
        out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    // Only the first character is raised; every other letter keeps the case the steps above left
    // it in.
    return out;
}

// Returns the hand-worded rows as {key, English, German}. Because StringSheetRows keeps a key at
// its first position, a key repeated later in these rows with the same words adds nothing, and
// with other words it stops the merge.
std::vector<std::vector<std::string>> ScreenStrings()
{
    // The screen lines come first, then the object hints and then the goal lines. A few of these
    // keys, such as the subtitles of levels 4, 23, 32 and 39, are also made by GenericStrings, and
    // they override its rows when these rows are merged as the given list.
    std::vector<std::vector<std::string>> rows = {
        {"briefing level", "What the village needs on level", "Was das Dorf auf Stufe braucht:"},
        // Shown under a locked gate's name: only its key opens it.
        {"gate profit info", "Locked: find its key first.", "Verschlossen: finde zuerst den Schluessel."},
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
        // The titles and descriptions the briefing and the map's pop-up read, for the levels whose
        // own group does not give them.
        {"briefing header subtitle level 4", "The old landmarks", "Die alten Wahrzeichen"},
        // The statue and the ice ship show nothing until what opens them is done: the words say it.
        {"briefing level 4",
         "Build the bridge and the ship. The fragment mends the statue, broken floes free the ice ship. The "
         "druid's hut takes no orders.",
         "Baue die Bruecke und das Schiff. Das Stueck repariert die Statue, gebrochene Schollen befreien das "
         "Eisschiff. Die Huette des Druiden nimmt keine Befehle."},
        {"briefing header subtitle level 23", "The falling rock", "Der fallende Fels"},
        {"briefing header subtitle level 32", "The snowy village", "Das verschneite Dorf"},
        // The camp fires burn from the start and take no press, no fire reaches the farm and the
        // intact hut takes no press: the briefing says so.
        {"briefing level 32",
         "Wake the totems, build a snowman. Camp fires burn through the blizzard; the farm stays frozen; the "
         "druid's hut takes no orders.",
         "Wecke die Totems, baue einen Schneemann. Lagerfeuer brennen durch den Schneesturm; der Hof bleibt "
         "gefroren; die Huette des Druiden nimmt keine Befehle."},
        {"briefing header subtitle level 39", "The troll's road", "Der Weg des Trolls"},
    };
    // Each fixed three-column entry is copied into a row of three strings, so later code does not
    // depend on the shape of the arrays.
    for (const auto& text : kObjectInfoTexts)
        rows.push_back({text[0], text[1], text[2]});
    // The goal lines cover keys from the game's goal table and also the info keys of goals, so
    // some keys here also appear in kObjectInfoKeys.
    for (const auto& text : kGoalTexts)
        rows.push_back({text[0], text[1], text[2]});
    // The result holds the screen rows, plus one row for each entry of kObjectInfoTexts and one
    // for each entry of kGoalTexts.
    return rows;
}

// Gives a fallback row for every key a player can meet, with the same derived name in both
// columns; German players therefore see an English-derived name wherever no worded row replaces
// it.
std::vector<std::vector<std::string>> GenericStrings()
{
    // Every point of the map names its level in its pop-up: the levels of the tree have their own
    // titles, the others their chapter's.
    const char* const lands[][2] = {{"By the river", "Am Fluss"},
                                    {"In the sand country", "Im Sandland"},
                                    {"In the canyons", "In den Schluchten"},
                                    {"In the snow country", "Im Schneeland"}};
    // Rows are added in the order levels, object info keys, goal keys; a key repeated across these
    // groups is kept once, at its first position, by the merge.
    std::vector<std::vector<std::string>> rows;
    // Two rows are made for each of the levels 1 to 44: its subtitle and its briefing.
    for (int level = 1; level <= 44; ++level)
    {
        // Levels 1-10 map to chapter 0, 11-20 to 1, 21-30 to 2 and 31-40 to 3; levels 41 to 44 map
        // to chapters 0 to 3 one each. For example, level 35 gives (35 - 1) / 10 = 3, "In the snow
        // country", and level 42 gives 42 - 41 = 1, "In the sand country". Every level from 1 to
        // 44 stays inside the four entries of lands.
        const int chapter = level > 40 ? level - 41 : (level - 1) / 10;
        // The number is written in plain decimal, matching keys such as "briefing level 32" in
        // ScreenStrings.
        const std::string n = std::to_string(level);
        // A subtitle names only the chapter's land; the worded subtitles in ScreenStrings replace
        // it for their levels.
        rows.push_back({"briefing header subtitle level " + n, lands[chapter][0], lands[chapter][1]});
        // Every level gets the same placeholder briefing unless a worded "briefing level N" row
        // comes first in the merge.
        rows.push_back({"briefing level " + n, "Help the village grow.", "Hilf dem Dorf zu wachsen."});
    }
    // NameOfKey is called once for each column, so both languages get the same text, for example
    // "Cool tree" for "coolTree info".
    for (const char* key : kObjectInfoKeys)
        rows.push_back({key, NameOfKey(key), NameOfKey(key)});
    // GoalKeys may build and release the game's table during this call; each key it returns that a
    // worded row does not already cover gets its derived name.
    for (const std::string& key : GoalKeys())
        rows.push_back({key, NameOfKey(key), NameOfKey(key)});
    // The rows are not deduplicated here; that is left to StringSheetRows.
    return rows;
}

// Merges given and generic rows into rows, keyed by each row's first column. On success it returns
// true with every given key at its first position, followed by the generic keys that were not yet
// present. On a conflict it returns false with error set.
bool StringSheetRows(const std::vector<std::vector<std::string>>& given,
                     const std::vector<std::vector<std::string>>& generic,
                     std::vector<std::vector<std::string>>& rows, std::string& error)
{
    // Any earlier content of rows is dropped, so the indexes stored in at below always match
    // positions in rows.
    rows.clear();
    // Maps each key to the index of its row in rows, for finding repeats without searching the
    // sheet.
    std::map<std::string, size_t> at;
    for (const std::vector<std::string>& row : given)
    {
        // A row with no key cannot be looked up and is left out of the sheet altogether.
        if (row.empty())
            continue;
        // The index is recorded before the push, so rows.size() is exactly the position the new
        // row is about to take.
        const auto [found, added] = at.emplace(row.front(), rows.size());
        // A repeat that matches its first row in every column, German included, is dropped without
        // an error.
        if (added)
            rows.push_back(row);
        else if (rows[found->second] != row)
        {
            // The game keeps the later row only: two parts that word a key apart would leave one
            // of them showing what the other meant.
            const std::vector<std::string>& first = rows[found->second];
            // The message quotes the key and both English lines, reading an empty string when a
            // row has no second column.
            error = "the strings sheet's key \"" + row.front() +
                    "\" is written twice with different words: \"" +
                    (first.size() > 1 ? first[1] : std::string()) + "\" and \"" +
                    (row.size() > 1 ? row[1] : std::string()) + "\"";
            // The merge stops at the first conflict: rows keeps only what came before it, and none
            // of the generic rows are added.
            return false;
        }
    }
    // Generic rows never replace a row already present and never raise an error; among generic
    // rows, the first with a given key wins.
    for (const std::vector<std::string>& row : generic)
        if (!row.empty() && at.emplace(row.front(), rows.size()).second)
            rows.push_back(row);
    // When this returns true, no key appears twice in rows, and every non-empty given row's key is
    // present.
    return true;
}
} // namespace sampledata
