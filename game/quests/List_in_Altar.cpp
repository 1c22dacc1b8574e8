#include "game/quests/List_in_Altar.h"

namespace Game
{
List_in_Altar::List_in_Altar()
{
    Init();
}

void List_in_Altar::Init() {}
} // namespace Game
