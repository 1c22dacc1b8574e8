#pragma once
// The sample tree's particle effect, comic and folder index.

#include "testkit/Anm2Writer.h"

#include <vector>

namespace sampledata
{
class TreeWriter;

// A key of a comic's channel.
Anm2KeySpec ComicKey(float time, float value);
// The channels of a comic's node at its parent's centre: position, size, scale, phase (empty),
// rotation, the alpha keys, colour (white).
std::vector<std::vector<Anm2KeySpec>> CentredChannels(float width, float height, std::vector<Anm2KeySpec> alpha);

// The goal-completed effect (one emitter of small rising sparks), the time band's and the totems'.
bool WriteParticles(TreeWriter& tree);
// The first chapter's comic: two pages of pictures in a short .anm2 tree with its play tracks, and
// the bands it draws beside them.
bool WriteComic(TreeWriter& tree);
// "data\directories.xml": every file written, itself included, by folder; run last.
bool WriteDirectoriesIndex(TreeWriter& tree);
} // namespace sampledata
