/*
 * Builds bonus chests that all share one chest kind, stand at an offset given through Place, and
 * spill by a count shared by every bonus chest. Building one resets that count and rereads the two
 * spill ranges from the current level's bonus settings, so each new bonus chest restarts the
 * sequence. On opening, OnOpened chooses by how many bonus chests opened before it: the first
 * range, the second range, or a split of the second range's top. The fourth and later chests spill
 * nothing.
 */
#include "game/quests/TreasureBonusChest.h"

#include "core/PoolString.h"
#include "core/Random.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"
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
    // The base Init only ever clears these flags, so the chest starts unclickable.
    hittable = glowOnHover = NormalSelectable = false;
    // The records are set before the base Init, which fills them only when they are empty, so the
    // shared kind replaces the record that was passed in.
    editorRecord = kind;
    placementRecord = placement;
    TreasureChest::Init(kind, placement);
    openedCount = 0;
    ReadSpillRanges();
}

void TreasureBonusChest::ReadSpillRanges()
{
    // Both ranges are cleared first, so a level without a metadata view or bonus settings leaves
    // them at 0 to 0.
    firstRange = {};
    secondRange = {};
    Level* level = CurrentLevel();
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (view == nullptr)
        return;
    Handle<Metadata::Level_Bonus_Settings> settings = view->GetLevelBonusSettings();
    if (settings.Get() == nullptr)
        return;
    const MetadataNative::Level_Bonus_Treasure& ranges = settings->native->Level_Bonus_Treasure;
    firstRange = {ranges.Level_Bonus_Limmit1.Min, ranges.Level_Bonus_Limmit1.Max};
    secondRange = {ranges.Level_Bonus_Limmit2.Min, ranges.Level_Bonus_Limmit2.Max};
}

void TreasureBonusChest::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
    // Shifts the image's rectangle by the offset that Place set, which matches where Draw puts the
    // picture.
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
    // The offsets are stored before UpdateBounds so that the new bounds include them.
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
    const auto spill = [&self](int32_t count, int32_t code) {
        for (int32_t i = 0; i < count; ++i)
            SpillTreasure(code, self);
    };
    // Example: with the second range 2 to 5, a third chest that draws 3 spills three of code 1 and
    // two of code 2, which makes the top of 5 in all. The count still rises past 2, so later
    // chests fall to the default and spill nothing.
    switch (openedCount)
    {
    case 0:
        spill(RandomInt(firstRange.minimum, firstRange.maximum), 0);
        break;
    case 1:
        spill(RandomInt(secondRange.minimum, secondRange.maximum), 3);
        break;
    case 2:
    {
        // The second range's top is shared out between wood and stone.
        const int32_t wood = RandomInt(secondRange.minimum, secondRange.maximum);
        spill(wood, 1);
        spill(secondRange.maximum - wood, 2);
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
