/*
 * A placed object that plays a speech comic at its placement's position once a delay has passed,
 * stopping on the last frame. Only the speech variant makes a player; without one, Draw shows
 * nothing.
 */
#include "game/presentation/DecorationComix.h"

#include "game/types/Editor.h"

namespace Game
{
DecorationComix::DecorationComix(ObjectEditor* editor, GameObjectEditor* placement)
{
    Init(editor, placement);
}

void DecorationComix::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The placement record's prototype is set to the editor record.
    if (placement)
        placement->prototype = editor;
    if (editor && editor->variant == kSpeechVariant)
    {
        ResourceTableRef<Anm2Player> made = CreateAnm2Player(PoolString("data\\comics\\npc_warden_speech_0.anm2"));
        player = Anm2PlayerRef(made.Get());
    }
    time = 0.0f;
    started = 0;
    delay = 5.0f;
    track = 0;
}

void DecorationComix::Update(float dt)
{
    time += dt;
    // Once set, started stays set.
    if (time >= delay)
        started = 1;
}

void DecorationComix::UpdateBounds()
{
    if (placementRecord)
    {
        x = float(placementRecord->x);
        y = float(placementRecord->y);
    }
    // The bounds are a fixed 100 by 100 at the placement's position.
    width = 100.0f;
    height = 100.0f;
}

void DecorationComix::Draw(RenderQueue& queue)
{
    if (!placementRecord || !player || !started)
        return;
    float t = time - delay;
    // The comic stops on its last frame.
    if (t >= player->length)
        t = player->length;
    // The first draw makes the player jump to track 0's start. The returned time is ignored, so
    // later draws follow time minus delay.
    player->Draw(queue, float(placementRecord->x), float(placementRecord->y), track, t);
}
} // namespace Game

Handle<Game::DecorationComix> CreateDecorationComix(Game::ObjectEditor* editorRecord,
                                                    Game::GameObjectEditor* placementRecord)
{
    return CreateObject<Game::DecorationComix>(editorRecord, placementRecord);
}
