/*
 * A full-screen comic screen. Init shows a centred loading label. Once loadDelay has run down,
 * Update calls MakePlayer, which builds the player, the two buttons and the frame bands and
 * removes the label. Update requests nextScreen exactly once, when time reaches length or skip is
 * set. Draw passes time through the player and takes back the time the player returns, which jumps
 * to a track's start whenever NextAnimation has changed the track.
 */
#include "game/presentation/Commix.h"

#include "game/app/Game.h"
#include "game/gui/Button.h"
#include "game/gui/Label.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
namespace
{
PoolWString Text(const char* key)
{
    // Without a game object the text is empty.
    return gGame ? gGame->strings.GetText(PoolString(key)) : PoolWString(u"");
}
} // namespace

Commix::Commix(const char* file, int32_t screenId)
{
    Init(file, screenId);
}

void Commix::Init(const char* file, int32_t screenId)
{
    time = 0.0f;
    track = -1;
    fileName = PoolString(file ? file : "");
    nextScreen = screenId;
    loadDelay = 0.01f;
    // Until the player exists, the huge length keeps the comic from ending during loading.
    length = 100000000.0f;
    ended = 0;
    skip = 0;
    ResourceTableRef<FontResource> font = GetFont(PoolString("Data\\Fonts\\condara18bold.font"));
    label = CreateLabel(Text("loading commix"), FontRef(font.Get()), kWhite);
    // Centred on a 1024 by 768 screen.
    label->SetPosition({512.0f - label->width / 2.0f, 384.0f - label->height / 2.0f});
    AddObject(Handle<GameObject>(label.Slot(), true));
}

void Commix::Update(float dt)
{
    time += dt;
    // The ended flag keeps the screen request from being repeated on later updates.
    if ((time >= length || skip) && !ended)
    {
        if (gGame)
        {
            gGame->fade = 0.0f;
            gGame->requestedScreen = nextScreen;
        }
        ended = 1;
    }
    GameScreen::Update(dt);
    // The first update only counts the 0.01 delay down, so the player is built on the second
    // update at the earliest.
    if (!player && loadDelay <= 0.0f)
        MakePlayer();
    else
        loadDelay -= dt;
}

void Commix::MakePlayer()
{
    ResourceTableRef<Anm2Player> made = CreateAnm2Player(fileName);
    player = Anm2PlayerRef(made.Get());
    made.Release();
    ended = 0;
    skip = 0;

    Handle<Button> next = CreateDialogButton();
    // The target is this screen's own handle, so the static callbacks receive this comic.
    next->onClick.target = Handle<>::FromIndex(ownHandle);
    next->onClick.function = &Commix::OnNextAnimation;
    next->text = Text("next_animation");
    next->SetPosition({860.0f, 675.0f});
    AddObject(Handle<GameObject>(next.Slot(), true));

    Handle<Button> skipButton = CreateDialogButton();
    skipButton->onClick.target = Handle<>::FromIndex(ownHandle);
    skipButton->onClick.function = &Commix::OnSkip;
    skipButton->text = Text("skip");
    // The skip button sits 5 units below the next button.
    skipButton->SetPosition({860.0f, 675.0f + next->height + 5.0f});
    AddObject(Handle<GameObject>(skipButton.Slot(), true));

    frame = MakeAnimation("data\\images\\gui\\npcdialog\\frame");
    length = player->length;
    RemoveObject(label);
}

void Commix::NextAnimation()
{
    const int32_t oldTrack = track;
    const PtrList<std::unique_ptr<PlayTrack>>& tracks = player->root->tracks;
    for (;;)
    {
        int32_t found = -1;
        for (int32_t i = 0; i < tracks.Count(); ++i)
            if (tracks[i]->start > time)
            {
                found = i;
                break;
            }
        if (found < 0)
        {
            time = length;
            track = 0;
            return;
        }
        track = found;
        if (track > oldTrack)
            return;
        time += 0.1f;
    }
}

int32_t Commix::OnNextAnimation(__BaseClass__* target, Handle<>)
{
    auto* comic = static_cast<Commix*>(target);
    if (comic && comic->player)
        comic->NextAnimation();
    return 0;
}

int32_t Commix::OnSkip(__BaseClass__* target, Handle<>)
{
    if (auto* comic = static_cast<Commix*>(target))
        comic->skip = 1;
    return 0;
}

void Commix::Draw(RenderQueue& queue)
{
    if (player)
    {
        // After a track change the player returns that track's start, which becomes the comic
        // time.
        time = player->Draw(queue, 512.0f, 384.0f, track, time);
        if (Animation* bands = frame.Get())
        {
            // Bands 172 wide cover both sides outside the 1024-wide area.
            bands->DrawScaled(queue, {-172.0f, 0.0f, 172.0f, 768.0f}, 0.0f, {0.0f, 0.0f}, kWhite);
            bands->DrawScaled(queue, {1024.0f, 0.0f, 172.0f, 768.0f}, 0.0f, {0.0f, 0.0f}, kWhite);
        }
    }
    GameScreen::Draw(queue);
}
} // namespace Game

Handle<Game::Commix> CreateCommix(const char* fileName, int32_t screenId)
{
    return CreateObject<Game::Commix>(fileName, screenId);
}
