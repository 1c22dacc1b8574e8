#include "game/quests/ForestRestorator.h"

#include "game/buildings/Tree.h"
#include "game/level/Level.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <cmath>

namespace Game
{
ForestRestorator::ForestRestorator()
{
    Init();
}

void ForestRestorator::Init() {}

void ForestRestorator::CollectTrees()
{
    trees.Clear();
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    const float range = placementRecord != nullptr ? placementRecord->range : 0.0f;
    const FloatPoint own{x + (editorRecord != nullptr ? editorRecord->hotSpotX : 0.0f) * width,
                         y + (editorRecord != nullptr ? editorRecord->hotSpotY : 0.0f) * height};
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        Handle<Tree> tree = CastToTree(level->objects.ItemAt(i).Slot(), level->objects.ItemAt(i).Get());
        if (tree.Get() == nullptr)
            continue;
        const float ax = tree->x + (tree->editorRecord != nullptr ? tree->editorRecord->hotSpotX : 0.0f) * tree->width;
        const float ay = tree->y + (tree->editorRecord != nullptr ? tree->editorRecord->hotSpotY : 0.0f) * tree->height;
        if (std::hypot(ax - own.x, ay - own.y) <= range)
            trees.Append(tree);
    }
}
} // namespace Game

Handle<Game::ForestRestorator> CreateForestRestorator()
{
    return CreateObject<Game::ForestRestorator>();
}
