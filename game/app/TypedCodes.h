#pragma once
// The four typed codes: registered at start-up and run by the level's text command.

// Adds resources.
constexpr const char* kCodeResources = "bigharvest";
// Completes every goal of the level.
constexpr const char* kCodeWinLevel = "victoria";
// Unlocks every level.
constexpr const char* kCodeUnlockLevels = "allunlocked";
// Resets the level time.
constexpr const char* kCodeResetTime = "clockwork";
