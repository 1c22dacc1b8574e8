#pragma once

#include <cstdint>

struct SoundLibEntry;

// Sound groups.
constexpr int kSoundGroupSound = 0;
constexpr int kSoundGroupMusic = 1;

// Opens the audio output and starts the streaming thread. Without an output
// device sound stays off. The window argument is accepted for callers; output
// is not tied to a window here.
void sndInit(void* window);
void sndCreateDevice();
void sndDone();
bool sndIsInited();
bool sndIsEnabled();

// An entry for the name: the script entry of that name (itself for a "once"
// entry, a fresh copy otherwise) or a new entry for a ".wav" or ".ogg" file.
SoundLibEntry* sndGetByName(const char* name, int group);
// A loop value of -1 keeps the entry's loop setting.
void sndPlay(SoundLibEntry* entry, int loop);
void sndStop(SoundLibEntry* entry);
void sndPause(SoundLibEntry* entry);
bool sndIsPlaying(SoundLibEntry* entry);
void sndRelease(SoundLibEntry* entry);
void sndSetVolume(SoundLibEntry* entry, float volume);
void sndSetGroupVolume(float volume, int group);
void sndSetPan(SoundLibEntry* entry, float pan);
double sndGetLength(SoundLibEntry* entry);
void sndPauseAll(int resume);
void sndUpdateStreams(int fromThread);
void sndDumpStatistics();

void sndLoadScript(const char* path);
void sndUnloadScript(const char* path);
