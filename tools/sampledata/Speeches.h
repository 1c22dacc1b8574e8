#pragma once
// The spoken clips of the sample tree: the characters' talks and the levels' stories, each a picture
// with its words, and the "Comics" section of the translation file that holds the words.

#include "tools/sampledata/TreeWriter.h"

#include <string>
#include <vector>

namespace sampledata
{
// A clip of data\comics that a player sees with words: its file title and the key of its words.
struct SpokenClip
{
    std::string title;
    std::string key;
};

// The panel of a talk, the speaker at its left, and the paper of its bubble at the right, where the
// words stand: an ellipse in the panel's pixels.
inline constexpr int kTalkPanelWidth = 440, kTalkPanelHeight = 160;
struct BubblePaper
{
    int centreX, centreY, radiusX, radiusY;
};
inline constexpr BubblePaper kTalkBubble{290, 70, 141, 58};

// Every clip WriteSpeeches writes.
std::vector<SpokenClip> SpokenClips();

// The warden's speech over his head, and the talks and stories shown in the middle of the screen:
// the elder's and the trader's, the tribes' man's, the druid's on the burning canyon and the ice
// ship's; then the translation file with all their words.
bool WriteSpeeches(TreeWriter& tree);
} // namespace sampledata
