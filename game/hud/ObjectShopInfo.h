#pragma once

#include "core/Callback.h"
#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/PoolString.h"

#include <cstdint>

namespace Game
{
class ObjectInfo;

// The record of one shop item: its balance row, texts and picture, the entries its card shows, the
// card, and the callbacks that tie the card to the shop.
class ObjectShopInfo : public __BaseClass__
{
public:
    // The entry lists, by index.
    static constexpr int32_t kTitle = 0;
    static constexpr int32_t kPicture = 1;
    static constexpr int32_t kCostRow = 2;
    static constexpr int32_t kProfitRow = 3;

    ObjectShopInfo();

    // The constructor body: the four entry lists and the two forwarders.
    void Init();

    // The card passes its own handle; the shop's handlers get this record instead.
    void ForwardEnter(Handle<> sender);
    void ForwardLeave(Handle<> sender);

    // The list of the index (title, picture, cost row, profit row).
    HandleList& List(int32_t index) { return lists.At(index); }

    // Not owned: a row of the game's balance table.
    ObjectInfo* balanceRow = nullptr;
    // Title 1 entry, picture 1, cost row 13, profit row 11: TextInfo handles.
    FixedArray<HandleList> lists;
    PoolString picturePath;
    PoolString infoKey;
    Handle<> button;
    Callback onEnter;
    Callback onLeave;
    Callback onClick;
    Callback enterForwarder;
    Callback leaveForwarder;
};
} // namespace Game

Handle<Game::ObjectShopInfo> CreateObjectShopInfo();
