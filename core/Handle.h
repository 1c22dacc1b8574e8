#pragma once

#include "core/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Root of every game class. A pooled object's destructor runs in place (without freeing) when
// the last handle to its slot goes; the block manager then gives the memory back.
class __BaseClass__
{
public:
    virtual ~__BaseClass__() = default;

    // The slot that holds this object; holds no reference. 0 for objects outside the table.
    int32_t ownHandle;

    // Slot of the object being built by CreateObject, picked up by the root constructor (the
    // root is built first, before any member or body of the class can create other objects).
    static inline int32_t constructingSlot = 0;

protected:
    __BaseClass__() : ownHandle(constructingSlot) { constructingSlot = 0; }
    __BaseClass__(const __BaseClass__&) = default;
    __BaseClass__& operator=(const __BaseClass__&) = default;
};

// Content tag of data handles: plain bytes, nothing to destroy.
struct Data
{
};

// True for the slot numbers the table can hold; every handle operation on any other value does
// nothing, so no value can reach outside the table.
inline bool IsBlockSlot(int32_t slot)
{
    return static_cast<uint32_t>(slot) - 1u < static_cast<uint32_t>(MemoryManager::kSlotCount - 1);
}

// A counted reference to a block-manager slot. A positive value owns one reference (except for
// the raw slot numbers that Alloc returns and HandleView). The families differ only in what the
// last release destroys: an object (T derives from __BaseClass__) through its virtual destructor,
// any other T by its destructor run on the value at the start of the block (nothing for Data).
// Tested inside function bodies only, so that a handle member may name a class that is still
// incomplete where the member is declared.
template <class T> inline constexpr bool kIsObjectBlock = std::is_base_of_v<__BaseClass__, T>;

template <class T = __BaseClass__> class Handle
{
public:
    Handle() = default;

    Handle(int32_t slot, bool addReference) : m_slot(slot)
    {
        if (addReference && IsBlockSlot(slot))
            MemoryManager::AddReference(slot);
    }

    // Takes over the reference that MemoryManager::Alloc created.
    static Handle Attach(int32_t slot) { return Handle(slot, false); }

    static Handle FromIndex(int32_t slot) { return Handle(slot, true); }

    // Copies the value as it is, also a negative one.
    Handle(const Handle& other) : Handle(other.m_slot, true) {}

    // An object handle of a derived class converts to one of its base.
    template <class U>
    requires(!std::is_same_v<U, T> && kIsObjectBlock<U> && std::is_base_of_v<T, U>)
        Handle(const Handle<U>& other)
        : Handle(other.Slot(), true)
    {
    }

    ~Handle() { Release(); }

    // The new reference is taken before the old one is dropped, so assigning from a handle that
    // lives inside the block being released (h = h->next) never reads freed memory.
    Handle& operator=(const Handle& other)
    {
        if (this == &other)
            return *this;
        const int32_t slot = other.m_slot;
        if (IsBlockSlot(slot))
            MemoryManager::AddReference(slot);
        Release();
        m_slot = slot;
        return *this;
    }

    void Assign(const Handle& other) { *this = other; }

    // Writes into uninitialised storage: 0, or this value with a new reference. Whatever the
    // destination held before is not released.
    void CopyTo(Handle* destination) const
    {
        ::new (static_cast<void*>(destination)) Handle(m_slot > 0 ? m_slot : 0, true);
    }

    // Drops this handle's reference; the last one destroys the content and frees the slot.
    // The variable keeps its value: it must be overwritten or go out of scope afterwards.
    void Release()
    {
        if (!IsBlockSlot(m_slot) || !MemoryManager::DropReference(m_slot))
            return;
        DestroyContent(MemoryManager::Entry(m_slot).data);
        MemoryManager::FreeSlot(m_slot);
    }

    // The slot's data pointer (null for a free slot). No check of the count, no reference.
    T* Get() const
    {
        if (!IsBlockSlot(m_slot))
            return nullptr;
        void* data = MemoryManager::Entry(m_slot).data;
        if constexpr (kIsObjectBlock<T>)
            return static_cast<T*>(static_cast<__BaseClass__*>(data));
        else
            return static_cast<T*>(data);
    }

    T* operator->() const { return Get(); }

    int32_t Slot() const { return m_slot; }

private:
    // Runs while the slot still holds its pointer, so a destructor may look its own slot up.
    static void DestroyContent(void* data)
    {
        if constexpr (kIsObjectBlock<T>)
            static_cast<__BaseClass__*>(data)->~__BaseClass__();
        else
            std::destroy_at(static_cast<T*>(data));
    }

    int32_t m_slot = 0;
};

// A slot named without a reference: it neither keeps its object alive nor releases it. Links that
// point back up an ownership chain (a child to its parent, a callback to its target) use it.
template <class T = __BaseClass__> class WeakHandle
{
public:
    WeakHandle() = default;

    template <class U>
    requires(std::is_same_v<U, T> || (kIsObjectBlock<U> && std::is_base_of_v<T, U>))
        WeakHandle(const Handle<U>& handle)
        : m_slot(handle.Slot())
    {
    }

    static WeakHandle FromIndex(int32_t slot)
    {
        WeakHandle result;
        result.m_slot = slot;
        return result;
    }

    // The slot's data pointer; null when the slot is none or has been freed.
    T* Get() const
    {
        if (!IsBlockSlot(m_slot))
            return nullptr;
        void* data = MemoryManager::Entry(m_slot).data;
        if (data == nullptr)
            return nullptr;
        if constexpr (kIsObjectBlock<T>)
            return static_cast<T*>(static_cast<__BaseClass__*>(data));
        else
            return static_cast<T*>(data);
    }
    T* operator->() const { return Get(); }
    // A counted handle to the object; none when it is gone.
    Handle<T> Lock() const { return Get() != nullptr ? Handle<T>::FromIndex(m_slot) : Handle<T>(); }
    int32_t Slot() const { return m_slot; }
    void Clear() { m_slot = 0; }

private:
    int32_t m_slot = 0;
};

// A slot and its data pointer, read once. It releases its by-value argument, so it holds no
// reference and is valid only while another handle keeps the block alive.
template <class T = __BaseClass__> struct HandleView
{
    explicit HandleView(Handle<T> handle) : slot(handle.Slot()), data(handle.Get()) {}

    int32_t slot;
    T* data;
};

// The creation protocol of every game class: a zero-filled slot of the class's size marked as
// holding an object, the slot number stored in the object, the constructor run in place. The
// returned handle holds the block's single reference. Handle arguments that the constructor takes
// by value arrive with their own reference and are released by it.
template <class T, class... Args> Handle<T> CreateObject(Args&&... args)
{
    static_assert(std::is_base_of_v<__BaseClass__, T>);
    static_assert(alignof(T) <= alignof(std::max_align_t));
    const int32_t slot = MemoryManager::Alloc(static_cast<int32_t>(sizeof(T)));
    BlockEntry& entry = MemoryManager::Entry(slot);
    entry.flags |= kBlockConstructed;
    __BaseClass__::constructingSlot = slot;
    try
    {
        ::new (entry.data) T(std::forward<Args>(args)...);
    }
    catch (...)
    {
        // The slot must not keep pointing at the memory given back.
        __BaseClass__::constructingSlot = 0;
        MemoryManager::FreeSlot(slot);
        throw;
    }
    // A copy constructor takes its source's ownHandle and leaves the slot unclaimed.
    __BaseClass__::constructingSlot = 0;
    return Handle<T>::Attach(slot);
}

// A zero-filled data block of `size` bytes; the handle holds its single reference.
inline Handle<Data> CreateBlockHandle(int32_t size)
{
    return Handle<Data>::Attach(MemoryManager::Alloc(size));
}
