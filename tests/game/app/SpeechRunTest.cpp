// The talks a player reads, in the whole game on the sample tree: the druid's opening words on
// level 6 and the stranger's talk on level 2 are drawn as glyphs of the clip's font inside the paper
// of the speaker's bubble, and the stranger's hint names him in a player's words. Every talk of
// the sample levels finds each clip it names.
#include "GameRunFixture.h"

#include "game/gui/NPCDialogVarnoke.h"
#include "game/buildings/Bush.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/units/Azteck.h"
#include "game/units/NPC.h"
#include "game/units/Worker.h"
#include "tools/sampledata/SampleSkullLevels.h"
#include "testkit/LevelFileWriter.h"
#include "tools/sampledata/Speeches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

struct Glyph
{
    float left, top, right, bottom;
};

class SpeechRunTest : public GameRunTest
{
protected:
    // The open dialog of a talk once its words are written in full; null when none comes.
    Game::NPCDialogVarnoke* FullyWritten(Game::Level& level)
    {
        Game::NPCDialogVarnoke* dialog = nullptr;
        const bool written = RunUntil(
            [&]
            {
                std::vector<Game::NPCDialogVarnoke*> open = All<Game::NPCDialogVarnoke>(level);
                dialog = open.empty() ? nullptr : open.front();
                return dialog != nullptr && dialog->openValue >= 1.0f && dialog->clipTime > 2.2f;
            },
            400);
        return written ? dialog : nullptr;
    }

    // One frame as drawn: the talk's panel (the picture of the panel's size) and the quads drawn
    // after it within the panel, on the screen; the panel's top left corner is written out.
    std::vector<Glyph> DrawnOnThePanel(FloatPoint& panel)
    {
        recorder.armed = true;
        recorder.ClearLog();
        Frame();
        recorder.armed = false;
        std::vector<Glyph> glyphs;
        bool found = false;
        for (size_t d = 0; d < recorder.draws.size(); ++d)
        {
            const std::vector<host::RecordedVertex> vertices = recorder.OnScreen(d);
            const size_t step = vertices.size() == 4 ? 4 : 6;
            for (size_t i = 0; i + step <= vertices.size(); i += step)
            {
                Glyph q{1e9f, 1e9f, -1e9f, -1e9f};
                bool shows = false;
                for (size_t k = i; k < i + step; ++k)
                {
                    q = {std::min(q.left, vertices[k].x), std::min(q.top, vertices[k].y),
                         std::max(q.right, vertices[k].x), std::max(q.bottom, vertices[k].y)};
                    shows = shows || (vertices[k].diffuse >> 24) != 0;
                }
                if (!shows || q.right - q.left <= 0.0f || q.bottom - q.top <= 0.0f)
                    continue;
                if (!found)
                {
                    if (std::fabs(q.right - q.left - float(sampledata::kTalkPanelWidth)) < 1.0f &&
                        std::fabs(q.bottom - q.top - float(sampledata::kTalkPanelHeight)) < 1.0f)
                    {
                        found = true;
                        panel = {q.left, q.top};
                    }
                    continue;
                }
                const float cx = (q.left + q.right) * 0.5f, cy = (q.top + q.bottom) * 0.5f;
                if (cx > panel.x && cx < panel.x + float(sampledata::kTalkPanelWidth) && cy > panel.y &&
                    cy < panel.y + float(sampledata::kTalkPanelHeight))
                    glyphs.push_back(q);
            }
        }
        EXPECT_TRUE(found) << "no talk panel drawn";
        return glyphs;
    }

    // The words are drawn readable in the bubble: a glyph for every letter and mark, each of a
    // size a player reads, every corner on the bubble's paper.
    void ExpectTheWordsInTheBubble(Game::NPCDialogVarnoke& dialog)
    {
        const std::u16string words = TalkWords(dialog);
        ASSERT_FALSE(words.empty());
        size_t marks = 0;
        for (char16_t c : words)
            marks += c != u' ' ? 1 : 0;
        FloatPoint panel{0.0f, 0.0f};
        const std::vector<Glyph> glyphs = DrawnOnThePanel(panel);
        EXPECT_GE(glyphs.size(), marks);
        const sampledata::BubblePaper& paper = sampledata::kTalkBubble;
        const auto onPaper = [&](float x, float y)
        {
            const float dx = (x - panel.x - float(paper.centreX)) / float(paper.radiusX);
            const float dy = (y - panel.y - float(paper.centreY)) / float(paper.radiusY);
            return dx * dx + dy * dy <= 1.0f;
        };
        for (const Glyph& g : glyphs)
        {
            EXPECT_GE(g.bottom - g.top, 12.0f) << g.left << "," << g.top;
            EXPECT_GE(g.right - g.left, 2.0f) << g.left << "," << g.top;
            EXPECT_TRUE(onPaper(g.left, g.top) && onPaper(g.right, g.top) && onPaper(g.left, g.bottom) &&
                        onPaper(g.right, g.bottom))
                << g.left << "," << g.top << " " << g.right << "," << g.bottom;
        }
    }
};

TEST_F(SpeechRunTest, OnLevel6TheDruidsOpeningWordsAreDrawnInsideHisBubble)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kWaterfallLevel);
    ASSERT_NE(nullptr, level);
    Game::NPCDialogVarnoke* dialog = FullyWritten(*level);
    ASSERT_NE(nullptr, dialog);
    ExpectTheWordsInTheBubble(*dialog);
    ASSERT_TRUE(RunUntil([&] { return All<Game::NPCDialogVarnoke>(*level).empty(); }, 200));
    EndTheRun(liveAtStart);
}

TEST_F(SpeechRunTest, OnLevel2TheStrangerIsNamedInHisHintAndTalksInWords)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(2);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(1u, All<Game::Azteck>(*level).size());
    Game::Azteck& stranger = *All<Game::Azteck>(*level).front();

    // The level's tip lets only its berry bush be pressed: the worker gathers there first.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    auto* bush = dynamic_cast<Game::Bush*>(tutorial->Current()->target.Get());
    ASSERT_NE(nullptr, bush);
    Game::Worker& worker = *All<Game::Worker>(*level).front();
    ClickCentre(*bush);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return !worker.busy && !tutorial->IsTipOpen(); }, 600));

    // The pointer resting on him shows his hint, in words of the strings sheet, not its key.
    const std::string hint = HintOf(stranger, 100);
    EXPECT_FALSE(hint.empty());
    EXPECT_NE(std::string(stranger.InfoKey.CStr()), hint);

    // A press on him sends a worker to talk; the talk then shows him and his words.
    Order(*level, worker, stranger, [&] { return !All<Game::NPCDialogVarnoke>(*level).empty(); });
    ASSERT_FALSE(HasFatalFailure());
    Game::NPCDialogVarnoke* dialog = FullyWritten(*level);
    ASSERT_NE(nullptr, dialog);
    ExpectTheWordsInTheBubble(*dialog);
    ASSERT_TRUE(RunUntil([&] { return All<Game::NPCDialogVarnoke>(*level).empty(); }, 200));
    EndTheRun(liveAtStart);
}

// Every character on every level of the sample tree finds each clip its talks name: the first, and
// each one a closed speech leads it to, as the game looks them up in the tree's clips. The talks
// are not played: each character that takes a press is told its speech closed until it takes no
// more, and the log tells of no speech clip missing.
TEST_F(SpeechRunTest, EveryTalkOnTheSampleLevelsFindsEachOfItsClips)
{
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    std::set<int32_t> talking;
    for (int32_t n = 1; n <= gGame->levels.levels.Count(); ++n)
    {
        if (!std::filesystem::exists(tree / testkit::LevelEditorsPath(n)))
            continue;
        gGame->CreateScreen(100 + n);
        auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
        ASSERT_NE(nullptr, level) << n;
        Frame();
        // A character that takes a press is talked to; after each speech closes it takes the next
        // talk while it still takes a press.
        for (Game::NPC* character : All<Game::NPC>(*level))
            for (int32_t closed = 0;
                 closed < 4 && character->NormalSelectable && character->speechClips.Count() > 0; ++closed)
            {
                talking.insert(n);
                character->OnSpeechClosed();
                Frame();
            }
    }
    // The stranger of level 2, the red-bearded man of level 30 and the elder and trader of level 40
    // are among them.
    for (int32_t n : {2, 30, 40})
        EXPECT_EQ(1u, talking.count(n)) << "no talk on level " << n;
    std::istringstream log(DebugLog());
    for (std::string line; std::getline(log, line);)
        EXPECT_EQ(std::string::npos, line.find("Speech clip")) << line;
}
} // namespace
