/*
 * Builds the level map once in Init. Init loads the map's editor file, makes an object for each
 * placed record, and adds 44 level points, two buttons, the whole-map pictures, six chapter
 * pictures and nine chapter labels in the chosen language. Point states come from the current
 * player's ratings, and one point is chosen to start selected. SelectPoint leaves only the chosen
 * point selected, lights its chapter and enables the start button, which OnStartClicked turns into
 * a screen request. OnObjectAdded and OnObjectRemoved keep mapRecord's record list in step with
 * objects that carry a placement record.
 */
#include "game/screens/Map.h"

#include "engine/app/Log.h"
#include "engine/data/FileStream.h"
#include "engine/files/FileManager.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/gui/ControlDraw.h"
#include "game/level/Level.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapAttraction.h"
#include "game/screens/MapChapter.h"
#include "game/screens/MapPoint.h"
#include "game/screens/Player.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"

#include <string>

namespace Game
{
namespace
{
constexpr int32_t kPointCount = 44;
constexpr int32_t kParticlesType = 24;

// Returns null when the handle is not a MapPoint.
MapPoint* PointOf(const Handle<>& handle)
{
    return dynamic_cast<MapPoint*>(handle.Get());
}

// A whole-map picture at the left edge of the widest display.
Handle<AnimationObject> WholeMapImage(const char* name, int32_t layer, bool ownTexture)
{
    Handle<AnimationObject> image = CreateAnimationObject(PoolString(name));
    if (ownTexture)
        if (AnimationResource* resource = image->GetAnimation()->resource.Get())
            resource->atlasAllowed = 0;
    image->x = -171.0f;
    image->y = 0.0f;
    image->layer = layer;
    return image;
}

// The prototype's level-record flag decides whether an object added at run time joins the map
// record; an object with no prototype never does.
bool HasLevelRecordFlag(const GameObject* object)
{
    const ObjectEditor* prototype = object->editorRecord;
    return prototype != nullptr && prototype->propertyFlags[ObjectEditor::kLevelRecord] != 0;
}

// Whether the registry holds a map record of its own (not one made by looking it up).
bool MapRecordRegistered()
{
    Editor* found = nullptr;
    return g_EditorRegistry && g_EditorRegistry->editors.TryGet(PoolString("Levels\\map"), found) &&
           dynamic_cast<LevelEditor*>(found) != nullptr;
}
} // namespace

Map::Map()
{
    Init();
}

void Map::Init()
{
    const int32_t fileIndex = LoadEditorsFile(PoolString("Data\\settings\\Levels\\map.bin"));
    if (!MapRecordRegistered())
        appLog("Map: no record \"Levels\\map\"; the map shows no placed objects");
    // mapRecord may stay null, and each later use checks it first.
    mapRecord = FindLevelEditor(PoolString("Levels\\map"));
    if (mapRecord)
        mapRecord->fileIndex = fileIndex;

    // The condition re-checks mapRecord, so a missing record skips the loop. Records whose object
    // cannot be made are skipped.
    for (int32_t i = 0; mapRecord && i < mapRecord->records.Count(); ++i)
    {
        GameObjectEditor* placement = mapRecord->records.At(i);
        ObjectEditor* prototype = placement ? placement->prototype : nullptr;
        Handle<GameObject> object = CreateObject(prototype, placement);
        if (!object.Get())
            continue;
        AddObject(object);
        // The effect is already running when the map is first drawn.
        if (prototype && prototype->GetTypeId() == kParticlesType)
            object->Update(5.0f);
    }

    const Handle<> self = Handle<>::FromIndex(ownHandle);
    for (int32_t level = 1; level <= kPointCount; ++level)
    {
        Handle<MapPoint> point = CreateMapPoint(level);
        // Levels 41 to 44 are bonus points. Each point's click calls SelectPoint on this map.
        point->bonus = level > 40;
        point->callback = MakeCallback<Map, &Map::SelectPoint>(self);
        points.Append(point);
        AddObject(point);
    }

    const FontRef font = DefaultFont();
    mainMenuButton = CreateLargeMenuButton();
    mainMenuButton->text = gGame->strings.GetText(PoolString("return to main menu"));
    mainMenuButton->onClick = MakeCallback<Map, &Map::OnMainMenuClicked>(self);
    // The two buttons meet at x 512 along the bottom edge: the menu button ends there and start
    // begins there. Start stays disabled until a point is selected.
    mainMenuButton->x = RoundHalfDown(512.0f - mainMenuButton->width);
    mainMenuButton->y = 768.0f - mainMenuButton->height;
    mainMenuButton->layer = 10;
    AddObject(mainMenuButton);
    startButton = CreateLargeMenuButton();
    startButton->text = gGame->strings.GetText(PoolString("map start"));
    startButton->onClick = MakeCallback<Map, &Map::OnStartClicked>(self);
    startButton->x = 512.0f;
    startButton->y = 768.0f - startButton->height;
    startButton->layer = 10;
    startButton->enabled = false;
    AddObject(startButton);

    // Layers: the background at -1 under everything, labels at 1, the ring at 4, and the logo at
    // 10 with the buttons. Only the background and logo get their own texture.
    AddObject(WholeMapImage("data\\images\\map\\background", -1, true));
    AddObject(WholeMapImage("data\\images\\map\\logo", 10, true));
    AddObject(WholeMapImage("data\\images\\map\\ring", 4, false));
    // Six chapter pictures, indices 0 to 5, indexed by the chapter number that SelectPoint
    // computes.
    for (int32_t chapter = 0; chapter <= 5; ++chapter)
    {
        Handle<MapChapter> made = CreateMapChapter(chapter);
        chapters.Append(made);
        AddObject(made);
    }

    const PoolString language = LabelLanguage();
    // Label pictures are named by number, for example data\images\map\labels\english\3.
    for (int32_t n = 1; n <= 9; ++n)
    {
        PoolString name("data\\images\\map\\labels\\");
        name.Append(language);
        name.Append(PoolString("\\"));
        name.Append(PoolString::FromInt(n));
        Handle<AnimationObject> label = WholeMapImage(name.CStr(), 1, false);
        AddObject(label);
    }

    // -99 means no locked point has been found yet. chosen becomes the index just before the first
    // locked point: points 0 to 9 open and 10 locked gives 9, which is level 10.
    int32_t chosen = -99;
    int32_t rating40 = -1;
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        MapPoint* point = PointOf(points.At(i));
        // Without a current player, every point gets rating -1.
        const int32_t rating =
            gGame->currentPlayer.Get() ? gGame->currentPlayer->GetLevelStats(point->level)->Rating : -1;
        point->SetStateFromRating(rating);
        if (point->level == 40)
            rating40 = rating;
        if (chosen == -99 && !point->open)
            chosen = i - 1;
    }
    // Level 40 comes before an open bonus level until it is won.
    if ((chosen >= 40 && rating40 == 0) || chosen == -99)
        chosen = 39;
    // With level 1 locked nothing stands before the first locked point.
    if (chosen < 0)
        chosen = 0;
    // Traces: with no point locked, chosen is still -99 and becomes 39 (level 40). With the first
    // lock at index 42 and level 40 at rating 0, 41 becomes 39. With level 1 locked, -1 is raised
    // to 0.
    SelectPoint(points.At(chosen));

    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        auto* attraction = dynamic_cast<MapAttraction*>(ObjectAt(i));
        if (!attraction)
            continue;
        // An attraction's placement order names a level, and the attraction copies that point's
        // completed state; order 12 follows level 12.
        const int32_t order = attraction->placementRecord ? attraction->placementRecord->order : -1;
        if (order >= 1 && order <= kPointCount)
            attraction->completed = PointOf(points.At(order - 1))->completed;
        else
            appLog("Map: an attraction names level %d, outside 1 to 44; it stays gray", order);
    }
}

PoolString Map::LabelLanguage()
{
    // English stays the result for a missing, unreadable or unusable file.
    PoolString language("english");
    if (!fileExists("data//language.ini"))
        return language;
    try
    {
        FileStream stream;
        stream.Open(PoolString("data//language.ini"), false);
        const PoolString line = stream.ReadLine();
        // The line only forms a key of the animation table.
        PoolString first("data\\images\\map\\labels\\");
        first.Append(line);
        first.Append(PoolString("\\1"));
        // A line is used only when it is non-empty, has no "..\" or "/", and its first label
        // animation exists. Any other line leaves English.
        const bool plainName = line.Find(PoolString("..\\")) < 0 && line.Find(PoolString("/")) < 0;
        if (!line.IsEmpty() && plainName && GetAnimation(first))
            language = line;
    }
    catch (int)
    {
        // A read failure thrown as an int is cleared from the tolerated-failure state and logged,
        // and the default is kept.
        ForgetToleratedFailure();
        appLog("Map: data//language.ini could not be read; english labels");
    }
    return language;
}

void Map::SelectPoint(Handle<> handle)
{
    // A handle that is not a point changes nothing and leaves the old selection.
    MapPoint* chosen = PointOf(handle);
    if (!chosen)
        return;
    for (int32_t i = 0; i < points.Count(); ++i)
        PointOf(points.At(i))->selected = false;
    chosen->selected = true;
    startButton->enabled = true;
    selectedLevel = chosen->level;
    // Bonus levels map to chapter level - 40, and the others go by tens: levels 1 to 10 give 1,
    // level 25 gives 3, level 40 gives 4. This formula never lights chapters 0 and 5.
    const int32_t chapter = selectedLevel > 40 ? selectedLevel - 40 : (selectedLevel - 1) / 10 + 1;
    for (int32_t i = 0; i < chapters.Count(); ++i)
        static_cast<MapChapter*>(chapters.At(i).Get())->lit = false;
    // The range check skips lighting when the computed chapter has no picture.
    if (chapter >= 0 && chapter < chapters.Count())
        static_cast<MapChapter*>(chapters.At(chapter).Get())->lit = true;
}

void Map::OnStartClicked(Handle<>)
{
    gGame->fade = 0.0f;
    // Level 1 asks for screen 3001 instead of its own number and unlocks the first comics page.
    // The players' file is saved for either path.
    if (selectedLevel == 1)
    {
        gGame->requestedScreen = 3001;
        if (gGame->currentPlayer.Get())
            gGame->currentPlayer->GetCurrentStats()->ComicsUnlocked.At(0) = 1;
    }
    else
        gGame->requestedScreen = selectedLevel;
    gGame->SavePlayers();
}

void Map::OnMainMenuClicked(Handle<>)
{
    gGame->fade = 0.0f;
    gGame->requestedScreen = 1000;
}

bool Map::OnObjectAdded(Handle<> handle)
{
    auto* object = dynamic_cast<GameObject*>(handle.Get());
    // Only an object with a placement record and the level-record flag is appended, and true
    // reports the append.
    if (!mapRecord || !object || !object->placementRecord || !HasLevelRecordFlag(object))
        return false;
    mapRecord->records.Append(object->placementRecord);
    return true;
}

bool Map::OnObjectRemoved(Handle<> handle)
{
    auto* object = dynamic_cast<GameObject*>(handle.Get());
    if (!mapRecord || !object || !object->placementRecord)
        return false;
    // The record is found by pointer. On a match it is removed from the list, cleared on the
    // object and deleted here. An object whose record is not in the list keeps it, and false is
    // returned.
    for (int32_t i = 0; i < mapRecord->records.Count(); ++i)
        if (mapRecord->records.At(i) == object->placementRecord)
        {
            GameObjectEditor* record = mapRecord->records.At(i);
            mapRecord->records.RemoveAt(i);
            object->placementRecord = nullptr;
            delete record;
            return true;
        }
    return false;
}
} // namespace Game

Handle<Game::Map> CreateMap()
{
    return CreateObject<Game::Map>();
}

Handle<Game::Map> CastToMap(const Handle<>& handle)
{
    return CheckedCast<Game::Map>(handle);
}
