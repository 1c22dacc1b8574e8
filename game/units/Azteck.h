#pragma once

#include "core/Handle.h"
#include "game/units/NPC.h"

#include <cstdint>
#include <string>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// The villager character of the Azteck levels: healthy ones (hammering or standing) are talked to
// for their goals; ill ones moan until a druid heals them with a cast.
class Azteck : public NPC
{
public:
    Azteck(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void OnTalkDone(Handle<> task) override;
    void OnSpeechClosed() override;

    // Loads a kind's look for the record's direction; -1 is the editor's variant at creation, the
    // only case that sets the goal, the quest and the kind's flags (and that does nothing when the
    // direction has not changed).
    void SetLook(int32_t kind);
    bool IsIll() const;
    int32_t Variant() const;

    // The image of a look and direction, with its mirror flag; false outside the tables.
    enum class Look
    {
        Hammering,
        Standing,
        Ill,
    };
    static bool ImageOf(Look look, int32_t direction, int32_t variant, int32_t levelNumber, std::string& name,
                        uint8_t& mirrored);

    // The one moan timer of all Aztecks, drawn at the first update of any of them.
    static inline float moanTimer = 0.0f;
    static inline bool moanTimerDrawn = false;

    int32_t lookDirection = -1;
    Handle<ParticlesObject> sparkles;
};
} // namespace Game

Handle<Game::Azteck> CreateAzteck(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
