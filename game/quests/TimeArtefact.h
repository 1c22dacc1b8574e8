#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class FloatText;
class ObjectEditor;

// Magic flowers or a crystal that a druid digs up to win back level time: the time band is
// rewound by a twentieth and the seconds won float over it. Relax mode on the early levels leaves
// it out.
class TimeArtefact : public MapObject
{
public:
    explicit TimeArtefact(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    // Relax mode on a level up to 40: neither drawn nor ordered.
    static bool LeftOut();

    Handle<Animation> image;
    // 0 until dug; the dig's progress while a druid digs; 1 once dug up. Orders are taken only at 0.
    float activation = 0.0f;
};
} // namespace Game

Handle<Game::TimeArtefact> CreateTimeArtefact(Game::ObjectEditor* editorRecord);
// The yellow floating amount with the time icon.
Handle<Game::FloatText> CreateTimeFloatText(const PoolWString& text);
