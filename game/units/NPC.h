#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// Base of the level's characters: a looping body over an optional base image, a fade, a quest
// icon while the character has something to say, speech clips found by name, and a talk job that
// ends in the character's speech dialog.
class NPC : public MapObject
{
public:
    NPC();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    virtual void ReservedHook();
    // The job's unit has arrived.
    virtual void OnTalkerArrived(Handle<> task);
    // The job's work is done: idle again, then the speech dialog.
    virtual void OnTalkDone(Handle<> task);
    // Opens the dialog of the first clip; nothing without one.
    virtual void OpenSpeechDialog();
    // The speech dialog has closed.
    virtual void OnSpeechClosed();

    // The clip titled dialogueId + "_speech_" + speechNumber in the game's clip list; empty when none.
    void LoadSpeech();
    // The clip of the fixed title; empty when none.
    void LoadSpeechByName(const PoolString& title);
    // The quest icon's anchor: above the hot spot, or above the touch rectangle when the kind has one.
    FloatPoint QuestIconAnchor() const;
    // Play mode 3 and the elapsed time moved on by a random part of one pass.
    static void PlayBackAndForth(Animation& body, bool backAndForth);
    // The goal item of the type on the level's goals panel; none without a panel.
    static Handle<> GoalItemOf(int32_t goalType);

    static int32_t CallOnTalkerArrived(__BaseClass__* target, Handle<> task);
    static int32_t CallOnTalkDone(__BaseClass__* target, Handle<> task);

    PoolString dialogueId;
    Handle<Animation> bodyAnim;
    Handle<Animation> baseImage;
    Handle<> questIcon;
    // The ".anm2" clips the character speaks; at most one.
    PoolArray<PoolString> speechClips;
    bool hasQuest = false;
    // The fade target: rises while visible, falls otherwise.
    bool visible = true;
    float alpha = 1.0f;
    int32_t speechNumber = 0;
};
} // namespace Game

// The quest icon over a character.
Handle<> CreateQuestIcon();
// The speech dialog of a character, on its first clip.
Handle<> CreateNPCDialog(const Handle<>& npc);
