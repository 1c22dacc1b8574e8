#include "game/quests/Bonuses.h"

#include "game/app/Game.h"
#include "game/gui/Button.h"
#include "game/level/Level.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"

namespace Game
{
Bonus::Bonus()
{
    Init();
}

void Bonus::Init() {}

void Bonus::Start(Handle<>) {}

void Bonus::SetAvailable(bool on)
{
    if (active || on == available)
        return;
    activeTime = 0.0f;
    auto* icon = dynamic_cast<Button*>(button.Get());
    if (on)
    {
        if (icon != nullptr)
            icon->enabled = true;
        if (button.Get() != nullptr)
            ShowEffectAt(button);
        auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
        if (level == nullptr || !level->quiet)
            if (SoundRef sound = SoundRef(GetSound(PoolString("bonus_bar_active")).Get()))
                sound->Play(false);
    }
    else
    {
        if (icon != nullptr)
            icon->enabled = false;
        for (GameObject* effect : {startEffect.Get(), availableGlow.Get()})
            if (auto* particles = dynamic_cast<ParticlesObject*>(effect))
                particles->Stop(false);
    }
    available = on;
}

void Bonus::ShowEffectAt(Handle<>) {}

int32_t Bonus::CallStart(__BaseClass__* target, Handle<> object)
{
    static_cast<Bonus*>(target)->Start(object);
    return 0;
}

int32_t Bonus::CallShowEffectAt(__BaseClass__* target, Handle<> object)
{
    static_cast<Bonus*>(target)->ShowEffectAt(object);
    return 0;
}

ExtraWorkerBonus::ExtraWorkerBonus()
{
    Init();
}

void ExtraWorkerBonus::Init() {}

FreezeTimeBonus::FreezeTimeBonus()
{
    Init();
}

void FreezeTimeBonus::Init() {}

ResourcesGenerationSpeedBonus::ResourcesGenerationSpeedBonus()
{
    Init();
}

void ResourcesGenerationSpeedBonus::Init() {}

ResourcesX2Bonus::ResourcesX2Bonus()
{
    Init();
}

void ResourcesX2Bonus::Init() {}

SpeedBonus::SpeedBonus()
{
    Init();
}

void SpeedBonus::Init() {}

WorkSpeedBonus::WorkSpeedBonus()
{
    Init();
}

void WorkSpeedBonus::Init() {}
} // namespace Game

Handle<Game::ExtraWorkerBonus> CreateExtraWorkerBonus()
{
    return CreateObject<Game::ExtraWorkerBonus>();
}

Handle<Game::FreezeTimeBonus> CreateFreezeTimeBonus()
{
    return CreateObject<Game::FreezeTimeBonus>();
}

Handle<Game::ResourcesGenerationSpeedBonus> CreateResourcesGenerationSpeedBonus()
{
    return CreateObject<Game::ResourcesGenerationSpeedBonus>();
}

Handle<Game::ResourcesX2Bonus> CreateResourcesX2Bonus()
{
    return CreateObject<Game::ResourcesX2Bonus>();
}

Handle<Game::SpeedBonus> CreateSpeedBonus()
{
    return CreateObject<Game::SpeedBonus>();
}

Handle<Game::WorkSpeedBonus> CreateWorkSpeedBonus()
{
    return CreateObject<Game::WorkSpeedBonus>();
}
