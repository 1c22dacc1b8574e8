#pragma once

#include "game/objects/GameObject.h"
#include "game/presentation/Anm2Player.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A placed speech comic: it plays at its place a few seconds after it starts updating and stays on
// its last frame. Only the variant 1000 has a comic.
class DecorationComix : public GameObject
{
public:
    static constexpr int32_t kSpeechVariant = 1000;

    DecorationComix(ObjectEditor* editorRecord, GameObjectEditor* placementRecord);
    ~DecorationComix() override = default;

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placementRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    Anm2PlayerRef player;
    float time = 0.0f;
    uint8_t started = 0;
    int32_t track = 0;
    float delay = 5.0f;
};
} // namespace Game

Handle<Game::DecorationComix> CreateDecorationComix(Game::ObjectEditor* editorRecord,
                                                    Game::GameObjectEditor* placementRecord);
