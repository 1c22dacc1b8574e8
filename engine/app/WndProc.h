#pragma once

#include <cstdint>

// The engine's window procedure: the one place where window messages are
// handled. Unhandled messages go on to the system's default handling.
std::intptr_t appWndProc(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam);
