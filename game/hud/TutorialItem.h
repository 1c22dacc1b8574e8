#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/metadata/Tutorial.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Base of the tutorial tips.
class TutorialItem : public GameObject
{
public:
    TutorialItem();

    // The constructor body.
    void Init();

    MetadataNative::TutorialTip tip;
    PoolWString text;
    // The object the tip points at.
    Handle<> target;
    // The tip's pop-up window while it exists.
    Handle<> popup;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
    // The tip wants to be on screen; hiding it clears this.
    bool active = false;
    bool soundPlayed = false;
    int32_t intA = 0;
    int32_t intB = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
};
} // namespace Game
