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
    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
    bool flagA = false;
    bool flagB = false;
    int32_t intA = 0;
    int32_t intB = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
};
} // namespace Game
