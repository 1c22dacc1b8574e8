/*
 * Runs the Azteck villager, whose editor variant sets its look, dialogue, info row and goal: 20 is
 * hammering, 21 and 25 are standing, 22–24 are ill. SetLook(−1) runs at creation and links the
 * goal and quest flag; a later SetLook with a kind changes only the look, dialogue and info row.
 * Ill Aztecks moan on a timer shared by all of them, become pressable once goal item 98 is
 * complete, and when a talk is done they credit their goal, take the standing look and play the
 * healed sound. Healthy ones move through their goals as each speech closes and reload their
 * speech. ImageOf maps a look, direction and level to an image path and a mirror flag.
 */
#include "game/units/Azteck.h"

#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
// Directions 0..7: the folder image and whether it is mirrored.
struct DirectionImage
{
    const char* name;
    uint8_t mirrored;
};
// Indexed by direction 0–7. Only entries 1–3 are mirrored.
constexpr DirectionImage kAzteckDirections[8] = {{"n", 0},  {"sw", 1}, {"w", 1}, {"nw", 1},
                                                 {"s", 0},  {"sw", 0}, {"w", 0}, {"nw", 0}};

void PlaySoundAt(const char* name, float x)
{
    if (SoundResource* sound = GetSound(PoolString(name)).Get())
        sound->PlayAt(x, false);
}

// Gives 0 when no level is loaded.
int32_t LevelNumber()
{
    Level* level = CurrentLevel();
    return level != nullptr ? level->levelNumber : 0;
}

GoalItem* Goal(const Handle<>& link)
{
    return dynamic_cast<GoalItem*>(link.Get());
}

void SetClickable(MapObject& o, bool on)
{
    o.hittable = o.glowOnHover = o.NormalSelectable = on;
}
} // namespace

Azteck::Azteck(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

int32_t Azteck::Variant() const
{
    return editorRecord != nullptr ? editorRecord->variant : -1;
}

bool Azteck::IsIll() const
{
    const int32_t v = Variant();
    return v >= 22 && v <= 24;
}

bool Azteck::ImageOf(Look look, int32_t direction, int32_t variant, int32_t levelNumber, std::string& name,
                     uint8_t& mirrored)
{
    // An out-of-range direction gives false, so SetLook keeps the old body.
    if (direction < 0 || direction > 7)
        return false;
    if (look == Look::Ill)
    {
        if (variant < 22 || variant > 24)
            return false;
        // Variants 22, 23 and 24 give "ill1", "ill2" and "ill3"; directions 0–3 are mirrored.
        name = "data\\images\\NPCs\\aztek_ill\\ill" + std::to_string(variant - 21);
        mirrored = direction <= 3 ? 1 : 0;
        return true;
    }
    // The standing look facing direction 4 on level 17 uses a single image of its own.
    if (look == Look::Standing && direction == 4 && levelNumber == 17)
    {
        name = "data\\images\\NPCs\\aztek1";
        mirrored = 0;
        return true;
    }
    // For example, Hammering in direction 2 gives "…aztek\hammer\w" with mirror flag 1.
    name = std::string("data\\images\\NPCs\\aztek\\") + (look == Look::Hammering ? "hammer\\" : "stand\\") +
           kAzteckDirections[direction].name;
    mirrored = kAzteckDirections[direction].mirrored;
    return true;
}

void Azteck::SetLook(int32_t kind)
{
    const int32_t direction = placementRecord != nullptr ? placementRecord->orientationReal : 0;
    const bool creation = kind == -1;
    // Because Init sets `lookDirection` to −1 first, the creation call goes on unless the
    // direction itself is −1.
    if (creation && direction == lookDirection)
        return;
    const int32_t look = creation ? Variant() : kind;
    lookDirection = direction;
    Look which;
    if (look == 20)
        which = Look::Hammering;
    else if (look == 21 || look == 25)
        which = Look::Standing;
    else if (look >= 22 && look <= 24)
        which = Look::Ill;
    else
    {
        // An unknown variant gets no image and takes no presses. `lookDirection` has already been
        // updated at this point.
        appLog("Azteck of unknown variant %d: no look", look);
        SetClickable(*this, false);
        return;
    }
    const bool ill = which == Look::Ill;
    dialogueId = PoolString(ill ? "azteck_ill" : "azteck");
    InfoKey = dialogueId;
    if (gGame != nullptr)
        Info = gGame->objects.FindRow(ill ? "Azteck_ill" : "Azteck");
    if (creation)
    {
        // Ill variants get goal item 97, variant 25 outside level 9 gets 123, and everything else
        // gets 85.
        const int32_t goal = ill ? 97 : (look == 25 && LevelNumber() != 9 ? 123 : 85);
        goalLink = GoalItemOf(goal);
        hasQuest = !ill;
        // Ill ones are druid jobs and stay unpressable until Update sees that goal item 98 is
        // complete.
        if (ill)
        {
            druidJob = true;
            SetClickable(*this, false);
        }
    }
    std::string name;
    uint8_t mirrored = 0;
    // The body stays as it was when ImageOf fails.
    if (!ImageOf(which, direction, look, LevelNumber(), name, mirrored))
        return;
    bodyAnim = CreateAnimationWithMode(PoolString(name.c_str()), mirrored);
    PlayBackAndForth(*bodyAnim.Get(), true);
}

void Azteck::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    // Resetting the direction first keeps SetLook(−1) from returning early.
    lookDirection = -1;
    editorRecord = editor;
    placementRecord = placement;
    // Unlike ActiveShip, this overwrites the prototype even when one is already set.
    if (placement != nullptr)
        placement->prototype = editor;
    SetLook(-1);
    speechNumber = 1;
    // Runs after SetLook, which passed true, so the first body ends up with back-and-forth play
    // switched off.
    if (bodyAnim.Get() != nullptr)
        PlayBackAndForth(*bodyAnim.Get(), false);
    const int32_t level = LevelNumber();
    // Levels 9 and 17 load named speeches; all others load the default.
    if (level == 9)
        LoadSpeechByName(PoolString("d1_lvl9"));
    else if (level == 17)
        LoadSpeechByName(PoolString("d1_lvl17_1"));
    else
        LoadSpeech();
    sparkles = Handle<ParticlesObject>::Attach(CreateParticlesObject(
        "data\\particles\\collect_resource.pyro", GetGameObjectEditor(PoolString("medication\\Azteck")), 1));
}

void Azteck::Update(float dt)
{
    // The first update of any Azteck draws the shared timer. ResetClassValues clears the flag, so
    // each level draws it again.
    if (!moanTimerDrawn)
    {
        moanTimer = float(RandomInt(30, 120));
        moanTimerDrawn = true;
    }
    if (IsIll())
    {
        // Only an ill Azteck with a linked goal moans, so a healed one, whose link OnTalkDone
        // clears, stays quiet. Every ill Azteck counts the one shared timer down, so with two of
        // them it runs twice as fast, and whichever reaches 0 first plays the sound and draws a
        // new time.
        if (goalLink.Slot() > 0)
        {
            if (moanTimer > 0.0f)
                moanTimer -= dt;
            else
            {
                PlaySoundAt(RandomInt(0, 1) == 1 ? "poisoned01" : "poisoned02", x);
                moanTimer = float(RandomInt(30, 120));
            }
        }
        GoalItem* goal = Goal(goalLink);
        // The quest mark shows only for an unlocked, unfinished goal while WorkTimer is not
        // positive.
        hasQuest = goal != nullptr && goal->IsUnlocked() && !goal->IsComplete() && WorkTimer <= 0.0f;
        if (speechNumber == 1)
        {
            if (GoalItem* cooking = Goal(GoalItemOf(98)); cooking != nullptr && cooking->IsComplete())
                SetClickable(*this, true);
        }
        else if (speechNumber == 2)
        {
            // Speech number 2, reached after healing, keeps the Azteck unpressable.
            SetClickable(*this, false);
        }
        else if (ParticlesObject* p = sparkles.Get(); p != nullptr && !p->started)
        {
            // The sparkles are placed at the hot spot and started only when they are not already
            // running.
            const FloatPoint scaled = GetHotSpot();
            p->offsetX = x + scaled.x;
            p->offsetY = y + scaled.y;
            p->Start(0.0f);
        }
    }
    NPC::Update(dt);
}

void Azteck::OnTalkDone(Handle<> task)
{
    NPC::OnTalkDone(task);
    if (!IsIll())
        return;
    if (GoalItem* goal = Goal(goalLink))
    {
        Level* level = CurrentLevel();
        // The progress is credited from the level's main building.
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    }
    // Unlinking the goal stops the moaning. The look changes to standing, while Variant and IsIll
    // still report the editor's ill variant.
    goalLink = Handle<>();
    ++speechNumber;
    SetLook(21);
    PlaySoundAt("healed", x);
}

void Azteck::OnSpeechClosed()
{
    const int32_t variant = Variant();
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // Variant 25 has one talk: its first close credits the goal, unlinks it and stops presses for
    // good.
    if (variant == 25)
    {
        if (speechNumber != 1)
            return;
        if (GoalItem* goal = Goal(goalLink))
            goal->AddProgressFrom(1, self);
        goalLink = Handle<>();
        speechNumber = 2;
        hasQuest = false;
        SetClickable(*this, false);
        return;
    }
    if (variant != 20 && variant != 21)
        return;
    // Variants 20 and 21 have two stages. The first close credits the goal, switches to the
    // "Azteck2" info row and links goal item 86; the second close credits that goal and unlinks
    // it.
    if (speechNumber == 1)
    {
        if (GoalItem* goal = Goal(goalLink))
            goal->AddProgressFrom(1, self);
        speechNumber = 2;
        if (gGame != nullptr)
            Info = gGame->objects.FindRow("Azteck2");
        goalLink = GoalItemOf(86);
        hasQuest = false;
    }
    else if (speechNumber == 2)
    {
        if (GoalItem* goal = Goal(goalLink))
            goal->AddProgressFrom(1, self);
        goalLink = Handle<>();
        speechNumber = 3;
        hasQuest = false;
    }
    // When the speech reloaded for the new number has no clips, presses stop.
    LoadSpeech();
    if (speechClips.Count() == 0)
        SetClickable(*this, false);
}
} // namespace Game

Handle<Game::Azteck> CreateAzteck(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Azteck>(editorRecord, placement);
}
