#pragma once

namespace Game
{
// Puts back what units and buildings keep for the whole class (the shared paddle countdown and
// the like): at every level load, and between tests.
void ResetClassValues();
} // namespace Game
