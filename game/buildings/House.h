#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/buildings/BuildingObject.h"
#include "game/objects/IntPoint.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace MetadataNative
{
class House;
}

namespace Game
{
class InfoIcon;
class AnimatedInfoIcon;
namespace Metadata
{
class House;
}

// The names and numbers of one house kind; N is the kind + 1.
struct HouseKind
{
    const char* rows[3];        // the balance rows of levels 1, 2 and 3
    const char* fireRow;        // none for the fireproof kinds
    MetadataNative::House* (*record)(); // "HouseN" of the metadata's houses
    const char* prototype;
    const char* placement;      // a record of its own; the byte 0xB8 stands inside "Objects"
    const char* snowImage;
    const char* snowBrokenImage;
    const char* smokeRecord;
    const char* infoKey;
    int32_t buildGoal;          // 14 + k
    int32_t destroyGoal;        // 26 + k
    int32_t upgradeGoal2;       // 39 + k: the goal of the upgrade to level 2
    int32_t upgradeGoal3;       // 45 + k: the goal of the upgrade to level 3
    const char* buildExperience;
    const char* demolishExperience;
    const char* upgradeExperience[2]; // on reaching levels 2 and 3
    bool fireproof;
};
extern const HouseKind kHouseKinds[6];

// A house: kind 0 for house1 to 5 for house6. It stores the yield of each generation period for
// workers to collect, and is upgraded twice.
class House : public BuildingObject
{
public:
    House(int32_t kind, uint8_t burning);

    // The constructor body.
    void Init(int32_t kind, uint8_t burning);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void OnBuilt() override;
    void OnDemolished() override;
    float GetGenerationProgress() override;

    // The kind's names and numbers; none for a kind outside 0 to 5.
    const HouseKind* KindRow() const;

    void ShowCollectIcons(bool show);
    // The collection job and its end.
    void StartCollect();
    void OnCollectDone(Handle<> task);
    void OnCollectProgress(Handle<> task);

    // The upgrade cycle.
    void SelectUpgradeRow();
    bool CanAffordUpgrade();
    bool CanUpgrade();
    void UpdateUpgradeIcon(bool show);
    void StartUpgrade();
    void ShowLevelStars(bool show);
    void OnUpgradeArrive(Handle<> task);
    void OnUpgradeProgress(Handle<> task);
    void OnUpgradeDone(Handle<> task);

    Handle<Metadata::House> houseMeta;
    Handle<InfoIcon> upgradeIcon;
    Handle<InfoIcon> upgradeGrayIcon;
    PoolArray<Handle<>> starIcons;
    Handle<ParticlesObject> chimneySmoke;
    Handle<ParticlesObject> smallDust;
    // An upgrade job is being worked.
    bool upgrading = false;
    // Upgrade level, 1 at construction.
    int32_t level = 1;
    // Seconds since the upgrading worker's last stroke; 99 at rest.
    float hammerTime = 99.0f;
    // How many yields may wait in store; -1 until set.
    int32_t slotCount = -1;
    // Yields generated and not yet collected.
    int32_t storedCount = 0;
    SoundRef generationSound;
    Handle<AnimatedInfoIcon> silverIcon;
    Handle<AnimatedInfoIcon> shieldIcon;
    // House 6: an upgrade goal still has to be credited once it is active.
    bool deferredUpgradeCredit = false;
    Handle<> deferredUpgradeGoal;

private:
    bool SomethingStored() const;
    void UpdateGeneration(float dt);
    void UpdatePromptIcons(float dt);
    void UpdateUpgradePrompt();
    // A row whose period is not positive was reported once.
    bool periodLogged = false;
};

// The upgrade prompts and level stars of houses and the main building.
Handle<InfoIcon> CreateUpgradeIcon();
Handle<InfoIcon> CreateUpgradeGrayIcon();
Handle<InfoIcon> CreateStarIcon();
// Places the building's two upgrade icons by its "UpOffset", just in front of it, and updates them.
void PlaceUpgradeIcons(GameObject& building, const IntPoint& upOffset, const Handle<InfoIcon>& upgrade,
                       const Handle<InfoIcon>& gray, float dt);
// The current level's cap of a house ("max house level") or of the main building; 1 without a
// level row.
int32_t HouseLevelCap();
int32_t MainBuildingLevelCap();
// The level's demolition mode is on.
bool DemolitionModeOn();
// The level's time-out flag.
bool LevelTimedOut();
} // namespace Game

Handle<Game::House> CreateHouse(int32_t kind, uint8_t burning);
