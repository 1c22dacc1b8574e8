#include "game/hud/ValueObject.h"

namespace Game
{
ValueObject::ValueObject(Handle<> owner, int32_t value, FontRef font, const char* labelName, int32_t extra)
{
    Init(owner, value, font, labelName, extra);
}

ValueObject::ValueObject(Handle<> owner, int32_t value, int32_t second, FontRef font, const char* labelName, int32_t extra)
{
    InitWithSecond(owner, value, second, font, labelName, extra);
}

void ValueObject::Init(Handle<>, int32_t value, FontRef, const char*, int32_t)
{
    amount = AnimatedFloat{0.0f, 0.0f, 1.0f, 1.0f, 2};
    total = AnimatedFloat{-1.0f, -1.0f, 1.0f, 1.0f, 2};
    baseAmount = value1 = value;
}

void ValueObject::InitWithSecond(Handle<> owner, int32_t value, int32_t second, FontRef font, const char* labelName,
                                 int32_t extra)
{
    Init(owner, value, font, labelName, extra);
    total = AnimatedFloat{float(second), float(second), 1.0f, 1.0f, 2};
}
} // namespace Game

Handle<Game::ValueObject> CreateValueObject(const Handle<>& owner, int32_t value, const FontRef& font, const char* labelName, int32_t extra)
{
    return CreateObject<Game::ValueObject>(owner, value, font, labelName, extra);
}

Handle<Game::ValueObject> CreateValueObject(const Handle<>& owner, int32_t value, int32_t second, const FontRef& font, const char* labelName, int32_t extra)
{
    return CreateObject<Game::ValueObject>(owner, value, second, font, labelName, extra);
}
