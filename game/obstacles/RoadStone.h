#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class AnimationObject;
class GameObjectEditor;
class ObjectEditor;

// Stones on a road: small, normal and big, the same in sand, and the troll's stone, chosen by the
// prototype's variant. Workers pick them up and carry them home.
class RoadStone : public RoadObstacle
{
public:
    explicit RoadStone(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    // What each variant looks like and pays; the sample data builder reads the same names.
    struct Look
    {
        const char* prototype;
        const char* image;
        // Drawn over the stone when its placement is snowy (the plain stones).
        const char* snow;
        // A shadow of its own in sand, the troll stone's overlay.
        const char* companion;
        const char* row;
        const char* infoKey;
    };
    static constexpr int32_t kVariants = 7;
    static constexpr int32_t kTrollVariant = 6;
    static const Look kLooks[kVariants];
};

// The troll stone's overlay: the stone's picture once more, standing on the anchor.
Handle<AnimationObject> CreateTrollStoneOverlay(GameObjectEditor& anchor);
} // namespace Game

Handle<Game::RoadStone> CreateRoadStone(Game::ObjectEditor* editorRecord);
