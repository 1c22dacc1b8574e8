#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A canine.
class Canine : public PartialStructure
{
public:
    explicit Canine(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    // Its first job is a water pour; cleared by the first work done.
    bool firstJob = true;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    Handle<> handle1;
    int32_t value5 = 0;
    int32_t value6 = 0;
    Handle<> handle2;
    int32_t value7 = 0;
    int32_t value8 = 0;
    Handle<> handle3;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    int32_t value12 = 0;
    int32_t value13 = 0;
    Handle<> handle11;
};
} // namespace Game

Handle<Game::Canine> CreateCanine(Game::ObjectEditor* editorRecord);
