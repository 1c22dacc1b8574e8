#pragma once

#include "core/Handle.h"
#include "game/presentation/SoundResource.h"
#include "game/units/NPC.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A character that only brings the scenery to life: never clickable, no speech.
class DecorationNPC : public NPC
{
public:
    DecorationNPC(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    // Kinds 20 and 21: the body of the record's direction, when it has changed.
    void SetLook();

    struct KindRow
    {
        int32_t variant;
        const char* body;
        const char* base;
        bool backAndForth;
    };
    static const KindRow kKinds[7];
    // Directions 0..7 of the hammering and standing kinds: image and mirror flag.
    static const char* const kDirectionImages[8];
    static const uint8_t kDirectionMirrored[8];

    int32_t lookDirection = -1;
    // The last "worker_build_r2" played.
    ChannelRef workSound;
};
} // namespace Game

Handle<Game::DecorationNPC> CreateDecorationNPC(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
