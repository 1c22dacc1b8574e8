#pragma once
// The sample tree's particle effect, comic and folder index.

namespace sampledata
{
class TreeWriter;

// The goal-completed effect (one emitter of small rising sparks), the time band's and the totems'.
bool WriteParticles(TreeWriter& tree);
// The first chapter's comic: two pages of pictures in a short .anm2 tree with its play tracks, and
// the bands it draws beside them.
bool WriteComic(TreeWriter& tree);
// "data\directories.xml": every file written, itself included, by folder; run last.
bool WriteDirectoriesIndex(TreeWriter& tree);
} // namespace sampledata
