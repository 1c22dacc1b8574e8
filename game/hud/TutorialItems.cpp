/*
 * Four kinds of tip on the level's panel, each built on the base tip item: the goals strip, the
 * time panel, the demolition button and a bonus. Each Init runs the base Init, picks a target,
 * copies the tip with its text and sets layer 515. Each Update feeds its own close test into
 * RunCycle. While fade is above zero, each Draw dims the area around its target and marks it with
 * an arrow or a frame image. The time and bonus tips also lift the panel's tip pop-up or the
 * bonus's ready particles to 515 while up, and drop them to 105 when closing.
 */
#include "game/hud/TutorialItems.h"

#include "game/app/Game.h"
#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/LoadButton.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/TimePanel.h"
#include "game/level/Level.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/quests/Bonuses.h"

#include <cmath>

// The tips on the level's panel: the goals strip, the time band, the demolition button and the
// bonuses.
namespace Game
{
namespace
{
// Shared by every panel tip, and by the pop-ups and particles they lift above the dim frame.
constexpr int32_t kPanelTipLayer = 515;
// Where the panel's own pieces go back to once the tip is gone.
constexpr int32_t kPanelLayer = 105;

GUI* LevelPanel()
{
    Level* level = TutorialLevel();
    return level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
}

Handle<> GoalsPanelHandle()
{
    GUI* gui = LevelPanel();
    return gui != nullptr ? gui->goalsPanel : Handle<>();
}

bool LevelHovers(const Handle<>& object)
{
    Level* level = TutorialLevel();
    // Slots at or below 0 never match, so an empty handle is never hovered.
    return level != nullptr && object.Slot() > 0 && level->hoveredObject.Slot() == object.Slot();
}

bool Inside(const GameObject& o, const FloatPoint& p)
{
    // The rectangle is half-open, so a point on the right or bottom edge is outside.
    return o.x <= p.x && p.x < o.x + o.width && o.y <= p.y && p.y < o.y + o.height;
}

float Bob(float time)
{
    // Ranges from 0 to 10, repeating every 2π/3 seconds (about 2.1).
    return 5.0f * (std::sin(3.0f * time) + 1.0f);
}
} // namespace

// The copy of the tip, its text and the layer every panel tip shares.
static void TakePanelTip(TutorialItem& item, const MetadataNative::TutorialTip* tip)
{
    // Without a tip, the item keeps the tip it already holds, and its text is still looked up from
    // that.
    if (tip != nullptr)
        item.tip.CopyFrom(*tip);
    item.text = TutorialText(item.tip.Text);
    item.layer = kPanelTipLayer;
}

TutorialItemGoals::TutorialItemGoals(const MetadataNative::TutorialTip* tip)
{
    Init(tip);
}

void TutorialItemGoals::Init(const MetadataNative::TutorialTip* source)
{
    TutorialItem::Init();
    target = GoalsPanelHandle();
    TakePanelTip(*this, source);
    arrow = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
}

float TutorialItemGoals::StripHeight() const
{
    const auto* panel = dynamic_cast<GoalsPanel*>(target.Get());
    // Gives 0 without a goals panel, which places the strip's top at 768.
    return panel != nullptr ? FrameH(panel->panelImage) : 0.0f;
}

// Any press hides this tip, and the press reaches nothing else.
void TutorialItemGoals::OnMouseDown(const FloatPoint&, int32_t)
{
    Hide();
}

void TutorialItemGoals::Update(float dt)
{
    RunCycle(dt, CloseDue());
}

void TutorialItemGoals::Show()
{
    ShowRaised();
}

void TutorialItemGoals::Layout(float x)
{
    const float p = StripHeight();
    // A fresh object is built each call as the anchor, with its top at the strip's top edge.
    Handle<GameObject> strip = CreateObject<GameObject>();
    strip->x = -171.0f;
    strip->y = 768.0f - p;
    strip->width = 1366.0f;
    strip->height = 768.0f - p;
    PlacePopUp(x, strip, -60.0f);
}

void TutorialItemGoals::Draw(RenderQueue& queue)
{
    if (fade == 0.0f)
        return;
    const float top = 768.0f - StripHeight();
    // Only the area above the strip is dimmed; the strip stays lit.
    FillRect(queue, FloatRect{-171.0f, 0.0f, 1366.0f, top}, Color::WithAlpha(kBlack, fade * 0.5f));
    const float aw = FrameW(arrow);
    const float ah = FrameH(arrow);
    // The arrow is centred on a width of 1024 and bobs up to 10 above the strip's top.
    arrow->Draw(queue, FloatPoint((1024.0f - aw) / 2.0f, top - ah - Bob(time)), Color::WithAlpha(kWhite, fade));
}

TutorialItemTime::TutorialItemTime(const MetadataNative::TutorialTip* tip)
{
    Init(tip);
}

void TutorialItemTime::Init(const MetadataNative::TutorialTip* source)
{
    TutorialItem::Init();
    const auto* goals = dynamic_cast<GoalsPanel*>(GoalsPanelHandle().Get());
    // Without a goals panel, the target stays as the base Init left it.
    if (goals != nullptr)
        target = goals->timePanel;
    TakePanelTip(*this, source);
    bar = MakeAnimation("data\\images\\gui\\tutorial\\time_bar");
    arrow = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
    arrowAlpha = 1.0f;
}

PopUpWindow* TutorialItemTime::PanelTip() const
{
    const auto* panel = dynamic_cast<TimePanel*>(target.Get());
    return panel != nullptr ? dynamic_cast<PopUpWindow*>(panel->tip.Get()) : nullptr;
}

void TutorialItemTime::OnMouseDown(const FloatPoint&, int32_t)
{
    // Only a press while the level hovers the time panel hides the tip, and the press is not
    // passed on.
    if (LevelHovers(target))
        Hide();
}

void TutorialItemTime::Update(float dt)
{
    // In relax there is no time limit to show.
    const bool closing = CloseDue() || !TimePanel::IsTimed();
    PopUpWindow* panelTip = PanelTip();
    // The panel's own pop-up stays readable above the dim frame while the tip is up.
    if (panelTip != nullptr)
        panelTip->layer = closing ? kPanelLayer : kPanelTipLayer;
    RunCycle(dt, closing);
    const bool panelTipUp = panelTip != nullptr && panelTip->shown;
    // The arrow fades out at 9 per second while the panel's tip is up, and comes back at 1 per
    // second.
    arrowAlpha = StepToward(arrowAlpha, !panelTipUp, panelTipUp ? 9.0f * dt : dt);
}

void TutorialItemTime::Show()
{
    ShowRaised();
}

void TutorialItemTime::Layout(float x)
{
    // Placed 90 above the panel, higher than the base's 60.
    PlacePopUp(x, Handle<GameObject>(target.Slot(), true), -90.0f);
}

void TutorialItemTime::Draw(RenderQueue& queue)
{
    const GameObject* panel = Target();
    if (fade == 0.0f || panel == nullptr)
        return;
    bar->Draw(queue, FloatPoint(panel->x, panel->y), Color::WithAlpha(kWhite, fade));
    // The panel's own rectangle is left undimmed.
    DrawDimFrame(queue, FloatRect{panel->x, panel->y, panel->width, panel->height}, 1195.0f - panel->x);
    const float aw = FrameW(arrow);
    const float ah = FrameH(arrow);
    arrow->Draw(queue, FloatPoint(panel->x + (panel->width - aw) / 2.0f, panel->y - ah - 5.0f - Bob(time)),
                Color::WithAlpha(kWhite, arrowAlpha * fade));
}

TutorialItemDemolition::TutorialItemDemolition(const MetadataNative::TutorialTip* tip)
{
    Init(tip);
}

void TutorialItemDemolition::Init(const MetadataNative::TutorialTip* source)
{
    TutorialItem::Init();
    if (GUI* gui = LevelPanel())
        target = gui->demolitionButton;
    TakePanelTip(*this, source);
    frame = MakeAnimation("data\\images\\gui\\load_button\\tutor");
    arrow = MakeAnimation("data\\images\\gui\\tutorial\\arrow");
}

void TutorialItemDemolition::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // Presses outside the button are swallowed; inside, they reach it without hiding the tip.
    if (Target() == nullptr || !Inside(*Target(), point))
        return;
    Handle<GameObject> keep(target.Slot(), true);
    keep->OnMouseDown(point, button);
}

void TutorialItemDemolition::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (Target() == nullptr || !Inside(*Target(), point))
        return;
    Handle<GameObject> keep(target.Slot(), true);
    // The tip hides before the button handles the release.
    Hide();
    keep->OnMouseUp(point, button);
}

void TutorialItemDemolition::Update(float dt)
{
    RunCycle(dt, CloseDue());
}

void TutorialItemDemolition::Show()
{
    ShowRaised();
}

void TutorialItemDemolition::Draw(RenderQueue& queue)
{
    const GameObject* button = Target();
    if (fade == 0.0f || button == nullptr)
        return;
    const float fw = FrameW(frame);
    const float fh = FrameH(frame);
    // The lit frame sits 7 right of and 3 above the button, at the frame image's size.
    const FloatRect lit{button->x + 7.0f, button->y - 3.0f, fw, fh};
    frame->DrawScaled(queue, lit, 0.0f, FloatPoint(0.0f, 0.0f), Color::WithAlpha(kWhite, fade));
    DrawDimFrame(queue, lit, 1195.0f - lit.x);
    // Under the button, pointing up at it.
    arrow->mirrorY = 1;
    arrow->Draw(queue, FloatPoint(lit.x + (fw - FrameW(arrow)) / 2.0f, lit.y + fh + Bob(time)),
                Color::WithAlpha(kWhite, fade));
    // mirrorY is set back to 0 after drawing, so the flip does not carry into later draws.
    arrow->mirrorY = 0;
}

BonusTutorial::BonusTutorial(const MetadataNative::TutorialTip* tip, Handle<> object)
{
    Init(tip, object);
}

void BonusTutorial::Init(const MetadataNative::TutorialTip* source, Handle<> object)
{
    TutorialItem::Init();
    target = object;
    TakePanelTip(*this, source);
    frame = MakeAnimation("data\\images\\gui\\load_button\\tutor");
}

Bonus* BonusTutorial::TargetBonus() const
{
    return dynamic_cast<Bonus*>(target.Get());
}

bool BonusTutorial::ButtonHovered() const
{
    const Bonus* bonus = TargetBonus();
    return bonus != nullptr && LevelHovers(bonus->button);
}

void BonusTutorial::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // As in the base, an Info tip hides on any press.
    if (tip.Type == int32_t(MetadataNative::TipType::Info))
    {
        Hide();
        return;
    }
    if (!ButtonHovered())
        return;
    // The press goes to the bonus's button, not the bonus, and the tip stays until the release.
    Handle<GameObject> keep = TargetBonus()->button;
    keep->OnMouseDown(point, button);
}

void BonusTutorial::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (!ButtonHovered())
        return;
    Handle<GameObject> keep = TargetBonus()->button;
    keep->OnMouseUp(point, button);
    Hide();
}

void BonusTutorial::OnDoubleClick(const FloatPoint& point)
{
    if (!ButtonHovered())
        return;
    Handle<GameObject> keep = TargetBonus()->button;
    keep->OnDoubleClick(point);
}

bool BonusTutorial::IsReady()
{
    const Bonus* bonus = TargetBonus();
    // Only a tip triggered by its object becoming available waits for it. Without a target, or
    // with any other trigger, the tip is ready at once.
    if (target.Slot() <= 0 || tip.Trigger != int32_t(MetadataNative::TutorialTrigger::ObjectAvailable))
        return true;
    return bonus != nullptr && bonus->available;
}

void BonusTutorial::Update(float dt)
{
    Bonus* bonus = TargetBonus();
    // Without a bonus target, the cycle never runs, so the tip neither fades nor closes.
    if (bonus == nullptr)
        return;
    // A shown tip stays until it is hidden; before it shows, a running or unavailable bonus ends it.
    const bool goesOn = fade > 0.0f || (active && !bonus->active && bonus->available && TipsAllowed());
    if (GameObject* particles = bonus->readyParticles.Get())
        particles->layer = goesOn ? kPanelTipLayer : kPanelLayer;
    // Closing is passed on every cycle where goesOn is false.
    RunCycle(dt, !goesOn);
}

void BonusTutorial::Show()
{
    ShowRaised();
}

void BonusTutorial::Draw(RenderQueue& queue)
{
    const Bonus* bonus = TargetBonus();
    const GameObject* button = bonus != nullptr ? bonus->button.Get() : nullptr;
    if (fade == 0.0f || button == nullptr)
        return;
    const FloatRect box = FrameOf(frame);
    // The frame image is centred on the bonus's button.
    const FloatPoint at(button->x + (button->width - box.width) / 2.0f, button->y + (button->height - box.height) / 2.0f);
    frame->Draw(queue, at, Color::WithAlpha(kWhite, fade));
    // The lit rectangle adds the frame's own offset to where the image was drawn.
    const FloatRect lit{at.x + box.x, at.y + box.y, box.width, box.height};
    DrawDimFrame(queue, lit, 1195.0f - lit.x);
}
} // namespace Game

Handle<Game::TutorialItemGoals> CreateTutorialItemGoals(const MetadataNative::TutorialTip* tip)
{
    return CreateObject<Game::TutorialItemGoals>(tip);
}

Handle<Game::TutorialItemTime> CreateTutorialItemTime(const MetadataNative::TutorialTip* tip)
{
    return CreateObject<Game::TutorialItemTime>(tip);
}

Handle<Game::TutorialItemDemolition> CreateTutorialItemDemolition(const MetadataNative::TutorialTip* tip)
{
    return CreateObject<Game::TutorialItemDemolition>(tip);
}

Handle<Game::BonusTutorial> CreateBonusTutorial(const MetadataNative::TutorialTip* tip, const Handle<>& object)
{
    return CreateObject<Game::BonusTutorial>(tip, object);
}
