#pragma once
// What a level screen asks of the presentation tables, for tests that build levels.

#include "core/Maths.h"
#include "core/PoolString.h"
#include "game/app/LevelsInfo.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace testkit
{
// The two demolition icons and the wrong-click sign every level screen loads when it is made.
inline constexpr const char* kLevelAnimations[] = {
    "data\\images\\GUI\\demolition_button\\demolition_icon_on",
    "data\\images\\GUI\\demolition_button\\demolition_icon_off", "data\\images\\gui\\no"};

// An empty animation record in the animation table under the name (a second one is left as it is).
inline AnimationResource* PutAnimation(const std::string& name)
{
    const PoolString key = PoolString(name.c_str()).ToLower();
    if (ResourceTableRef<AnimationResource> found = GetAnimation(key))
        return found.Get();
    auto* resource = new AnimationResource(key);
    AnimationTable.Insert(key, resource);
    return resource;
}

// What every map object loads when it is made (its work icon, tick and cross, the small progress
// bar of its info window and its ring's images) and the dots of a route preview.
inline constexpr const char* kMapObjectAnimations[] = {
    "data\\images\\gui\\icons\\load",
    "data\\images\\gui\\yes",
    "data\\images\\gui\\no",
    "data\\images\\gui\\progress_bar\\small_green_bar\\progress_bar_side_empty",
    "data\\images\\gui\\progress_bar\\small_green_bar\\progress_bar_side_full",
    "data\\images\\gui\\progress_bar\\small_green_bar\\progress_bar_shine",
    "data\\images\\gui\\progress_bar\\small_green_bar\\progress_bar_empty",
    "data\\images\\gui\\progress_bar\\small_green_bar\\progress_bar_full",
    "data\\images\\objects\\select\\blue",
    "data\\images\\objects\\select\\red",
    "data\\images\\objects\\select\\yellow",
    "data\\images\\objects\\select\\green",
    "data\\images\\objects\\select\\big_blue",
    "data\\images\\objects\\select\\big_red",
    "data\\images\\objects\\select\\big_yellow",
    "data\\images\\objects\\select\\big_green",
    "data\\images\\gui\\path\\green_point",
    "data\\images\\gui\\path\\red_point"};

inline void PutMapObjectAnimations()
{
    for (const char* name : kMapObjectAnimations)
        PutAnimation(name);
}

// What every building loads when it is made (its ice, melting icon and work progress bar), and
// what the main building, the druid hut and the build places add.
inline constexpr const char* kBuildingAnimations[] = {
    "data\\images\\objects\\buildings\\woodfactory1\\ice",
    "data\\images\\gui\\icons\\melting_icon",
    "data\\images\\gui\\progress_bar\\work_progress_bar\\progress_bar_side_empty",
    "data\\images\\gui\\progress_bar\\work_progress_bar\\progress_bar_side_full",
    "data\\images\\gui\\progress_bar\\work_progress_bar\\progress_bar_shine",
    "data\\images\\gui\\progress_bar\\work_progress_bar\\progress_bar_empty",
    "data\\images\\gui\\progress_bar\\work_progress_bar\\progress_bar_full",
    "data\\images\\objects\\buildings\\MainBuilding\\Flag",
    "data\\images\\objects\\buildings\\mainbuilding\\snow",
    "data\\images\\objects\\buildings\\druidhut\\snow",
    "data\\images\\objects\\buildings\\druidhut\\moss",
    "data\\images\\objects\\buildings\\buildingplace\\ground",
    "data\\images\\objects\\buildings\\buildingplace\\snow",
    "data\\images\\objects\\buildings\\buildingplace\\stone",
    "data\\images\\objects\\buildings\\buildingplace\\table",
    "data\\images\\gui\\tutorial\\arrow",
    "data\\images\\gui\\icons\\builds_load",
    "data\\images\\gui\\icons\\grab_load",
    "data\\images\\objects\\buildings\\house1\\snow",
    "data\\images\\objects\\buildings\\house1\\snow_broken",
    "data\\images\\objects\\buildings\\house2\\snow",
    "data\\images\\objects\\buildings\\house2\\snow_broken",
    "data\\images\\objects\\buildings\\house3\\snow",
    "data\\images\\objects\\buildings\\house3\\snow_broken",
    "data\\images\\objects\\buildings\\house4\\snow",
    "data\\images\\objects\\buildings\\house4\\snow_broken",
    "data\\images\\objects\\buildings\\house5\\snow",
    "data\\images\\objects\\buildings\\house5\\snow_broken",
    "data\\images\\objects\\buildings\\house6\\snow",
    "data\\images\\objects\\buildings\\house6\\snow_broken",
    "data\\images\\gui\\icons\\upgrade",
    "data\\images\\gui\\icons\\upgrade_gray",
    "data\\images\\gui\\icons\\shield"};

// The house's star and silver icons, which other lists of the panels hold too.
inline void PutHouseIconAnimations()
{
    PutAnimation("data\\images\\gui\\icons\\star");
    PutAnimation("data\\images\\gui\\resource_icons\\silver_big");
}

inline void PutBuildingAnimations()
{
    for (const char* name : kBuildingAnimations)
        PutAnimation(name);
}

// The bonus bar's load buttons: the template, its load overlay and the six bonus icons with their
// grey twins.
inline constexpr const char* kBonusButtonImages[] = {"normal", "load", "speed", "speed_gray", "work", "work_gray",
                                                     "house", "house_gray", "x2", "x2_gray", "morlan",
                                                     "morlan_gray", "time", "time_gray"};

inline void PutBonusButtonAnimations()
{
    for (const char* name : kBonusButtonImages)
        PutAnimation(std::string("data\\images\\gui\\load_button\\") + name);
}

// The frame of the pop-up windows a refused click opens.
inline constexpr const char* kPopUpAnimations[] = {
    "data\\images\\gui\\pop_up\\corner_top",  "data\\images\\gui\\pop_up\\corner_bot",
    "data\\images\\gui\\pop_up\\border_top",  "data\\images\\gui\\pop_up\\border_bot",
    "data\\images\\gui\\pop_up\\side",        "data\\images\\gui\\pop_up\\background",
    "data\\images\\gui\\pop_up\\shadow_background", "data\\images\\gui\\pop_up\\shadow_corner",
    "data\\images\\gui\\pop_up\\shadow_frame"};

inline void PutPopUpAnimations()
{
    for (const char* name : kPopUpAnimations)
        PutAnimation(name);
}

inline void PutLevelAnimations()
{
    for (const char* name : kLevelAnimations)
        PutAnimation(name);
    PutMapObjectAnimations();
    PutBuildingAnimations();
}

// The stand and run pictures of the three looks of a queue figure, five folders each.
inline void PutQueueFigureAnimations()
{
    for (const char* look : {"aztek3", "aztek4", "aztek5"})
        for (const char* mode : {"stand", "run"})
            for (const char* direction : {"n", "nw", "w", "sw", "s"})
                PutAnimation(std::string("Data\\Images\\aztek\\") + look + "\\" + mode + "\\" + direction);
}

// The pictures the druid's bear and the level's characters load when they are made (the kinds the
// tests of every class use).
inline void PutAnimalAndCharacterAnimations()
{
    for (const char* image : {"bear_idle\\sw", "bear_run\\n", "bear_run\\nw", "bear_run\\w", "bear_run\\sw",
                              "bear_run\\s", "bear_dig\\s", "bear_dig\\sw", "bear_fun", "bear_fun_butterfly"})
        PutAnimation(std::string("Data\\Images\\druid\\") + image);
    for (const char* image : {"gui\\NPCDialog\\quest", "NPCs\\other\\man_w_axe", "NPCs\\chinese", "NPCs\\Seller",
                              "NPCs\\child1\\stand\\s"})
        PutAnimation(std::string("data\\images\\") + image);
    for (const char* set : {"Hyiena", "Brown"})
        for (const char* part : {"walk", "stand", "action"})
            for (const char* d : {"n", "nw", "w", "sw", "s"})
                PutAnimation(std::string("data\\images\\") + set + "\\" + part + "\\" + d);
}

// The images the goals panel and its time band make when they are built.
inline constexpr const char* kGoalsPanelAnimations[] = {
    "data\\images\\gui\\menu_achieve\\panel_jobs",       "data\\images\\gui\\menu_achieve\\experience_band",
    "data\\images\\gui\\menu_achieve\\expirience_panel", "data\\images\\gui\\menu_achieve\\experience_star",
    "data\\images\\gui\\menu_achieve\\time_panel",       "data\\images\\gui\\menu_achieve\\time_band",
    "data\\images\\gui\\menu_achieve\\time_band_frozen", "data\\images\\gui\\menu_achieve\\time_band_green",
    "data\\images\\gui\\menu_achieve\\time_band_ice",    "data\\images\\gui\\icons\\star"};

inline void PutGoalsPanelAnimations()
{
    for (const char* name : kGoalsPanelAnimations)
        PutAnimation(name);
}

// The goal row of the type in a level's balance row: its target, its place in the goals panel and
// the goals it waits for.
inline Game::GoalInfo& SetGoalRow(Game::LevelInfo& row, int32_t type, int32_t target, int32_t order,
                                  const std::vector<int32_t>& prerequisites)
{
    Game::GoalInfo& goal = row.goals.At(type);
    goal.target = target;
    goal.order = order;
    goal.prerequisites.Clear();
    for (int32_t p : prerequisites)
        goal.prerequisites.Append(p);
    return goal;
}
} // namespace testkit

namespace testkit
{
// Kind and placement records for objects that a test puts on a screen by hand, owned by the test.
// Kinds come from the editor registry (which must exist) by type id.
class LevelObjects
{
public:
    Game::ObjectEditor* Kind(int32_t typeId, int32_t variant = 0, FloatRect touch = {})
    {
        Game::Editor* made = Game::EditorRegistry::Get().CreateByType(typeId);
        auto* kind = dynamic_cast<Game::ObjectEditor*>(made);
        if (kind == nullptr)
        {
            delete made;
            throw 0;
        }
        kinds.emplace_back(kind);
        kind->variant = variant;
        kind->touchX = touch.x;
        kind->touchY = touch.y;
        kind->touchWidth = touch.width;
        kind->touchHeight = touch.height;
        return kind;
    }

    Game::GameObjectEditor* Placement(Game::ObjectEditor* kind = nullptr)
    {
        placements.push_back(std::make_unique<Game::GameObjectEditor>());
        placements.back()->prototype = kind;
        return placements.back().get();
    }

    // Gives the object its records and rectangle (the placement at the rectangle's corner) and adds
    // it to the screen.
    template <class T>
    T& Place(Game::GameScreen& screen, const Handle<T>& object, Game::ObjectEditor* kind, FloatRect rect)
    {
        object->editorRecord = kind;
        if (object->placementRecord == nullptr)
            object->placementRecord = Placement(kind);
        object->placementRecord->x = int32_t(rect.x);
        object->placementRecord->y = int32_t(rect.y);
        object->x = rect.x;
        object->y = rect.y;
        object->width = rect.width;
        object->height = rect.height;
        screen.AddObject(object);
        return *object.Get();
    }

    // Placements outlive the objects that point at them: objects leave with their screen first.
    std::vector<std::unique_ptr<Game::GameObjectEditor>> placements;
    std::vector<std::unique_ptr<Game::ObjectEditor>> kinds;
};
} // namespace testkit
