#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// An extra image layer of a scene: the owner places it with an offset from its record and
// fades it in by its alpha; it never advances its animation itself.
class AdditionObves : public GameObject
{
public:
    AdditionObves(const char* imagePath, const char* recordName, GameObjectEditor* placement);

    // The constructor body.
    void Init(const char* imagePath, const char* recordName, GameObjectEditor* placement);

    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // The record's position plus the offset, as whole pixels.
    FloatPoint DrawPosition() const;

    Handle<Animation> image;
    // 0 at construction; converted to a byte with wrap-around above 1.
    float alpha = 0.0f;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};
} // namespace Game

Handle<Game::AdditionObves> CreateAdditionObves(const char* imagePath, const char* recordName, Game::GameObjectEditor* placement);
