#pragma once

#include "game/objects/GameObject.h"
#include "game/presentation/Anm2Player.h"

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A placed decoration that plays an .anm2 comic.
class DecorationComix : public GameObject
{
public:
    DecorationComix(ObjectEditor* editorRecord, GameObjectEditor* placementRecord);
    ~DecorationComix() override = default;

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placementRecord);

    Anm2PlayerRef player;
};
} // namespace Game

Handle<Game::DecorationComix> CreateDecorationComix(Game::ObjectEditor* editorRecord,
                                                    Game::GameObjectEditor* placementRecord);
