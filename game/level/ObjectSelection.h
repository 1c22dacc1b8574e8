#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// The selection indicator of a map object. Its owner handle holds no count.
class ObjectSelection : public GameObject
{
public:
    ObjectSelection();
    ~ObjectSelection() override;

    // The constructor body.
    void Init();

    ObjectEditor record;
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> owner;
    int32_t value1 = 0;
    bool secondImageSet = false;
    int32_t value2 = 0;
    int32_t value3 = 0;
};
} // namespace Game

Handle<Game::ObjectSelection> CreateObjectSelection();
