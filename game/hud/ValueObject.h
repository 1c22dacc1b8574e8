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
    // The level's amount of the resource is baseAmount plus the whole part of amount's target.
    int32_t baseAmount = 0;
    // A target below 0: no total shown (the people counter's target is the work force).
    AnimatedFloat total{-1.0f, -1.0f, 1.0f, 1.0f, 2};
    AnimatedFloat amount{0.0f, 0.0f, 1.0f, 1.0f, 2};
};
} // namespace Game

Handle<Game::ValueObject> CreateValueObject(const Handle<>& owner, int32_t value, const FontRef& font, const char* labelName, int32_t extra);
Handle<Game::ValueObject> CreateValueObject(const Handle<>& owner, int32_t value, int32_t second, const FontRef& font, const char* labelName, int32_t extra);
