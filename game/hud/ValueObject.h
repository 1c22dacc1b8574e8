#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/AnimatedFloat.h"
#include "game/presentation/FontResource.h"

#include <cstdint>

namespace Game
{
// A value shown beside a panel label.
class ValueObject : public GameObject
{
public:
    ValueObject(Handle<> owner, int32_t value, FontRef font, const char* labelName, int32_t extra);
    ValueObject(Handle<> owner, int32_t value, int32_t second, FontRef font, const char* labelName, int32_t extra);

    // Constructor bodies.
    void Init(Handle<> owner, int32_t value, FontRef font, const char* labelName, int32_t extra);
    void InitWithSecond(Handle<> owner, int32_t value, int32_t second, FontRef font, const char* labelName, int32_t extra);

    Handle<> handle;
    int32_t value1 = 0;
    int32_t value2 = 0;
    AnimatedFloat animated1;
    AnimatedFloat animated2;
};
} // namespace Game

Handle<Game::ValueObject> CreateValueObject(const Handle<>& owner, int32_t value, const FontRef& font, const char* labelName, int32_t extra);
Handle<Game::ValueObject> CreateValueObject(const Handle<>& owner, int32_t value, int32_t second, const FontRef& font, const char* labelName, int32_t extra);
