#include "game/ambience/EditParticlesObject.h"

#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "game/types/Editor.h"

#include <string>

namespace Game
{
EditParticlesObject::EditParticlesObject(ObjectEditor* editorRecord, GameObjectEditor* placement)
    : ParticlesObject(BaseOnly{})
{
    Init(editorRecord, placement);
}

void EditParticlesObject::Init(ObjectEditor* kind, GameObjectEditor* placement)
{
    const char* asset = kind != nullptr ? kind->assetName.CStr() : "";
    // The asset name comes from the level's files: it may not reach out of the game's folders.
    // An emitter without a name has nothing to emit.
    const bool confined = asset[0] != '\0' && fileIsConfinedName(asset);
    if (!confined && asset[0] != '\0')
        appLog("Refused the particle effect of a placed emitter: %s", asset);
    const std::string file = confined ? std::string("Data\\particles\\") + asset + ".pyro" : std::string();
    ParticlesObject::Init(file.c_str(), placement, 0);
    placementRecord = placement;
    editorRecord = kind;
    if (placement != nullptr)
    {
        placement->prototype = kind;
        placementCopy = *placement;
    }
    if (!confined)
    {
        // Without a file it only stands on its place: its own copy never asks for a repeat.
        placementCopy.refreshTime = 0.0f;
        placementRecord = placement != nullptr ? &placementCopy : nullptr;
    }
    else if (placement == nullptr || placement->refreshTime <= 0.0f)
        Start(0.0f);
}

void EditParticlesObject::Update(float dt)
{
    ParticlesObject::Update(dt);
}

void EditParticlesObject::Draw(RenderQueue& queue)
{
    DrawParticles(queue);
}
} // namespace Game

Handle<Game::EditParticlesObject> CreateEditParticlesObject(Game::ObjectEditor* editorRecord,
                                                            Game::GameObjectEditor* placement)
{
    return CreateObject<Game::EditParticlesObject>(editorRecord, placement);
}
