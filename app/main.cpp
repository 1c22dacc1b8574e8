#include "engine/app/App.h"
#include "engine/files/Folders.h"

namespace
{
// The program's application identifier: names the single-instance lock.
constexpr const char* kAppId = "{6F1C2B7E-4A90-4D3B-9E57-2C8A1D5B7F30}";
} // namespace

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    // The game is started inside its data folder (game.ini and data\ beside it).
    appSetProgramFolder("./");
    return appMain(nullptr, nullptr, "", 0, kAppId);
}
