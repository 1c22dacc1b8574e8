/*
 * Runs the static level characters from a fixed table keyed by editor variant. Init picks the row,
 * applies per-level overrides of body, clip and goal, and links the character to a goal on the
 * row's levels. Update, after the base fade and icon work, leaves clicks on only while the
 * character is fully faded in and its linked goal is incomplete, and moves from speech 1 to speech
 * 2 when that goal completes. Closing the first speech does the same and credits the goal, and
 * each finished talk wakes the level's random characters.
 */
#include "game/units/StaticNPC.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
// Rows are matched by their first column; a null clip means the speech is found from dialogueId
// and speechNumber, an empty clip means none, and a levels list starting with 0 means every level.
const StaticNPC::KindRow StaticNPC::kKinds[10] = {
    {1, "npc_good_shaman", "good shaman", "data\\images\\NPCs\\Good_Shaman\\se", "d1_lvl1", {1, 40, 0}, 75, false,
     false},
    {2, "npc_evil_shaman", "evil shaman", "data\\images\\NPCs\\Evil_Shaman\\se", nullptr, {40, 0, 0}, 76, false,
     false},
    {3, "npc_elder", "elder", "data\\images\\NPCs\\Elder\\se", "d1_lvl11", {11, 40, 0}, 77, false, false},
    {4, "npc_trader", "trader", "data\\images\\NPCs\\Elder\\se", "d1_lvl13", {13, 40, 0}, 78, false, false},
    {5, "child_boy_info", "child boy", "data\\images\\NPCs\\child1\\stand\\s", "d1_lvl17_2", {17, 45, 0}, 124, false,
     false},
    {6, "red_bear_npc_info", "Read_Beard", "data\\images\\NPCs\\aztek\\stand\\s", nullptr, {0, 0, 0}, 125, true, true},
    {7, "chinese_01_info", "elder", "data\\images\\NPCs\\chinese", "d1_lvl25", {0, 0, 0}, 139, true, true},
    {45, "chinese_01_info", "elder", "data\\images\\NPCs\\chinese", "d1_lvl25", {0, 0, 0}, 139, true, true},
    {8, "chinese_02_info", "elder", "data\\images\\NPCs\\chinese2", "d1_lvl27", {0, 0, 0}, 139, true, true},
    {9, "trader_01_info", "elder", "data\\images\\NPCs\\chinese2", "", {0, 0, 0}, 139, true, false},
};

namespace
{
int32_t LevelNumber()
{
    Level* level = CurrentLevel();
    return level != nullptr ? level->levelNumber : 0;
}

void SetClickable(MapObject& o, bool on)
{
    o.hittable = o.glowOnHover = o.NormalSelectable = on;
}

bool OnGoalLevel(const StaticNPC::KindRow& kind, int32_t level)
{
    // E.g. levels {11, 40, 0} match levels 11 and 40 only; {0, 0, 0} match every level.
    if (kind.levels[0] == 0)
        return true;
    for (int32_t l : kind.levels)
        if (l != 0 && l == level)
            return true;
    return false;
}
} // namespace

StaticNPC::StaticNPC(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

const StaticNPC::KindRow* StaticNPC::FindKind(int32_t variant)
{
    // The first row with the variant wins; none gives null, and Init then leaves the character
    // unclickable with no body.
    for (const KindRow& k : kKinds)
        if (k.variant == variant)
            return &k;
    return nullptr;
}

void StaticNPC::Init(ObjectEditor* editor)
{
    editorRecord = editor;
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    const KindRow* kind = FindKind(variant);
    if (kind == nullptr)
    {
        appLog("Static character of unknown variant %d: no look", variant);
        SetClickable(*this, false);
        return;
    }
    const int32_t level = LevelNumber();
    dialogueId = PoolString(kind->dialogueId);
    InfoKey = dialogueId;
    if (gGame != nullptr)
        Info = gGame->objects.FindRow(kind->row);
    const char* body = kind->body;
    bool backAndForth = kind->backAndForth;
    // Level overrides: variant 4 sits as the seller on level 13 with a back-and-forth body, and
    // variant 6 takes another body on 19 and 30.
    if (variant == 4 && level == 13)
    {
        body = "data\\images\\NPCs\\Seller\\seat";
        backAndForth = true;
    }
    if (variant == 6 && (level == 19 || level == 30))
        body = "data\\images\\NPCs\\aztek2";
    bodyAnim = CreateNamedAnimation(PoolString(body));
    if (backAndForth)
        bodyAnim->playMode = 3;
    // The red-bearded man speaks his level's clip on 19 and 30.
    const char* clip = kind->clip;
    if (variant == 6 && level == 19)
        clip = "d1_lvl19";
    else if (variant == 6 && level == 30)
        clip = "d1_lvl30";
    // LoadSpeech here still sees speechNumber 0, because it is raised to 1 only below, so it looks
    // for dialogueId + _speech_0.
    if (clip == nullptr)
        LoadSpeech();
    else if (clip[0] != '\0')
        LoadSpeechByName(PoolString(clip));
    if (OnGoalLevel(*kind, level))
    {
        speechNumber = 1;
        // On level 30 variant 6 links to goal 108 instead of its row's goal.
        goalLink = GoalItemOf(variant == 6 && level == 30 ? 108 : kind->goalType);
    }
    if (variant == 5 && (level == 17 || level == 45))
    {
        // Variant 5 starts hidden on levels 17 and 45; Update turns clicks back on only once alpha
        // is 1 again.
        alpha = 0.0f;
        visible = false;
        SetClickable(*this, false);
    }
    // A clickable row turns clicks on regardless of the tests above.
    if (kind->clickable)
        SetClickable(*this, true);
    sellerImage = MakeAnimation("data\\images\\NPCs\\Seller");
    // Only a random start point is given here; back-and-forth play was set above.
    PlayBackAndForth(*bodyAnim.Get(), false);
    hasQuest = true;
}

void StaticNPC::Update(float dt)
{
    NPC::Update(dt);
    // Full alpha turns clicks on and credits an active goal 116 every frame; the goal checks below
    // can turn them off again in the same frame, so clicks stay on only while fully shown and the
    // linked goal is incomplete.
    if (alpha == 1.0f)
    {
        SetClickable(*this, true);
        if (auto* search = dynamic_cast<GoalItem*>(GoalItemOf(116).Get()); search != nullptr && search->IsActive())
            search->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
    }
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    // Completing the linked goal while on speech 1 moves to speech 2's clip.
    if (speechNumber == 1 && goal != nullptr && goal->IsComplete())
    {
        speechNumber = 2;
        LoadSpeech();
        // No goal is linked for the second speech: the character takes no more clicks.
        goalLink = Handle<>();
        goal = nullptr;
        SetClickable(*this, false);
        hasQuest = false;
    }
    if (goal == nullptr || goal->IsComplete())
    {
        SetClickable(*this, false);
        hasQuest = false;
    }
}

void StaticNPC::Draw(RenderQueue& queue)
{
    // The seller picture shows only on level 13, drawn before the character so it lies underneath,
    // at full opacity whatever alpha is.
    if (LevelNumber() == 13 && sellerImage.Get() != nullptr)
    {
        const FloatPoint at = placementRecord != nullptr
                                  ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                  : FloatPoint(x, y);
        sellerImage->Draw(queue, at, Color{{255, 255, 255, 255}});
    }
    NPC::Draw(queue);
}

void StaticNPC::OnTalkDone(Handle<> task)
{
    NPC::OnTalkDone(task);
    // After the base step (idle timer, speech dialog) the level wakes its random characters.
    if (Level* level = CurrentLevel())
        level->ActivateRandomNpcs();
}

void StaticNPC::OnSpeechClosed()
{
    // Closing speech 1 credits the goal by one and moves on to speech 2; a later close only
    // reloads the current speech.
    if (speechNumber == 1)
    {
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
        speechNumber = 2;
        hasQuest = false;
        goalLink = Handle<>();
    }
    LoadSpeech();
    // No clip for the new speech ends clicks on the character.
    if (speechClips.Count() == 0)
        SetClickable(*this, false);
}
} // namespace Game

Handle<Game::StaticNPC> CreateStaticNPC(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::StaticNPC>(editorRecord);
}
