/*
 * Keeps cached textures in a doubly linked list from least to most recently used, along with a
 * byte budget, a suspension flag and a callback for unloading atlas page users. grTouchTexture
 * moves a texture to the tail. grShrinkTextureCache sums the current sizes and, when the total is
 * over the budget, has TexturesCleanup unload textures from the head.
 */
#include "engine/texture/TextureCache.h"

#include "engine/app/Log.h"

#include <cstdio>
#include <vector>

namespace
{

int64_t g_budget = 0;
bool g_suspended = false;
grPageUsersUnloader g_unloadUsers = nullptr;

} // namespace

void gTextureCacheList::Append(CCachedTexture* t)
{
    // The tail is the most recently used end.
    t->m_prev = tail;
    t->m_next = nullptr;
    if (tail)
        tail->m_next = t;
    else
        head = t;
    tail = t;
}

void gTextureCacheList::Unlink(CCachedTexture* t)
{
    // head and tail change only when they point at t, so unlinking a texture that is not in the
    // list leaves the list intact.
    if (t->m_prev)
        t->m_prev->m_next = t->m_next;
    else if (head == t)
        head = t->m_next;
    if (t->m_next)
        t->m_next->m_prev = t->m_prev;
    else if (tail == t)
        tail = t->m_prev;
    // Cleared links make a repeated Unlink a no-op.
    t->m_next = t->m_prev = nullptr;
}

gTextureCacheList& grTextureCache()
{
    // A function static, so textures built at any time find the list already constructed.
    static gTextureCacheList list;
    return list;
}

void grTouchTexture(CCachedTexture* texture)
{
    if (!texture)
        return;
    // Unlink followed by Append moves a listed texture to the tail and adds an unlisted one.
    grTextureCache().Unlink(texture);
    grTextureCache().Append(texture);
}

int64_t grTextureCacheBytes()
{
    int64_t total = 0;
    // Sizes are summed on every call, because a texture's size changes as it loads and unloads.
    for (CCachedTexture* t = grTextureCache().head; t; t = t->m_next)
        total += t->SizeInBytes();
    return total;
}

bool grTextureCacheBudgetApplies()
{
    return g_budget != 0 && !g_suspended;
}

void grShrinkTextureCache()
{
    if (!g_budget)
        return;
    int64_t total = grTextureCacheBytes();
    if (total <= g_budget)
        return;
    // The target is 2 MB below the budget: a total of 10 MB against a budget of 8 MB asks for 4
    // MB.
    TexturesCleanup(total + 2097152 - g_budget);
    if (grTextureCacheBytes() > g_budget)
    {
        std::fputs("AAA! Cannot shrink texture cache!!\n", stdout);
        std::fflush(stdout);
    }
}

void TexturesCleanup(int64_t bytes)
{
    std::vector<CBaseTexture*> queued;
    int released = 0;
    // next is saved first; the walk ends once the requested bytes are covered or the list runs
    // out.
    for (CCachedTexture* t = grTextureCache().head; t && bytes > 0;)
    {
        CCachedTexture* next = t->m_next;
        bytes -= t->SizeInBytes();
        // Atlas pages only count toward the bytes here and are handed to the unloader after the
        // walk. Other textures just drop their loaded flag.
        if (t->IsAtlasPage())
            queued.push_back(t);
        else
        {
            t->Unload();
            ++released;
        }
        t = next;
    }
    appLog("TexturesCleanup: Queued sprites %d; Released textures %d", int(queued.size()), released);
    // Unloading a page's sprites may drop its last reference and delete it: the unloader only
    // compares the pointer with the sprites' pieces and never reads through it.
    for (CBaseTexture* page : queued)
        if (g_unloadUsers)
            g_unloadUsers(page);
    appLog("TexturesCleanup: Atlas pages emptied: %d", int(queued.size()));
}

void grSetTextureCacheBudget(int64_t bytes)
{
    g_budget = bytes;
}

void grSuspendTextureCache(bool suspended)
{
    g_suspended = suspended;
}

void grSetPageUsersUnloader(grPageUsersUnloader unloader)
{
    g_unloadUsers = unloader;
}
