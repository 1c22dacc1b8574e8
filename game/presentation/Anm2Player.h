#pragma once

#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

#include <cstdint>
#include <memory>

class N_Animation;
class RenderQueue;

// A player of one .anm2 animation: it owns the loaded tree, spawns its jittered copies once and draws
// the tree at a time straight through the engine.
struct Anm2Player : SharedRecord
{
    // The seed of the jitter is the engine clock's whole milliseconds.
    explicit Anm2Player(const char* fileName);
    Anm2Player(const char* fileName, int32_t seed);
    ~Anm2Player();

    // Flushes the queue, selects the track (jumping to its start), sounds the keys passed and draws the
    // tree at (x, y); returns the time drawn, which a holder takes as its new clock.
    float Draw(RenderQueue& queue, float x, float y, int32_t trackIndex, float t);

    float lastTime = -1.0f;
    int32_t track = -1;
    std::unique_ptr<N_Animation> root;
    int32_t seed = 0;
    float length = 0.0f;
};

using Anm2PlayerRef = ResourceRef<Anm2Player>;

// A new player of the file on every call; nothing is cached.
ResourceTableRef<Anm2Player> CreateAnm2Player(const PoolString& fileName);
