#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A small icon over an object, with its own placement record.
class InfoIcon : public GameObject
{
public:
    InfoIcon();
    explicit InfoIcon(const char* imageName);

    // Constructor bodies.
    void Init();
    void SetImage(const char* imageName);

    ObjectEditor record;
    Handle<> handle1;
    Handle<> handle2;
    int32_t value1 = 0;
    int32_t value2 = 0;
    bool shown = false;
    float fade = 0.0f;
};
} // namespace Game

Handle<Game::InfoIcon> CreateInfoIcon();
Handle<Game::InfoIcon> CreateInfoIcon(const char* imageName);
