#include "game/ambience/DecorationAnimals.h"

namespace Game
{
DecorationElk::DecorationElk(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationElk::Init(ObjectEditor*) {}

DecorationGoose::DecorationGoose(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationGoose::Init(ObjectEditor*) {}

DecorationHedgehog::DecorationHedgehog(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationHedgehog::Init(ObjectEditor*) {}

DecorationStoat::DecorationStoat(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationStoat::Init(ObjectEditor*) {}

DecorationJumpingStoat::DecorationJumpingStoat(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationJumpingStoat::Init(ObjectEditor*) {}

DecorationButterfly::DecorationButterfly(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationButterfly::Init(ObjectEditor*) {}

DecorationRabbit::DecorationRabbit(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationRabbit::Init(ObjectEditor*) {}

DecorationFrog::DecorationFrog(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationFrog::Init(ObjectEditor*) {}

DecorationEagleNest::DecorationEagleNest(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationEagleNest::Init(ObjectEditor*) {}

DecorationLizzard::DecorationLizzard(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationLizzard::Init(ObjectEditor*) {}

DecorationBeaver::DecorationBeaver(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void DecorationBeaver::Init(ObjectEditor*) {}

DecorationPanda::DecorationPanda(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DecorationPanda::Init(ObjectEditor*, GameObjectEditor*) {}

DecorationPelican::DecorationPelican(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DecorationPelican::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::DecorationElk> CreateDecorationElk(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationElk>(editorRecord);
}

Handle<Game::DecorationGoose> CreateDecorationGoose(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationGoose>(editorRecord);
}

Handle<Game::DecorationHedgehog> CreateDecorationHedgehog(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationHedgehog>(editorRecord);
}

Handle<Game::DecorationStoat> CreateDecorationStoat(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationStoat>(editorRecord);
}

Handle<Game::DecorationJumpingStoat> CreateDecorationJumpingStoat(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationJumpingStoat>(editorRecord);
}

Handle<Game::DecorationButterfly> CreateDecorationButterfly(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationButterfly>(editorRecord);
}

Handle<Game::DecorationRabbit> CreateDecorationRabbit(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationRabbit>(editorRecord);
}

Handle<Game::DecorationFrog> CreateDecorationFrog(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationFrog>(editorRecord);
}

Handle<Game::DecorationEagleNest> CreateDecorationEagleNest(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationEagleNest>(editorRecord);
}

Handle<Game::DecorationLizzard> CreateDecorationLizzard(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationLizzard>(editorRecord);
}

Handle<Game::DecorationBeaver> CreateDecorationBeaver(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::DecorationBeaver>(editorRecord);
}

Handle<Game::DecorationPanda> CreateDecorationPanda(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DecorationPanda>(editorRecord, placement);
}

Handle<Game::DecorationPelican> CreateDecorationPelican(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DecorationPelican>(editorRecord, placement);
}
