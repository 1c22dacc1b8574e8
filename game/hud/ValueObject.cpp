/*
 * Keeps and shows one head-up number. Init makes the text object, puts it on the screen and shows
 * the base, and InitWithTotal adds a total and switches the text to the free/total form. Update
 * eases the offset and the total, and rebuilds the text only when the shown whole number changes
 * or the total is still moving.
 */
#include "game/hud/ValueObject.h"

#include "core/PoolWString.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/TextObject.h"

namespace Game
{
namespace
{
TextObject* TextOf(const Handle<>& text)
{
    return dynamic_cast<TextObject*>(text.Get());
}
} // namespace

ValueObject::ValueObject(Handle<> screen, int32_t base, FontRef font, const char* layoutName, int32_t layer)
{
    Init(screen, base, font, layoutName, layer);
}

ValueObject::ValueObject(Handle<> screen, int32_t base, int32_t totalValue, FontRef font, const char* layoutName,
                         int32_t layer)
{
    InitWithTotal(screen, base, totalValue, font, layoutName, layer);
}

void ValueObject::Init(Handle<> screen, int32_t base, FontRef font, const char* layoutName, int32_t textLayer)
{
    amount = AnimatedFloat{0.0f, 0.0f, 1.0f, 1.0f, 2};
    // A total below 0 means the plain number is shown.
    total = AnimatedFloat{-1.0f, -1.0f, 1.0f, 1.0f, 2};
    baseAmount = lastShown = base;
    Handle<TextObject> shown = CreateTextObject(font, layoutName);
    text = shown;
    shown->colour = Color{{0, 0, 0, 255}};
    shown->layer = textLayer;
    SetText(base);
    // The text is made either way, but a screen that is not a GameScreen does not get it added.
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        target->AddObject(shown);
}

void ValueObject::InitWithTotal(Handle<> screen, int32_t base, int32_t totalValue, FontRef font,
                                const char* layoutName, int32_t textLayer)
{
    Init(screen, base, font, layoutName, textLayer);
    total = AnimatedFloat{float(totalValue), float(totalValue), 1.0f, 1.0f, 2};
    SetTextWithTotal(base, totalValue);
}

void ValueObject::SetText(int32_t value)
{
    if (TextObject* shown = TextOf(text))
    {
        shown->text = PoolWString::FromInt(value);
        shown->Layout();
    }
}

void ValueObject::SetTextWithTotal(int32_t shownValue, int32_t totalValue)
{
    if (TextObject* shown = TextOf(text))
    {
        // free = total - shown, so 3 shown of 10 gives "7 / 10".
        PoolWString line = PoolWString::FromInt(totalValue - shownValue);
        line.Append(PoolWString(u" / "));
        line.Append(PoolWString::FromInt(totalValue));
        shown->text = line;
        shown->Layout();
    }
}

void ValueObject::Update(float dt)
{
    AdvanceAnimated(amount, dt);
    // A total restarted once keeps its start apart from its target: rebuilt every step from then on.
    const bool totalChanging = total.start != total.target;
    AdvanceAnimated(total, dt);
    // The offset is cut toward zero: a base of 12 with an eased offset of 2.7 shows 14, and with
    // -0.5 it shows 12.
    const int32_t shown = baseAmount + int32_t(amount.Value());
    if (shown != lastShown || totalChanging)
    {
        lastShown = shown;
        // The total's target is printed, not its eased value; the eased value only decides whether
        // the total form is used.
        if (total.Value() >= 0.0f)
            SetTextWithTotal(shown, int32_t(total.target));
        else
            SetText(shown);
    }
}
} // namespace Game

Handle<Game::ValueObject> CreateValueObject(const Handle<>& screen, int32_t base, const FontRef& font,
                                            const char* layoutName, int32_t layer)
{
    return CreateObject<Game::ValueObject>(screen, base, font, layoutName, layer);
}

Handle<Game::ValueObject> CreateSilverValue(const Handle<>& screen, int32_t base, const FontRef& font, int32_t layer)
{
    return CreateObject<Game::ValueObject>(screen, base, font, "Level\\GUI\\SilverValue", layer);
}

Handle<Game::ValueObject> CreatePeoplesValue(const Handle<>& screen, int32_t base, int32_t total, const FontRef& font,
                                             int32_t layer)
{
    return CreateObject<Game::ValueObject>(screen, base, total, font, "Level\\GUI\\PeoplesValue", layer);
}
