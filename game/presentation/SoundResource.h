#pragma once
// The game's sound layer over the engine's sound library: a shared record per sound name, one
// record per play (a channel), and the music instances. Group 0 of the library holds sounds,
// group 1 music.

#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "core/ResourceTable.h"

struct SoundLibEntry;
struct SoundChannel;

// One play of a sound: the engine instance that plays, or none.
struct SoundChannel : SharedRecord
{
    // Registers the record (a full table throws the int 0) and takes over the instance.
    explicit SoundChannel(SoundLibEntry* engineSound);
    virtual ~SoundChannel();

    bool IsPlaying() const;
    // Set: pauses a playing sound without rewinding; clear: resumes a stopped one, loop mode kept.
    void SetStopped(bool stopped);

    SoundLibEntry* engineSound = nullptr;
};

using ChannelRef = ResourceRef<SoundChannel>;

// The shared record of a sound name: a section of the sound script or a "wav" or "ogg" file. A
// name the library has no sound for gives a silent record.
struct SoundResource : SharedRecord
{
    explicit SoundResource(const PoolString& name);
    ~SoundResource();

    // A new channel playing the sound, panned by the screen x (512 is the centre). A silent record
    // gives a channel that is not listed and plays nothing.
    ChannelRef PlayAt(float x, bool loop);
    // The same, with the pan the script gives.
    ChannelRef Play(bool loop);
    // Seconds; 0 for a silent record.
    float GetLength() const;

    // Only tells whether the name has a sound: every play makes its own instance.
    SoundLibEntry* engineSound = nullptr;
    PoolString name;

private:
    ChannelRef Start(bool loop, const float* pan);
};

using SoundRef = ResourceRef<SoundResource>;

// The shared record of a music name, in the music group. A name without a sound throws the int 0
// from the constructor, with its slot unregistered.
struct SoundInstance : SoundChannel
{
    explicit SoundInstance(const PoolString& name);

    // Plays looped and gives the music group the stored music volume.
    void Play();
};

using SoundInstanceRef = ResourceRef<SoundInstance>;

// -1 at x 0, 0 at 512, 1 at 1024; clamped beyond.
float SoundPanForX(float x);
