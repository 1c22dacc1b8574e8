#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/AnimatedFloat.h"
#include "game/presentation/FontResource.h"

#include <cstdint>

namespace Game
{
// A number of the head-up panel that is also the store of one level resource: a base plus an
// eased offset, shown as their sum, or as "free / total" when the counter has a total. Only its
// text is an object of the screen; the owner drives its update.
class ValueObject : public GameObject
{
public:
    ValueObject(Handle<> screen, int32_t base, FontRef font, const char* layoutName, int32_t layer);
    ValueObject(Handle<> screen, int32_t base, int32_t total, FontRef font, const char* layoutName, int32_t layer);

    // Constructor bodies.
    void Init(Handle<> screen, int32_t base, FontRef font, const char* layoutName, int32_t layer);
    void InitWithTotal(Handle<> screen, int32_t base, int32_t total, FontRef font, const char* layoutName,
                       int32_t layer);

    // The text becomes the number; "free / total" with free = total - shown.
    void SetText(int32_t value);
    void SetTextWithTotal(int32_t shown, int32_t totalValue);
    void Update(float dt) override;

    // The shown text, an object of the screen.
    Handle<> text;
    // The number the text was last built for.
    int32_t lastShown = 0;
    // The level's amount of the resource is baseAmount plus the whole part of amount's target.
    int32_t baseAmount = 0;
    // A target below 0: no total shown (the people counter's target is the work force).
    AnimatedFloat total{-1.0f, -1.0f, 1.0f, 1.0f, 2};
    AnimatedFloat amount{0.0f, 0.0f, 1.0f, 1.0f, 2};
};
} // namespace Game

Handle<Game::ValueObject> CreateValueObject(const Handle<>& screen, int32_t base, const FontRef& font,
                                            const char* layoutName, int32_t layer);
Handle<Game::ValueObject> CreateSilverValue(const Handle<>& screen, int32_t base, const FontRef& font, int32_t layer);
Handle<Game::ValueObject> CreatePeoplesValue(const Handle<>& screen, int32_t base, int32_t total, const FontRef& font,
                                             int32_t layer);
