#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A time artefact.
class TimeArtefact : public MapObject
{
public:
    explicit TimeArtefact(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    int32_t value = 0;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::TimeArtefact> CreateTimeArtefact(Game::ObjectEditor* editorRecord);
