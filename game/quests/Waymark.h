#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/level/MapObject.h"

#include <cstdint>
#include <span>

namespace Game
{
class Animation;
class ObjectEditor;

// What a sign variant looks like and which texts its info and its reading show.
struct SignKind
{
    const char* image;
    const char* infoKey;
    const char* textKey;
};
// By the record's variant.
std::span<const SignKind> WaymarkKinds();
// The balance row every sign reads from.
inline constexpr const char* kWaymarkRow = "waymark";

// A sign post a worker reads once; its text then shows for a while and the level's way-finding
// goal advances, unless the sign is only scenery.
class Waymark : public MapObject
{
public:
    explicit Waymark(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Presses count only before the reading has moved and outside the demolition mode.
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void BuildResourceLines(const PoolWString& text, const PoolWString& extra) override;
    void ShowInfoWindows(float t) override;

    // The first worker's step callbacks.
    void OnReadStart(Handle<> task);
    void OnReadProgress(Handle<> task);
    void OnReadDone(Handle<> task);

    Handle<Animation> image;
    PoolString textKey;
    bool unread = true;
    // 0 unread, follows the reading, 1 read.
    float readProgress = 0.0f;
};
} // namespace Game

Handle<Game::Waymark> CreateWaymark(Game::ObjectEditor* editorRecord);
