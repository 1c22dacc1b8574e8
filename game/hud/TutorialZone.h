#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;

// An invisible marker a level designer lays over the object an "Info" or "Click" tip points at.
// It joins the level's tutorial manager while it is on the level screen.
class TutorialZone : public GameObject
{
public:
    explicit TutorialZone(GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    // The position again from the placement record; the size stays.
    void UpdateBounds() override;
    // The map object or bonus the zone points at; none when no object qualifies.
    Handle<> FindTarget() const;

    // The "order" of the placement record: the id the tips name.
    int32_t zoneId = 0;
};
} // namespace Game

Handle<Game::TutorialZone> CreateTutorialZone(Game::GameObjectEditor* placement);
Handle<Game::TutorialZone> CastToTutorialZone(const Handle<>& object);
