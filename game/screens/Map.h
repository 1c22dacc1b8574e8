#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/Button.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
class LevelEditor;

// The chapter map between the main menu and a level: the placed objects of "map.bin", one point
// per level, the chapter pictures with the light over the selected point's chapter, and the
// buttons back to the menu and to the selected level.
class Map : public GameScreen
{
public:
    Map();

    // The constructor body.
    void Init();

    // A point's click: it becomes the only selected point and its chapter is lit.
    void SelectPoint(Handle<> point);
    // Also a point's double click.
    void OnStartClicked(Handle<> sender);
    void OnMainMenuClicked(Handle<> sender);

    // Keep the map record's list in step with objects placed or removed while the map runs.
    bool OnObjectAdded(Handle<> object) override;
    bool OnObjectRemoved(Handle<> object) override;

    // Registered under "Levels\map"; not owned. None when "map.bin" has no such record.
    LevelEditor* mapRecord = nullptr;
    // Chapters 0 to 5.
    PoolArray<Handle<>> chapters;
    Handle<Button> mainMenuButton;
    Handle<Button> startButton;
    // Entry i is level i + 1.
    PoolArray<Handle<>> points;
    // 1 to 44; 0 before the first selection.
    int32_t selectedLevel = 0;

private:
    // The language whose chapter labels the map shows.
    static PoolString LabelLanguage();
};
} // namespace Game

Handle<Game::Map> CreateMap();
// A new handle when the object is the map (or derives from it), else none.
Handle<Game::Map> CastToMap(const Handle<>& handle);
