#pragma once

#include "core/Handle.h"
#include "game/units/NPC.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// A talking character of a single level: clicked while fully visible and its goal is open, it
// plays the level's speech clip and advances the goal.
class StaticNPC : public NPC
{
public:
    explicit StaticNPC(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnTalkDone(Handle<> task) override;
    void OnSpeechClosed() override;

    struct KindRow
    {
        int32_t variant;
        const char* dialogueId;
        const char* row;
        const char* body;
        // The clip by name; none: by dialogue id and speech number.
        const char* clip;
        // The goal levels (0 ends the list; an empty list is every level) and the goal type.
        int32_t levels[3];
        int32_t goalType;
        bool backAndForth;
        bool clickable;
    };
    static const KindRow kKinds[10];
    static const KindRow* FindKind(int32_t variant);

    Handle<Animation> sellerImage;
};
} // namespace Game

Handle<Game::StaticNPC> CreateStaticNPC(Game::ObjectEditor* editorRecord);
