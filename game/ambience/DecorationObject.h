#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A decoration with its shadow.
class DecorationObject : public GameObject
{
public:
    DecorationObject(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    GameObjectEditor shadowPlacement;
    Handle<> handle1;
    Handle<> handle2;
    PoolWString text1;
    Handle<> shadow;
    PoolWString text2;
    int32_t value = 0;
    PoolArray<Handle<>> list;
    PoolArray<int32_t> values;
    Handle<> handle3;
    // Set by the altar when a druid starts casting at it.
    bool altarChange = false;
};
} // namespace Game

Handle<Game::DecorationObject> CreateDecorationObject(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
