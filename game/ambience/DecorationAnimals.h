#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// Base of the decorative animals.
class DecorationAnimal : public GameObject
{
public:
    DecorationAnimal() = default;

    Handle<> handle;
    int32_t value = 0;
};

// A decorative animal.
class DecorationElk : public DecorationAnimal
{
public:
    explicit DecorationElk(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
};

// A decorative animal.
class DecorationGoose : public DecorationAnimal
{
public:
    explicit DecorationGoose(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
};

// A decorative animal.
class DecorationHedgehog : public DecorationAnimal
{
public:
    explicit DecorationHedgehog(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// A decorative animal.
class DecorationStoat : public DecorationAnimal
{
public:
    explicit DecorationStoat(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// A decorative animal.
class DecorationJumpingStoat : public DecorationAnimal
{
public:
    explicit DecorationJumpingStoat(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
};

// A decorative animal.
class DecorationButterfly : public DecorationAnimal
{
public:
    explicit DecorationButterfly(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// A decorative animal.
class DecorationRabbit : public DecorationAnimal
{
public:
    explicit DecorationRabbit(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// A decorative animal.
class DecorationFrog : public DecorationAnimal
{
public:
    explicit DecorationFrog(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// A decorative animal.
class DecorationEagleNest : public DecorationAnimal
{
public:
    explicit DecorationEagleNest(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
};

// A decorative animal.
class DecorationLizzard : public DecorationAnimal
{
public:
    explicit DecorationLizzard(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// A decorative animal.
class DecorationBeaver : public DecorationAnimal
{
public:
    explicit DecorationBeaver(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// A decorative animal.
class DecorationPanda : public DecorationAnimal
{
public:
    DecorationPanda(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
};

// A decorative animal.
class DecorationPelican : public DecorationAnimal
{
public:
    DecorationPelican(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::DecorationElk> CreateDecorationElk(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationGoose> CreateDecorationGoose(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationHedgehog> CreateDecorationHedgehog(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationStoat> CreateDecorationStoat(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationJumpingStoat> CreateDecorationJumpingStoat(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationButterfly> CreateDecorationButterfly(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationRabbit> CreateDecorationRabbit(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationFrog> CreateDecorationFrog(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationEagleNest> CreateDecorationEagleNest(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationLizzard> CreateDecorationLizzard(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationBeaver> CreateDecorationBeaver(Game::ObjectEditor* editorRecord);
Handle<Game::DecorationPanda> CreateDecorationPanda(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
Handle<Game::DecorationPelican> CreateDecorationPelican(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
