/*
 * Builds the pre-level briefing once in Init as labels and pictures centred in a 640-wide panel
 * whose left edge is at 192. Init reads the level's row from the game's level table. Without that
 * row, hasRow stays false, nothing is built, and Update asks for the map screen when the game's
 * fade is negative. With a row, Update fills the bar over five seconds along a sine ease, and
 * OnMouseDown starts the level once the bar is full. Draw paints the chapter background, frame,
 * back picture, separator and goal tokens under the labels and bar that the base class draws.
 */
#include "game/screens/BriefingScreen.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/Label.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/ScreenHelpers.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
constexpr float kLeft = 192.0f, kTop = 174.0f, kWidth = 640.0f, kHeight = 550.0f;
constexpr int32_t kMapScreen = 2000;

// Gives the left edge that centres a width in the panel: a 200-wide label gets 192 + (640 - 200) /
// 2 = 412.
float Centred(float width)
{
    return kLeft + (kWidth - width) / 2.0f;
}

PoolWString Text(const char* key)
{
    return gGame->strings.GetText(PoolString(key));
}

FontRef Font(const char* name)
{
    return FontRef(GetFont(PoolString(name)).Get());
}

// The tests run in order. Levels up to 10 and level 41 get the first background, 11 to 20 and 42
// the second, and so on. Level 42 fails the first two range tests and then matches its own.
// Anything above 44 gets none.
const char* ChapterBackground(int32_t n)
{
    if (n <= 10 || n == 41)
        return "data\\images\\BriefingScreen\\background";
    if (n <= 20 || n == 42)
        return "data\\images\\BriefingScreen\\background2";
    if (n <= 30 || n == 43)
        return "data\\images\\BriefingScreen\\background3";
    if (n <= 40 || n == 44)
        return "data\\images\\BriefingScreen\\background4";
    return nullptr;
}

// Goals whose count is not shown in the list.
bool CountHidden(int32_t type)
{
    return type == 102 || type == 106 || type == 110 || type == 111;
}
} // namespace

BriefingScreen::BriefingScreen(int32_t levelNumber)
{
    Init(levelNumber);
}

void BriefingScreen::Init(int32_t levelNumber)
{
    level = levelNumber;
    // The row is read at index level - 1, so a row exists only for levels 1 to the table's count.
    // A null gGame also counts as no row.
    hasRow = gGame && levelNumber >= 1 && levelNumber <= gGame->levels.levels.Count();
    if (!hasRow)
    {
        appLog("Briefing: no level row for level %d", levelNumber);
        return;
    }
    const LevelInfo& row = gGame->levels.levels.At(levelNumber - 1);
    frame.Load();
    // Levels above 44 leave chapterBackground empty, and Draw then skips it.
    if (const char* name = ChapterBackground(levelNumber))
        chapterBackground = MakeAnimation(name);
    briefingRect = FloatRect{kLeft, kTop, kWidth, kHeight};

    PoolWString header;
    // The bonus header is used only when the row's own number is 999. Otherwise the header is the
    // chapter text and number (or the tutorial text for chapter 0), then " - ", the level-index
    // text and the row's level number.
    if (row.levelNumber == 999)
        header = Text("bonus level header");
    else
    {
        if (row.chapterNumber == 0)
            header = Text("tutorial");
        else
        {
            header = Text("chapter");
            header.Append(PoolWString(u" "));
            header.Append(PoolWString::FromInt(row.chapterNumber));
        }
        header.Append(PoolWString(u" - "));
        header.Append(Text("level index"));
        header.Append(PoolWString(u" "));
        header.Append(PoolWString::FromInt(row.levelNumber));
    }

    Handle<AnimationObject> logo = CreateAnimationObject(PoolString("data\\images\\gui\\logo\\main_menu_logo"));
    // The logo is centred by its drawn frame. x is half the spare width of 1024, rounded, minus
    // the frame's left offset, so a frame starting 20 pixels into the picture moves the object 20
    // to the left.
    const FloatRect logoBox = FrameOf(Handle<Animation>(logo->animation.Slot(), true));
    logo->x = RoundHalfDown((1024.0f - logoBox.width) / 2.0f) - logoBox.x;
    logo->y = 0.0f;
    AddObject(logo);

    backImage = MakeAnimation("data\\images\\gui\\briefing\\back");
    separator = MakeAnimation("data\\images\\gui\\briefing\\separator");
    goalToken = MakeAnimation("data\\images\\gui\\menu_achieve\\goal_token");
    // The back picture sits 90 below the panel top. The separator is placed 10 pixels above the
    // back picture's bottom edge.
    backPosition = FloatPoint{Centred(FrameW(backImage)), kTop + 90.0f};

    const FontRef title = Font("Data\\Fonts\\condara18bold.font");
    const FontRef body = Font("Data\\Fonts\\arial17.font");
    Handle<Label> headerLabel = CreateLabel(header, title, kBlack);
    headerLabel->x = Centred(headerLabel->width);
    headerLabel->y = kTop + 110.0f;
    AddObject(headerLabel);
    const float h1 = headerLabel->height;

    // Each level has its own title and description: the number is part of the key.
    const std::string number = " " + std::to_string(levelNumber);
    const PoolWString subtitleText = Text(("briefing header subtitle level" + number).c_str());
    Handle<Label> subtitle = CreateLabel(subtitleText, title, kBlack);
    subtitle->x = Centred(subtitle->width);
    // The text stacks down from kTop + 110: the subtitle 10 below the header, and the description
    // 30 below the subtitle.
    subtitle->y = kTop + 110.0f + h1 + 10.0f;
    AddObject(subtitle);
    const float h2 = subtitle->height;

    Handle<Label> description = CreateEmptyLabel(body, kBlack);
    description->layer = 620;
    // The text is set with the 500 argument before the width is read, so centring uses the width
    // after setting.
    description->SetText(Text(("briefing level" + number).c_str()), 500);
    description->x = Centred(description->width);
    description->y = kTop + 110.0f + h1 + 10.0f + h2 + 20.0f + 10.0f;
    AddObject(description);

    separatorPosition = FloatPoint{Centred(FrameW(separator)), backPosition.y + FrameH(backImage) - 10.0f};
    Handle<Label> goalsHeader = CreateLabel(Text("briefing header goals"), title, kBlack);
    goalsHeader->x = Centred(goalsHeader->width);
    goalsHeader->y = separatorPosition.y;
    AddObject(goalsHeader);
    // g is an offset from kTop, and the goal list starts 10 below the goals header.
    float g = separatorPosition.y - kTop + goalsHeader->height + 10.0f;

    PoolArray<Handle<Label>> goalLabels;
    int32_t widest = 0;
    // The loop index is the goal type and also picks the text key. Goals without a positive
    // target, or with prerequisites, are left out of this opening list.
    for (int32_t type = 0; type < row.goals.Count(); ++type)
    {
        const GoalInfo& goal = row.goals.At(type);
        if (goal.target <= 0 || goal.prerequisites.Count() > 0)
            continue;
        PoolWString text = gGame->strings.GetText(GetGoalTextKey(type));
        // A count is shown only above 1: a target of 5 gives the text followed by " (5)", while a
        // target of 1 gives just the text.
        if (goal.target > 1 && !CountHidden(type))
        {
            text.Append(PoolWString(u" ("));
            text.Append(PoolWString::FromInt(goal.target));
            text.Append(PoolWString(u")"));
        }
        Handle<Label> label = CreateLabel(text, body, kBlack);
        widest = std::max(widest, int32_t(label->width));
        goalLabels.Append(label);
    }
    const float tokenW = FrameW(goalToken), tokenH = FrameH(goalToken);
    // The widest label sets one shared left edge, so every token lines up. With widest 300 and a
    // 20-wide token, the block is 324 wide and starts at 192 + (640 - 324) / 2 = 350.
    const float blockLeft = kLeft + (kWidth - (float(widest) + 4.0f + tokenW)) / 2.0f;
    for (int32_t i = 0; i < goalLabels.Count(); ++i)
    {
        Handle<Label> label = goalLabels.At(i);
        // Each token is centred vertically on its label's row, and rows step down by the label
        // height plus 5.
        tokenPositions.Append(FloatPoint{blockLeft, kTop + g + (label->height - tokenH) / 2.0f});
        label->x = blockLeft + tokenW + 4.0f;
        label->y = kTop + g;
        AddObject(label);
        g += label->height + 5.0f;
    }

    bar = CreateStartBar(0, 1);
    bar->showCaption = true;
    bar->promptWhenFull = true;
    bar->x = Centred(bar->width);
    bar->y = kTop + kHeight - bar->height - 10.0f;
    bar->layer = 1;
    AddObject(bar);
    progress = 0.0f;
}

void BriefingScreen::Update(float dt)
{
    GameScreen::Update(dt);
    if (!hasRow)
    {
        // Asked once the switch that made this screen is over.
        if (gGame && gGame->fade < 0.0f)
        {
            gGame->fade = 0.0f;
            gGame->requestedScreen = kMapScreen;
        }
        return;
    }
    // Adding dt / 5 fills the bar in five seconds; at 60 updates a second, each update adds about
    // 0.0033. The clamp stops progress at 1, and the second clamp keeps the eased value in 0 to 1.
    progress = std::clamp(progress + dt / 5.0f, 0.0f, 1.0f);
    bar->SetValue(std::clamp(EaseInOutSine(progress), 0.0f, 1.0f));
}

void BriefingScreen::OnMouseDown(const FloatPoint& point, int32_t button)
{
    GameScreen::OnMouseDown(point, button);
    // Only a press on a full bar counts. The requested screen is the level number plus 100, so
    // level 7 asks for 107.
    if (bar.Get() && bar->value >= 1.0f && gGame)
    {
        gGame->fade = 0.0f;
        gGame->requestedScreen = level + 100;
    }
}

void BriefingScreen::Draw(RenderQueue& queue)
{
    // Without a row the screen draws nothing, not even its added objects.
    if (!hasRow)
        return;
    if (chapterBackground.Get())
        chapterBackground->Draw(queue, FloatPoint{-171.0f, 0.0f}, kWhite);
    // The order puts the frame, pictures and tokens under the labels and bar that the base class
    // draws last.
    frame.Draw(queue, briefingRect);
    backImage->Draw(queue, backPosition, kWhite);
    separator->Draw(queue, separatorPosition, kWhite);
    for (int32_t i = 0; i < tokenPositions.Count(); ++i)
        goalToken->Draw(queue, tokenPositions.At(i), kWhite);
    GameScreen::Draw(queue);
}
} // namespace Game

Handle<Game::BriefingScreen> CreateBriefingScreen(int32_t levelNumber)
{
    return CreateObject<Game::BriefingScreen>(levelNumber);
}
