#pragma once
// What a screen switch decides from the screen being left and the requested id.

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
class BriefingScreen;
class StartScreen;

// The switches that keep every sound playing, by the class of the screen being left.
bool SwitchKeepsSounds(__BaseClass__* current, int32_t id);
// The comic number of a comics id (3001 to 3005, 4001 to 4006) and the id it requests when it
// ends; false for every other id.
bool ComicScreenOf(int32_t id, int32_t& number, int32_t& followUp);
} // namespace Game

// A new handle to the same object when it is a briefing (a start screen) or derives from one, else
// the empty handle.
Handle<Game::BriefingScreen> CastToBriefingScreen(const Handle<>& handle);
Handle<Game::StartScreen> CastToStartScreen(const Handle<>& handle);
