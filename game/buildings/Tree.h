#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A tree.
class Tree : public MapObject
{
public:
    Tree(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    GameObjectEditor placementCopy;
    // The point fire spreads from and to; the tree's own setup places it.
    FloatPoint centre{};
    // Cleared once the tree's fall after felling has ended: it covers nothing from then on.
    bool standing = true;
    bool burning = false;
    // The tree has burnt (charred look).
    bool charred = false;
    // Seconds of heat received from burning neighbours.
    float heat = 0.0f;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    SoundRef sound1;
    SoundRef sound2;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
    int32_t value1 = 0;
    int32_t value2 = 0;
    PoolArray<int32_t> values;
    PoolArray<Handle<>> list;
    Handle<> handle12;
};
} // namespace Game

Handle<Game::Tree> CreateTree(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::Tree> CastToTree(int32_t slot, __BaseClass__* object);
