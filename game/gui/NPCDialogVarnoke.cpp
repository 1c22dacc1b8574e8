#include "game/gui/NPCDialogVarnoke.h"

namespace Game
{
NPCDialogVarnoke::NPCDialogVarnoke(Handle<> object)
{
    Init(object);
}

NPCDialogVarnoke::NPCDialogVarnoke(const char* clipName)
{
    LoadClip(clipName);
}

void NPCDialogVarnoke::Init(Handle<>) {}

void NPCDialogVarnoke::LoadClip(const char*) {}
} // namespace Game

Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const Handle<>& object)
{
    return CreateObject<Game::NPCDialogVarnoke>(object);
}

Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const char* clipName)
{
    return CreateObject<Game::NPCDialogVarnoke>(clipName);
}
