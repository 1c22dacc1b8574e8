#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// The great spider.
class SuperSpider : public MapObject
{
public:
    explicit SuperSpider(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
};
} // namespace Game

Handle<Game::SuperSpider> CreateSuperSpider(Game::ObjectEditor* editorRecord);
