/*
 * Loads one .anm2 clip into an N_Animation tree, spreads its jittered copies once with a seed and
 * measures its length. Draw remembers the selected track and the last time drawn, so each draw
 * sounds only the keys passed since the previous one, and a track change restarts at that track's
 * start. The player is registered in the ResourceTable for its whole life.
 */
#include "game/presentation/Anm2Player.h"

#include "engine/app/Log.h"
#include "engine/app/Timer.h"
#include "engine/files/FileManager.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/RenderQueue.h"

#include <cmath>

// The seed is the engine clock truncated toward zero.
Anm2Player::Anm2Player(const char* fileName) : Anm2Player(fileName, int32_t(std::trunc(appGetTime()))) {}

Anm2Player::Anm2Player(const char* fileName, int32_t seedIn)
{
    ResourceTable::Register(this);
    // A clip that is not in the data plays as an empty one; the log says which was missing.
    if (fileName != nullptr && *fileName != '\0' && fileIsConfinedName(fileName) &&
        !fileExistsConfined(fileName))
        appLog("Animation clip was not found: %s", fileName);
    // The tree is built before Load, so even an empty or missing name leaves a tree to spread and
    // draw.
    root = std::make_unique<N_Animation>(1);
    // An empty folder: picture and font names in the file are used as they stand.
    root->Load(fileName ? fileName : "", nullptr, true, std::string());
    seed = seedIn;
    root->Spread(seed);
    // The length is measured after Spread, on the spread tree.
    length = root->ComputeLength();
}

Anm2Player::~Anm2Player()
{
    // The tree is destroyed while the player is still registered.
    root.reset();
    ResourceTable::Unregister(this);
}

float Anm2Player::Draw(RenderQueue& queue, float x, float y, int32_t trackIndex, float t)
{
    queue.Flush();
    // A negative index only records the track: the tree's track and the time passed in stay as
    // they are.
    if (trackIndex != track)
    {
        if (trackIndex >= 0)
        {
            const int32_t previous = root->currentTrack;
            // An index past the last track selects none and time 0; for example, index 5 of three
            // tracks gives -1 and t = 0.
            root->currentTrack = trackIndex < root->tracks.Count() ? trackIndex : -1;
            if (root->currentTrack != previous)
                root->StopSounds(true);
            t = root->currentTrack >= 0 ? root->tracks[root->currentTrack]->start : 0.0f;
            // With lastTime equal to the jump target, no keys between the old time and the new one
            // are sounded.
            lastTime = t;
        }
        track = trackIndex;
    }
    root->TriggerSounds(lastTime, t);
    // The opacity is the queue tint's byte 3 scaled to 0..1, so 255 draws fully opaque.
    root->Draw(t, x, y, float(queue.tint.bytes[3]) / 255.0f, 1.0f, 0.0f);
    lastTime = t;
    return t;
}

ResourceTableRef<Anm2Player> CreateAnm2Player(const PoolString& fileName)
{
    return ResourceTableRef<Anm2Player>(new Anm2Player(fileName.CStr()));
}
