#include "game/quests/HiddenObjects.h"

#include "game/types/Editor.h"

namespace Game
{
HiddenObject::HiddenObject()
{
    revealPending = false;
    fadeDuration = 6.0f;
}

HiddenPath::HiddenPath(int32_t variant)
{
    layer = -9;
    visibility = 0.0f;
    fadeIn = false;
    if (variant >= 0 && variant <= 13)
        Init(variant);
}

void HiddenPath::Init(int32_t) {}

HiddenEntrance::HiddenEntrance(ObjectEditor* editorRecord)
{
    visibility = 1.0f;
    fadeIn = true;
    if (editorRecord->variant == 0)
        Init();
}

void HiddenEntrance::Init() {}
} // namespace Game

Handle<Game::HiddenPath> CreateHiddenPath(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::HiddenPath>(editorRecord->variant);
}

Handle<Game::HiddenEntrance> CreateHiddenEntrance(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::HiddenEntrance>(editorRecord);
}
