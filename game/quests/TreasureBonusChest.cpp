#include "game/quests/TreasureBonusChest.h"

#include "core/PoolString.h"
#include "core/Random.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Treasures.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/types/KindEditors.h"
#include "game/units/ActiveObject.h"

namespace Game
{
TreasureBonusChest::SpillRange TreasureBonusChest::firstRange;
TreasureBonusChest::SpillRange TreasureBonusChest::secondRange;
int32_t TreasureBonusChest::openedCount = 0;

TreasureBonusChest::TreasureBonusChest(ObjectEditor* editorRecord, GameObjectEditor* placement) : TreasureChest(BaseOnly{})
{
    Init(editorRecord, placement);
}

void TreasureBonusChest::Init(ObjectEditor*, GameObjectEditor* placement)
{
    // Every bonus chest is of the one shared kind, whatever its record named.
    ObjectEditor* kind = TreasureBonusChestEditor::GetOrCreate(PoolString("Objects\\Chests\\BonusChest"));
    if (placement != nullptr)
        placement->prototype = kind;
    if (kind != nullptr)
        kind->variant = 1;
    hittable = glowOnHover = NormalSelectable = false;
    editorRecord = kind;
    placementRecord = placement;
    TreasureChest::Init(kind, placement);
    openedCount = 0;
}

void TreasureBonusChest::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
    x += float(offsetX);
    y += float(offsetY);
}

void TreasureBonusChest::Draw(RenderQueue& queue)
{
    FloatPoint at{float(offsetX), float(offsetY)};
    if (placementRecord != nullptr)
    {
        at.x += float(placementRecord->x);
        at.y += float(placementRecord->y);
    }
    DrawAt(queue, at);
}

void TreasureBonusChest::Place(int32_t atX, int32_t atY)
{
    offsetX = atX;
    offsetY = atY;
    UpdateBounds();
    if (Level* level = CurrentLevel())
        level->RegisterObject(SelfHandle(*this));
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void TreasureBonusChest::OnOpened()
{
    const Handle<> self = SelfHandle(*this);
    const auto spill = [&self](int32_t count, auto create, float delay) {
        for (int32_t i = 0; i < count; ++i)
            create(self, delay);
    };
    switch (openedCount)
    {
    case 0:
        spill(RandomInt(firstRange.minimum, firstRange.maximum), &CreateTreasureFood, 0.0f);
        break;
    case 1:
        spill(RandomInt(secondRange.minimum, secondRange.maximum), &CreateTreasureSilver, 0.3f);
        break;
    case 2:
    {
        // The second range's top is shared out between wood and stone.
        const int32_t wood = RandomInt(secondRange.minimum, secondRange.maximum);
        spill(wood, &CreateTreasureWood, 0.1f);
        spill(secondRange.maximum - wood, &CreateTreasureStone, 0.2f);
        break;
    }
    default:
        break;
    }
    ++openedCount;
}
} // namespace Game

Handle<Game::TreasureBonusChest> CreateTreasureBonusChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TreasureBonusChest>(editorRecord, placement);
}
