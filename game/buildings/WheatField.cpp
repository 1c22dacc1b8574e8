#include "game/buildings/WheatField.h"

namespace Game
{
WheatField::WheatField(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void WheatField::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::WheatField> CreateWheatField(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::WheatField>(editorRecord);
}
