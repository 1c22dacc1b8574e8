#include "game/presentation/DecorationComix.h"

namespace Game
{
DecorationComix::DecorationComix(ObjectEditor* editorRecord, GameObjectEditor* placementRecord)
{
    Init(editorRecord, placementRecord);
}

void DecorationComix::Init(ObjectEditor*, GameObjectEditor*) {}
} // namespace Game

Handle<Game::DecorationComix> CreateDecorationComix(Game::ObjectEditor* editorRecord,
                                                    Game::GameObjectEditor* placementRecord)
{
    return CreateObject<Game::DecorationComix>(editorRecord, placementRecord);
}
