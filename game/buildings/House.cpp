/*
 * Implements the six house kinds, each described by one kHouseKinds row built by macro: record
 * names, the rows for levels 1 to 3, goal numbers and experience keys. A finished, idle, whole
 * house adds one period's yield to OwnInfo per update time, up to its slot count. The shield and
 * silver icons then invite a collect job that takes one period's yield back per run. Upgrades swap
 * Info for the next level's row, capped by the current level's table row, and fire or breakage
 * clears what is stored. Attach and Detach carry the icons and particles on and off the house's
 * screen.
 */
#include "game/buildings/House.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingClicks.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/PopUpWindow.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/types/KindEditors.h"
#include "game/units/ActiveObject.h"
#include "game/units/Worker.h"

#include <cmath>

namespace Game
{
namespace
{
// Maps the kind index k (0 for House1) to its metadata record.
template <int N> MetadataNative::House* HouseRecord()
{
    MetadataNative::Houses& houses = MetadataNative::gMetadata.Objects.Buildings.Houses;
    MetadataNative::House* records[6] = {&houses.House1, &houses.House2, &houses.House3,
                                         &houses.House4, &houses.House5, &houses.House6};
    return records[N];
}

// Returns an empty rectangle when the animation or its resource is missing, so icon placement
// falls back to the bare offsets.
FloatRect FrameBox(const Handle<Animation>& animation)
{
    if (animation.Get() == nullptr || animation->resource.Get() == nullptr)
        return FloatRect{};
    return animation->resource->box;
}

// Binds a House member as a callback on the house's handle.
template <void (House::*Method)(Handle<>)> Callback On(const Handle<>& house)
{
    return MakeCallback<House, Method>(house);
}

// A null icon is ignored.
void Show(const Handle<InfoIcon>& icon, bool on)
{
    if (icon.Get() == nullptr)
        return;
    if (on)
        icon->Show(0.0f);
    else
        icon->Hide(0.0f);
}

// A missing icon counts as hidden.
bool Shown(const Handle<InfoIcon>& icon)
{
    return icon.Get() != nullptr && icon->shown;
}

// The placement record names hold the byte 0xB8 inside "Objects": stored files use them so.
#define VG_HOUSE_PLACEMENT(n) "Objec\xB8" "ts\\Building\\House" #n "_"
// Fields in order: the three level rows, the fire row, the record getter, the prototype and
// placement names, the two snow images, the smoke record and the info key. Then come four goal
// numbers offset by k (house 3, with k 2, gets 16, 28, 41 and 47), the build and demolish
// experience keys, the two upgrade experience keys, and a flag that is true from house 3 on.
#define VG_HOUSE_KIND(n, k, fire)                                                                                     \
    {{"house" #n, "house" #n "up2", "house" #n "up3"},                                                               \
     fire,                                                                                                            \
     &HouseRecord<k>,                                                                                                 \
     "Objects\\Buildings\\House" #n,                                                                                  \
     VG_HOUSE_PLACEMENT(n),                                                                                           \
     "data\\images\\objects\\buildings\\house" #n "\\snow",                                                           \
     "data\\images\\objects\\buildings\\house" #n "\\snow_broken",                                                    \
     "Objects\\HouseSmoke\\Particles\\House" #n,                                                                      \
     "house" #n " info",                                                                                              \
     14 + (k),                                                                                                        \
     26 + (k),                                                                                                        \
     39 + (k),                                                                                                        \
     45 + (k),                                                                                                        \
     "action_build_house" #n,                                                                                         \
     "action_demolish_house" #n,                                                                                      \
     {"action_upgrade_house" #n "_2", "action_upgrade_house" #n "_3"},                                                \
     (k) > 1}
} // namespace

// Indexed by House::kind; only houses 1 and 2 have a fire row.
const HouseKind kHouseKinds[6] = {
    VG_HOUSE_KIND(1, 0, "house1_fire"), VG_HOUSE_KIND(2, 1, "house2_fire"), VG_HOUSE_KIND(3, 2, nullptr),
    VG_HOUSE_KIND(4, 3, nullptr),       VG_HOUSE_KIND(5, 4, nullptr),       VG_HOUSE_KIND(6, 5, nullptr),
};
#undef VG_HOUSE_KIND
#undef VG_HOUSE_PLACEMENT

Handle<InfoIcon> CreateUpgradeIcon()
{
    return CreateInfoIcon("data\\images\\gui\\icons\\upgrade");
}

Handle<InfoIcon> CreateUpgradeGrayIcon()
{
    return CreateInfoIcon("data\\images\\gui\\icons\\upgrade_gray");
}

Handle<InfoIcon> CreateStarIcon()
{
    return CreateInfoIcon("data\\images\\gui\\icons\\star");
}

void PlaceUpgradeIcons(GameObject& building, const IntPoint& upOffset, const Handle<InfoIcon>& upgrade,
                       const Handle<InfoIcon>& gray, float dt)
{
    // Both icons take the same spot; UpdateUpgradeIcon shows at most one of them.
    const FloatPoint anchor = building.GetHotSpot();
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(building.ownHandle);
    for (const Handle<InfoIcon>* icon : {&upgrade, &gray})
    {
        InfoIcon* item = icon->Get();
        if (item == nullptr)
            continue;
        item->SetDrawOrderRelative(self, 1.0f);
        const FloatRect box = FrameBox(item->image);
        // The icon's right edge lands 20 px right of the hot spot plus offset: a 30 px box at x 0
        // starts 10 px left of that point.
        item->x = building.x + anchor.x + float(upOffset.x) - box.width - box.x + 20.0f;
        item->y = building.y + anchor.y + float(upOffset.y) + box.height / 2.0f - box.y - 15.0f;
        item->Update(dt);
    }
}

namespace
{
const LevelInfo* CurrentLevelRow()
{
    // A level without its row in the table allows no upgrade.
    Level* level = CurrentLevel();
    if (gGame == nullptr || level == nullptr || level->levelIndex < 0 ||
        level->levelIndex >= gGame->levels.levels.Count())
        return nullptr;
    return &gGame->levels.levels.At(level->levelIndex);
}
} // namespace

// Without a table row the cap is 1, a new house's level, so nothing upgrades.
int32_t HouseLevelCap()
{
    const LevelInfo* row = CurrentLevelRow();
    return row != nullptr ? row->maxHouseLevel : 1;
}

int32_t MainBuildingLevelCap()
{
    const LevelInfo* row = CurrentLevelRow();
    return row != nullptr ? row->maxMainBuildingLevel : 1;
}

// True only when the level's panel is a GUI with its demolition mode on.
bool DemolitionModeOn()
{
    Level* level = CurrentLevel();
    auto* gui = level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
    return gui != nullptr && gui->demolitionMode != 0;
}

bool LevelTimedOut()
{
    Level* level = CurrentLevel();
    return level != nullptr && level->timeOut;
}

House::House(int32_t kind, uint8_t burning)
{
    Init(kind, burning);
}

// Null for any kind outside 0..5; every caller checks it.
const HouseKind* House::KindRow() const
{
    return kind >= 0 && kind < 6 ? &kHouseKinds[kind] : nullptr;
}

void House::Init(int32_t houseKind, uint8_t burningFlag)
{
    kind = houseKind;
    level = 1;
    deferredUpgradeCredit = false;
    upgradeIcon = CreateUpgradeIcon();
    upgradeGrayIcon = CreateUpgradeGrayIcon();
    silverIcon = CreateAnimatedInfoIcon("data\\images\\gui\\resource_icons\\silver_big");
    starIcons.Clear();
    starIcons.Append(CreateStarIcon());
    starIcons.Append(CreateStarIcon());
    smallDust = MakeParticlesObject("data\\particles\\build_dust_small.pyro",
                                    GetGameObjectEditor(PoolString("Objects\\BuildDust\\SmallDust")), 0);
    shieldIcon = CreateAnimatedInfoIcon("data\\images\\gui\\icons\\shield");
    shieldIcon->hittable = true;
    shieldIcon->glowOnHover = true;
    hammerTime = 99.0f;
    upgrading = false;
    generationTime = 0.0f;
    generationSound = SoundRef(GetSound(PoolString("building_resource_generation_completed")).Get());
    // Held at -1 until Info is known, then set to the row's slots below.
    slotCount = -1;
    storedCount = 0;
    const HouseKind* row = KindRow();
    ObjectEditor* prototype = nullptr;
    GameObjectEditor* placement = nullptr;
    if (row != nullptr)
    {
        prototype = HouseEditor::GetOrCreate(PoolString(row->prototype));
        placement = GetGameObjectEditor(PoolString(row->placement));
        // Links the placement to the prototype before both become this house's records.
        if (placement != nullptr)
            placement->prototype = prototype;
        editorRecord = prototype;
        placementRecord = placement;
        Info = gGame != nullptr ? gGame->objects.FindRow(row->rows[0]) : nullptr;
        // A missing row leaves Info null, so GetGenerationProgress reads 0 and UpdateGeneration
        // returns early.
        if (Info == nullptr)
            appLog("house row \"%s\" is missing: the house produces nothing", row->rows[0]);
        houseMeta = CreateMetadataHouse(row->record());
        snowImage = MakeAnimation(row->snowImage);
        snowBrokenImage = MakeAnimation(row->snowBrokenImage);
        chimneySmoke = MakeParticlesObject("data\\particles\\house_smoke.pyro",
                                           GetGameObjectEditor(PoolString(row->smokeRecord)), 0);
        goalLink = LevelGoalItem(row->upgradeGoal2);
        goalItem = LevelGoalItem(row->buildGoal);
    }
    // Only houses 1 and 2, the kinds with a fire row, can burn.
    fireproof = kind > 1;
    if (houseMeta.Get() != nullptr)
        look = houseMeta->GetFactoriesField()->GetBuildingFields();
    SelectUpgradeRow();
    if (row != nullptr)
        InfoKey = PoolString(row->infoKey);
    PrepareEffects(prototype, placement);
    glowOnHover = true;
    NormalSelectable = true;
    // A null Info gives zero slots.
    slotCount = Info != nullptr ? Info->slots : 0;
    if (!fireproof && row != nullptr)
    {
        // A house starting on fire swaps Info to the fire row, while slotCount keeps the level 1
        // row's slots.
        if (burningFlag != 0 && gGame != nullptr)
            Info = gGame->objects.FindRow(row->fireRow);
        SetBurning(burningFlag != 0);
    }
}

float House::GetGenerationProgress()
{
    // Fraction of the period elapsed: 6 s into a 20 s period gives 0.3. Broken houses and rows
    // without a positive period read 0, which also avoids dividing by zero.
    if (broken || Info == nullptr || Info->updateTime <= 0.0f)
        return 0.0f;
    return generationTime / Info->updateTime;
}

bool House::SomethingStored() const
{
    // Any of the five profits above zero counts; zero or negative totals count as empty.
    return OwnInfo.woodProfit > 0 || OwnInfo.stoneProfit > 0 || OwnInfo.silverProfit > 0 || OwnInfo.foodProfit > 0 ||
           OwnInfo.waterProfit > 0;
}

void House::ShowCollectIcons(bool show)
{
    // A timed-out level hides the icons instead of showing them.
    if (show && !LevelTimedOut())
    {
        // The shield's state stands for both icons, so each path runs only on a change.
        if (Shown(Handle<InfoIcon>(shieldIcon)))
            return;
        shieldIcon->Show(0.0f);
        if (silverIcon.Get() != nullptr)
            silverIcon->Show(0.0f);
        return;
    }
    if (shieldIcon.Get() == nullptr || !shieldIcon->shown)
        return;
    shieldIcon->Hide(0.0f);
    if (silverIcon.Get() != nullptr)
        silverIcon->Hide(0.0f);
}

void House::Attach(Handle<> screen)
{
    BuildingObject::Attach(screen);
    // Presses on the shield reach the house. The link is made only while both are on a screen,
    // whose release of links undoes it: a house dropped before it was placed goes with its icons.
    if (shieldIcon.Get() != nullptr)
        shieldIcon->owner = Handle<GameObject>::FromIndex(ownHandle);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    // The shield, silver and upgrade icons and both particle objects go onto the house's screen
    // with it; Detach removes the same set.
    const Handle<> parts[] = {shieldIcon, silverIcon, upgradeIcon, upgradeGrayIcon, smallDust, chimneySmoke};
    for (const Handle<>& part : parts)
        if (part.Get() != nullptr)
            target->AddObject(Handle<GameObject>::FromIndex(part.Slot()));
    for (int32_t i = 0; i < starIcons.Count(); ++i)
        target->AddObject(Handle<GameObject>::FromIndex(starIcons.ItemAt(i).Slot()));
}

void House::Detach(Handle<> screen)
{
    BuildingObject::Detach(screen);
    // Clearing the owner stops shield presses from reaching the house while it is off a screen.
    if (shieldIcon.Get() != nullptr)
        shieldIcon->owner = Handle<GameObject>();
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    const Handle<> parts[] = {shieldIcon, silverIcon, upgradeIcon, upgradeGrayIcon, smallDust, chimneySmoke};
    for (const Handle<>& part : parts)
        if (part.Get() != nullptr)
            target->RemoveObject(part);
    for (int32_t i = 0; i < starIcons.Count(); ++i)
        target->RemoveObject(starIcons.ItemAt(i));
}

void House::StartAction()
{
    // Priority order: a demolition or fire job, a disabled plot, repair, collecting, an affordable
    // upgrade, and otherwise the normal activation.
    if (StartDemolitionOrFireJob(*this))
        return;
    if (auto* plot = dynamic_cast<BuildPlace*>(place.Get()); plot != nullptr && !plot->IsEnabled())
    {
        OnActivate();
        return;
    }
    if (broken)
    {
        StartRepair();
        return;
    }
    if (SomethingStored())
    {
        StartCollect();
        return;
    }
    if (CanUpgrade())
    {
        UpdateUpgradeIcon(true);
        ResetInfo();
        StartUpgrade();
        return;
    }
    OnActivate();
}

void House::StartCollect()
{
    LoadIcon = MakeAnimation("data\\images\\gui\\icons\\grab_load");
    const float time = Info != nullptr ? Info->collectTime : 0.0f;
    // One action step of the row's collect time, then a carry-home step.
    const JobStep steps[] = {{StepKind::Action, time}, {StepKind::CarryHome, -1.0f}};
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // The progress callback is left out when collecting takes no time.
    OrderJob(Info, 2, steps, 2, 0, Callback(), time > 0.0f ? On<&House::OnCollectProgress>(self) : Callback(),
             On<&House::OnCollectDone>(self));
}

void House::OnCollectProgress(Handle<> task)
{
    WorkTimer = TaskProgress(task);
}

void House::OnCollectDone(Handle<> task)
{
    // One run takes back exactly one period's yield, the amount UpdateGeneration adds per pay-out:
    // with 5 wood per period and 10 stored, 5 remain and the icons stay up.
    storedCount -= 1;
    WorkTimer = -1.0f;
    if (Info != nullptr)
    {
        OwnInfo.woodProfit -= Info->woodProfit;
        OwnInfo.stoneProfit -= Info->stoneProfit;
        OwnInfo.silverProfit -= Info->silverProfit;
        OwnInfo.foodProfit -= Info->foodProfit;
        OwnInfo.waterProfit -= Info->waterProfit;
    }
    if (!SomethingStored())
        ShowCollectIcons(false);
    auto* step = dynamic_cast<Task*>(task.Get());
    if (auto* worker = step != nullptr ? dynamic_cast<Worker*>(step->unit.Get()) : nullptr; worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    AddExperience("action_collect_resources");
}

void House::UpdateGeneration(float dt)
{
    // The clock runs only for a finished house at rest: no work, nothing stored, idle, not
    // upgrading, not on fire, burnt, broken or frozen.
    const bool advances = buildProgress == 1.0f && WorkTimer < 0.0f && !SomethingStored() && IsIdle() && !upgrading &&
                          !burning && !burnt && !broken && !IsFrozen();
    const float m = Bonus::ResourcesGenerationSpeedMultiplier;
    if (advances)
    {
        if (m > 1.0f && boostParticles.Get() != nullptr)
            boostParticles->Start(0.0f);
        // The bonus multiplier scales the clock: at 2, a 10 s period pays out after 5 s.
        generationTime += m * dt;
    }
    // Boost particles start while the clock runs under a bonus above 1, and stop once the bonus
    // drops to 1 or less.
    if (m <= 1.0f && boostParticles.Get() != nullptr && boostParticles->started)
        boostParticles->Stop(true);
    // While an info window is held, its bar follows the clock.
    if (InfoWindow.Slot() > 0)
        if (auto* bar = dynamic_cast<ProgressBar*>(InfoProgressBar.Get()))
            bar->SetValue(GetGenerationProgress());
    if (Info == nullptr)
        return;
    // A row without a positive period would never leave the pay-out loop: the house never produces.
    if (Info->updateTime <= 0.0f)
    {
        if (!periodLogged)
            appLog("house row of \"%s\" without a positive time_update: the house never produces", InfoKey.CStr());
        periodLogged = true;
        return;
    }
    // The body runs at most once per call, since it resets the time to 0 and the period is
    // positive; any excess time is dropped.
    while (generationTime >= Info->updateTime)
    {
        // A timed-out level leaves the full time in place without paying out.
        if (LevelTimedOut())
            break;
        generationTime = 0.0f;
        // With every slot taken, the period is used up without a pay-out.
        if (storedCount >= slotCount)
            continue;
        OwnInfo.woodProfit += Info->woodProfit;
        OwnInfo.stoneProfit += Info->stoneProfit;
        OwnInfo.silverProfit += Info->silverProfit;
        OwnInfo.foodProfit += Info->foodProfit;
        OwnInfo.waterProfit += Info->waterProfit;
        // A stored yield raises the collect icons and closes the info window; a pop-up is closed
        // by flagging it as closing.
        if (SomethingStored() && WorkTimer < 0.0f && !DemolitionModeOn())
        {
            ShowCollectIcons(true);
            if (auto* window = dynamic_cast<PopUpWindow*>(InfoWindow.Get()))
                window->closing = true;
            else
                HideWindows();
        }
        if (generationSound.Get() != nullptr)
            generationSound->PlayAt(x, false);
        // storedCount counts pay-outs, and OnCollectDone takes one back per run.
        storedCount += 1;
    }
}

void House::UpdatePromptIcons(float dt)
{
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    if (AnimatedInfoIcon* shield = shieldIcon.Get())
    {
        shield->SetDrawOrderRelative(self, 1.0f);
        shield->Update(dt);
        // While hovered, the shield and silver icons pulse between 0.9 and 1.1 of their size.
        if (hoverFade > 0.0f && !shield->fading)
        {
            const float s = 1.0f + 0.1f * std::sin(hoverFade);
            shield->baseScale = s;
            if (silverIcon.Get() != nullptr)
                silverIcon->baseScale = s;
        }
        const FloatPoint anchor = GetHotSpot();
        const IntPoint offset = look.Get() != nullptr ? look->native->ResourcesShieldOffset : IntPoint{};
        const FloatRect box = FrameBox(shield->image);
        // The shield is centred 4 px right of the hot spot less the look's shield offset, with its
        // bottom at that point.
        shield->x = x + anchor.x - float(offset.x) - box.width / 2.0f - box.x + 4.0f;
        shield->y = y + anchor.y - float(offset.y) - box.height - box.y;
        if (AnimatedInfoIcon* silver = silverIcon.Get())
        {
            const FloatRect inner = FrameBox(silver->image);
            // The silver coin is centred in the shield's box narrowed by 4 px and shortened by 10
            // px, and it is drawn just above the shield.
            silver->x = shield->x + (box.width - 4.0f - inner.width) / 2.0f;
            silver->y = shield->y + (box.height - 10.0f - inner.height) / 2.0f;
            silver->SetDrawOrderRelative(self, 1.1f);
            silver->Update(dt);
        }
    }
    if (buildProgress != 1.0f || !SomethingStored())
        return;
    // Collect icons stay up only while no one works here, demolition mode is off and the house is
    // not frozen; a pop-up info window is then hidden.
    if (WorkTimer < 0.0f && !DemolitionModeOn() && !IsFrozen())
    {
        ShowCollectIcons(true);
        if (auto* window = dynamic_cast<PopUpWindow*>(InfoWindow.Get()))
            window->shown = false;
    }
    else
    {
        ShowCollectIcons(false);
    }
}

void House::SelectUpgradeRow()
{
    const HouseKind* row = KindRow();
    // rows[level] is the next level's row: level 1 offers rows[1] and level 2 offers rows[2].
    // Level 3, a level at the cap or a missing kind offers nothing.
    if (row == nullptr || HouseLevelCap() <= level || level < 1 || level > 2)
    {
        UpgradeInfo = nullptr;
        return;
    }
    UpgradeInfo = gGame != nullptr ? gGame->objects.FindRow(row->rows[level]) : nullptr;
    if (UpgradeInfo == nullptr)
        appLog("house upgrade row \"%s\" is missing: no upgrade offered", row->rows[level]);
}

bool House::CanAffordUpgrade()
{
    return CanAffordRow(UpgradeInfo);
}

bool House::CanUpgrade()
{
    // Broken houses and levels at the cap never upgrade, whatever UpgradeInfo holds.
    return level < HouseLevelCap() && !broken && CanAffordUpgrade();
}

void House::UpdateUpgradeIcon(bool show)
{
    if (UpgradeInfo != nullptr && show && !broken && !IsFrozen() && !LevelTimedOut())
    {
        // A showing collect icon turns the upgrade prompt gray even when the upgrade is
        // affordable.
        const bool collectShown = Shown(Handle<InfoIcon>(shieldIcon)) || Shown(Handle<InfoIcon>(silverIcon));
        if (CanAffordUpgrade() && !collectShown)
        {
            // Icons switch only when the wanted one is not already shown, so Show is not repeated
            // every frame.
            if (!Shown(upgradeIcon))
            {
                Show(upgradeGrayIcon, false);
                Show(upgradeIcon, true);
            }
        }
        else if (!Shown(upgradeGrayIcon))
        {
            Show(upgradeIcon, false);
            Show(upgradeGrayIcon, true);
        }
        return;
    }
    // Without an upgrade row, or when the prompt is off, broken, frozen or timed out, both icons
    // are hidden.
    Show(upgradeIcon, false);
    Show(upgradeGrayIcon, false);
}

void House::ShowLevelStars(bool show)
{
    if (!show)
    {
        for (int32_t i = 0; i < starIcons.Count(); ++i)
            if (auto* star = dynamic_cast<InfoIcon*>(starIcons.ItemAt(i).Get()))
                star->Hide(0.0f);
        return;
    }
    // Level 1 shows no stars; level 2 shows the first and level 3 shows both.
    if (level < 2)
        return;
    const FloatPoint anchor = GetHotSpot();
    const IntPoint offset = houseMeta.Get() != nullptr ? houseMeta->native->StarOffset : IntPoint{};
    const FloatPoint base{x + anchor.x + float(offset.x), y + anchor.y + float(offset.y)};
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    for (int32_t i = 0; i < starIcons.Count(); ++i)
    {
        auto* star = dynamic_cast<InfoIcon*>(starIcons.ItemAt(i).Get());
        if (star == nullptr)
            continue;
        star->SetDrawOrderRelative(self, 1.0f);
        // Stars sit side by side, each one frame width to the right of the one before.
        star->x = base.x + float(i) * FrameBox(star->image).width;
        star->y = base.y;
        if ((i == 0 || level == 3) && !star->shown)
            star->Show(0.0f);
    }
}

void House::UpdateUpgradePrompt()
{
    if (buildProgress == 1.0f && !IsFrozen())
    {
        const bool prompt =
            HouseLevelCap() > level && !DemolitionModeOn() && (WorkTimer < 0.0f || WorkTimer == 1.0f);
        UpdateUpgradeIcon(prompt);
        ShowLevelStars(true);
        return;
    }
    // Unfinished or frozen houses hide the prompt and the stars.
    Show(upgradeIcon, false);
    Show(upgradeGrayIcon, false);
    ShowLevelStars(false);
}

void House::StartUpgrade()
{
    LoadIcon = MakeAnimation("data\\images\\gui\\icons\\builds_load");
    // A single build step lasting the upgrade row's time cost, or 0 without a row.
    const JobStep steps[] = {{StepKind::Build, UpgradeInfo != nullptr ? UpgradeInfo->timeCost : 0.0f}};
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    OrderJob(UpgradeInfo, 0, steps, 1, 0, On<&House::OnUpgradeArrive>(self), On<&House::OnUpgradeProgress>(self),
             On<&House::OnUpgradeDone>(self));
}

void House::OnUpgradeArrive(Handle<>)
{
    ArriveToUpgrade(upgrading, hammerTime, smallDust);
}

void House::OnUpgradeProgress(Handle<> task)
{
    FollowUpgradeStep(task, hammerTime);
}

void House::OnUpgradeDone(Handle<>)
{
    EndUpgrade(upgrading, smallDust);
    PlayUpgradeBurst();
    if (UpgradeInfo != nullptr)
    {
        // From here the house produces and stores by the upgraded row.
        Info = UpgradeInfo;
        slotCount = Info->slots;
    }
    const HouseKind* row = KindRow();
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // House 6 (kind 5) also keeps the goal; if the goal is not yet active, its credit waits until
    // Update finds it active.
    if (kind == 5)
    {
        deferredUpgradeGoal = goalLink;
        auto* item = dynamic_cast<GoalItem*>(goalLink.Get());
        deferredUpgradeCredit = item != nullptr && !item->IsActive();
    }
    if (row != nullptr && (level == 1 || level == 2))
    {
        // level still holds the old value here: going from 1 to 2 uses the first upgrade key and
        // points goalLink at the level 3 goal, and going from 2 to 3 clears it.
        AddExperience(row->upgradeExperience[level - 1]);
        if (auto* item = dynamic_cast<GoalItem*>(goalLink.Get()))
            item->AddProgressFrom(1, self);
        goalLink = level == 1 ? LevelGoalItem(row->upgradeGoal3) : Handle<>();
    }
    PlayHere("house_upgrade_finish");
    // Raised before SelectUpgradeRow so that the following level's row is chosen.
    level += 1;
    SelectUpgradeRow();
}

void House::OnBuilt()
{
    BuildingObject::OnBuilt();
    const HouseKind* row = KindRow();
    if (row != nullptr)
    {
        InfoKey = PoolString(row->infoKey);
        AddExperience(row->buildExperience);
        if (Level* screen = CurrentLevel())
            screen->buildingCounts[kind] += 1;
    }
    goalCreditPending = true;
    UpdateUpgradeIcon(true);
    PlayHere("house_finish");
    SelectUpgradeRow();
}

void House::OnDemolished()
{
    BuildingObject::OnDemolished();
    const HouseKind* row = KindRow();
    if (row == nullptr)
        return;
    AddExperience(row->demolishExperience);
    CreditLevelGoal(row->destroyGoal, 1, Handle<>::FromIndex(ownHandle));
    if (Level* screen = CurrentLevel())
        screen->buildingCounts[kind] -= 1;
}

void House::Update(float dt)
{
    const bool onFire = burning || burnt || fireLevel > 0.0f;
    if (!burning && !burnt && fireLevel <= 0.0f)
    {
        // A house that is not on fire keeps glowing and taking clicks once it has, and also
        // whenever an upgrade is possible.
        const bool takes = NormalSelectable || CanUpgrade();
        glowOnHover = takes;
        NormalSelectable = takes;
    }
    else if (onFire)
    {
        // Fire drops the upgrade offer until SelectUpgradeRow runs again.
        UpgradeInfo = nullptr;
        ShowCollectIcons(false);
        // One period's yield is taken back when nothing is being collected.
        if (SomethingStored() && WorkTimer < 0.0f && Info != nullptr)
        {
            OwnInfo.woodProfit -= Info->woodProfit;
            OwnInfo.stoneProfit -= Info->stoneProfit;
            OwnInfo.silverProfit -= Info->silverProfit;
            OwnInfo.foodProfit -= Info->foodProfit;
            OwnInfo.waterProfit -= Info->waterProfit;
        }
    }
    BuildingObject::Update(dt);
    if (burning || burnt)
    {
        Show(upgradeIcon, false);
        Show(upgradeGrayIcon, false);
        ShowLevelStars(false);
    }
    else
    {
        // Generation stops while broken or frozen; the collect prompts stop while broken.
        if (!broken && !IsFrozen())
            UpdateGeneration(dt);
        if (!broken)
            UpdatePromptIcons(dt);
        if (upgrading)
            hammerTime += dt;
        const IntPoint upOffset = houseMeta.Get() != nullptr ? houseMeta->native->UpOffset : IntPoint{};
        ::Game::PlaceUpgradeIcons(*this, upOffset, upgradeIcon, upgradeGrayIcon, dt);
        UpdateUpgradePrompt();
        if (chimneySmoke.Get() != nullptr)
        {
            chimneySmoke->offsetX = x + width / 2.0f;
            chimneySmoke->offsetY = y + height / 2.0f;
            // Smoke rises from the house's centre only while it is finished, empty and not frozen.
            if (buildProgress == 1.0f && !SomethingStored() && !IsFrozen())
                chimneySmoke->Start(0.0f);
            else if (chimneySmoke->started)
                chimneySmoke->Stop(true);
        }
    }
    // Fire leaves the house broken, and a broken house stores nothing: all five profits, the clock
    // and the pay-out count go to zero.
    if (burning || burnt)
        SetBroken(true);
    if (burning || burnt || broken)
    {
        OwnInfo.woodProfit = OwnInfo.stoneProfit = OwnInfo.silverProfit = 0;
        OwnInfo.foodProfit = OwnInfo.waterProfit = 0;
        ShowCollectIcons(false);
        generationTime = 0.0f;
        storedCount = 0;
    }
    // The deferred house 6 upgrade credit is given once, on the first update that finds its goal
    // active.
    if (deferredUpgradeCredit)
        if (auto* item = dynamic_cast<GoalItem*>(deferredUpgradeGoal.Get()); item != nullptr && item->IsActive())
        {
            deferredUpgradeCredit = false;
            item->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
        }
}

void House::Draw(RenderQueue& queue)
{
    {
        // The pulse covers the building, its decorations and ice while upgrading; the particles
        // below are drawn outside it.
        PulseScope pulse(*this, queue, upgrading, hammerTime);
        BuildingObject::Draw(queue);
        DrawDecorations(queue);
        DrawIce(queue);
    }
    if (!burning && !burnt)
    {
        if (!broken && chimneySmoke.Get() != nullptr)
            chimneySmoke->DrawParticles(queue);
        if (smallDust.Get() != nullptr)
            smallDust->DrawParticles(queue);
    }
    // Fire and smoke particles are drawn only for houses that can burn.
    if (!fireproof)
        for (const Handle<ParticlesObject>* effect : {&burnParticles, &smokeParticles})
            if (effect->Get() != nullptr)
                (*effect)->DrawParticles(queue);
}
} // namespace Game

Handle<Game::House> CreateHouse(int32_t kind, uint8_t burning)
{
    // Forwards the kind and the burning flag to the House constructor.
    return CreateObject<Game::House>(kind, burning);
}
