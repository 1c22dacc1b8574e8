#pragma once

#include <cstdint>

// The engine's window procedure: the one place where window messages are
// handled. Unhandled messages go on to the system's default handling.
// The window's keep-awake timer: its id and period.
constexpr std::uintptr_t kKeepAwakeTimer = 1001;
constexpr int kKeepAwakePeriodMs = 50000;

std::intptr_t appWndProc(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam);
