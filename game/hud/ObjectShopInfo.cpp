/*
 * Builds a shop item record. The constructor sizes the four entry lists and makes two forwarders.
 * Each forwarder turns a card's enter or leave call into a call of the record's own onEnter or
 * onLeave with the record's handle.
 */
#include "game/hud/ObjectShopInfo.h"

namespace Game
{
ObjectShopInfo::ObjectShopInfo()
{
    Init();
}

void ObjectShopInfo::Init()
{
    lists.Resize(4);
    const int32_t sizes[4] = {1, 1, 13, 11};
    for (int32_t i = 0; i < 4; ++i)
        lists.At(i).Resize(sizes[i]);
    // Named without a count: the card's callbacks must not keep the record alive.
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    enterForwarder = MakeCallback<ObjectShopInfo, &ObjectShopInfo::ForwardEnter>(self);
    leaveForwarder = MakeCallback<ObjectShopInfo, &ObjectShopInfo::ForwardLeave>(self);
}

void ObjectShopInfo::ForwardEnter(Handle<>)
{
    // With no handler set, the card's event is dropped.
    if (onEnter.IsSet())
        onEnter.Invoke(Handle<>::FromIndex(ownHandle));
}

void ObjectShopInfo::ForwardLeave(Handle<>)
{
    if (onLeave.IsSet())
        onLeave.Invoke(Handle<>::FromIndex(ownHandle));
}
} // namespace Game

Handle<Game::ObjectShopInfo> CreateObjectShopInfo()
{
    return CreateObject<Game::ObjectShopInfo>();
}
