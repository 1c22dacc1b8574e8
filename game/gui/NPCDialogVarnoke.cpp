/*
 * Plays a comic clip as a modal dialog over the level and walks it from opening to removal. Open
 * pauses the level and holds its sounds, Update advances the clip clock and calls Close once when
 * the clip runs out or skip is pressed, and the fade that follows ends with the dialog asking to
 * be removed. Close gives the level back unless the pause menu still holds it, and tells the
 * owning character that its speech is over. The clip clock is shared by drawing, the end test and
 * the next button, and it stops while the pause menu is open.
 */
#include "game/gui/NPCDialogVarnoke.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/hud/GUI.h"
#include "game/level/Level.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/units/NPC.h"

namespace Game
{
namespace
{
AmbientSoundManager* Ambience()
{
    return gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
}

// The level's pause menu is there and open.
bool PauseMenuOpen()
{
    // Each link may be missing, so each cast is checked before the next step reads through it.
    const auto* level = gGame != nullptr ? dynamic_cast<const Level*>(gGame->levelScreen.Get()) : nullptr;
    const auto* panel = level != nullptr ? dynamic_cast<const GUI*>(level->panel.Get()) : nullptr;
    const auto* menu = panel != nullptr ? dynamic_cast<const Dialog*>(panel->pauseMenu.Get()) : nullptr;
    return menu != nullptr && menu->isOpen;
}

void PlaySound(const char* name)
{
    if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(name)))
        sound->Play(false);
}
} // namespace

NPCDialogVarnoke::NPCDialogVarnoke(Handle<> object)
{
    Init(object);
}

NPCDialogVarnoke::NPCDialogVarnoke(const char* name)
{
    LoadClip(name);
}

void NPCDialogVarnoke::Init(Handle<> object)
{
    owner = object;
    const auto* character = dynamic_cast<const NPC*>(object.Get());
    // A missing or non-character owner and a character with no clips are refused alike.
    if (character == nullptr || character->speechClips.Count() == 0)
        throw 0;
    const PoolString first = character->speechClips.ItemAt(0);
    LoadClip(first.CStr());
}

void NPCDialogVarnoke::LoadClip(const char* name)
{
    clipName = PoolString(name);
    // A rooted name or a ".." step is refused by the confined open: the clip then reads as empty.
    clip = Anm2PlayerRef(CreateAnm2Player(PoolString::Concat(PoolString("data\\comics\\"), clipName)).Get());
    // Both flags are reset here because Update only closes the dialog while finished is false.
    finished = false;
    skipRequested = false;
    skipButton = CreateDialogButton();
    skipButton->text = GameText("skip");
    skipButton->onClick = OwnCallback<NPCDialogVarnoke, &NPCDialogVarnoke::OnSkipClicked>();
    skipButton->x = 740.0f;
    skipButton->y = 450.0f;
    AddChild(skipButton);
    Handle<Button> next = CreateDialogButton();
    next->text = GameText("next_animation");
    next->onClick = OwnCallback<NPCDialogVarnoke, &NPCDialogVarnoke::OnNextClicked>();
    next->x = 590.0f;
    next->y = 450.0f;
    AddChild(next);
    modal = true;
    clipTime = 0.0f;
    nextTrack = 0;
    // With no clip the length is 0, so the first Update that is not waiting finds 0 >= 0 and
    // closes at once.
    clipLength = clip ? clip->length : 0.0f;
}

void NPCDialogVarnoke::ReleaseLinks()
{
    // Dropping the owner means Close no longer tells any character that its speech ended.
    owner = Handle<>();
}

void NPCDialogVarnoke::Open()
{
    Dialog::Open();
    AmbientSoundManager* ambience = Ambience();
    // Pausing and lowering the ambience go together, so a level that was already paused keeps its
    // ambience volume unchanged.
    if (GameScreen* screen = LevelScreen(); screen != nullptr && !screen->paused)
    {
        screen->paused = true;
        if (ambience != nullptr)
            ambience->SetAmbienceVolume(true);
    }
    PlaySound("dialogue_open");
    if (ambience != nullptr)
        ambience->PauseEffects(true);
}

void NPCDialogVarnoke::Close()
{
    Dialog::Close();
    AmbientSoundManager* ambience = Ambience();
    // The pause menu keeps the level paused when this dialog closes underneath it.
    if (!PauseMenuOpen())
        if (GameScreen* screen = LevelScreen(); screen != nullptr && screen->paused)
        {
            screen->paused = false;
            if (ambience != nullptr)
                ambience->SetAmbienceVolume(false);
        }
    PlaySound("dialogue_close");
    if (ambience != nullptr)
        ambience->StopEffects();
    // The character hears that its speech is over.
    if (auto* character = dynamic_cast<NPC*>(owner.Get()))
        character->OnSpeechClosed();
}

void NPCDialogVarnoke::Update(float dt)
{
    bool waiting = false;
    if (delayedOpen)
    {
        // Opening needs the clock to pass the delay strictly; after that the clock restarts at 0
        // so the clip plays from its start.
        if (clipTime > openDelay)
        {
            delayedOpen = false;
            clipTime = 0.0f;
            Open();
        }
        else
        {
            waiting = true;
        }
    }
    // The clock stands still while the pause menu is open, which freezes both the clip and a
    // pending delayed opening.
    if (!PauseMenuOpen())
        clipTime += dt;
    // While a delayed opening waits, the clip time is the waiting clock: the end test waits for
    // the opening, or a clip shorter than its delay would close unseen.
    if (!waiting && !finished && (clipTime >= clipLength || skipRequested))
    {
        // Close runs before finished is set, and finished blocks this branch from then on, so
        // Close runs only once.
        Close();
        finished = true;
    }
    // Removal waits until the fade-out set off by Close has brought openValue down to 0.
    if (finished && openValue == 0.0f)
        removeRequested = true;
    Control::Update(dt);
    StepOpenValue(dt);
}

void NPCDialogVarnoke::OnSkipClicked(Handle<>)
{
    skipRequested = true;
}

void NPCDialogVarnoke::OnNextClicked(Handle<>)
{
    if (!clip || !clip->root)
        return;
    const auto& tracks = clip->root->tracks;
    // The loop moves the time in 0.1 s steps until the first track starting after it has a higher
    // index than the recorded one. For example, with starts 0, 2 and 5, time 1 and nextTrack 0,
    // the first click only records track 1. The second click steps the time to about 2, where
    // track 2 becomes the first track ahead.
    const int32_t previous = nextTrack;
    for (;;)
    {
        int32_t found = -1;
        for (int32_t i = 0; i < tracks.Count(); ++i)
            if (tracks[i]->start > clipTime)
            {
                found = i;
                break;
            }
        nextTrack = found;
        if (found == -1)
        {
            // With no track left ahead, jumping to the clip length lets the next Update end the
            // clip.
            clipTime = clipLength;
            return;
        }
        if (found > previous)
            return;
        // A start too far out for a 0.1 s step to move the time (a damaged clip) ends the clip.
        const float stepped = clipTime + 0.1f;
        if (stepped == clipTime)
        {
            nextTrack = -1;
            clipTime = clipLength;
            return;
        }
        clipTime = stepped;
    }
}

void NPCDialogVarnoke::Draw(RenderQueue& queue)
{
    if (openValue == 0.0f)
        return;
    // The dimming rectangle runs 171 px past each side of the 1024-wide layout (1366 = 1024 + 2 ×
    // 171) and reaches half opacity when the dialog is fully open.
    FillRect(queue, FloatRect{-171.0f, 0.0f, 1366.0f, 768.0f}, Color::WithAlpha(kBlack, openValue * 0.5f));
    // The tint is put back afterwards so that the fade never leaks into whatever draws later.
    const Color savedTint = queue.tint;
    queue.tint = Color::WithAlpha(kWhite, openValue);
    if (clip)
        clip->Draw(queue, 512.0f, 384.0f, 0, clipTime);
    Control::Draw(queue);
    queue.tint = savedTint;
}
} // namespace Game

Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const Handle<>& object)
{
    return CreateObject<Game::NPCDialogVarnoke>(object);
}

Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const char* clipName)
{
    return CreateObject<Game::NPCDialogVarnoke>(clipName);
}
