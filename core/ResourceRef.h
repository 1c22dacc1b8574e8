#pragma once

#include "core/ResourceTable.h"

// A counted pointer to a shared record of kind R (R derives from SharedRecord and is allocated
// with new). A record lives while an owner count or a reference names it, and is destroyed by
// whichever release brings the second of its two counts to zero or below. Each kind of record
// (SoundRef, ParticleFileRef, ...) is an instance of this template with its own destructor.
template <class R> class ResourceRef
{
public:
    ResourceRef() = default;

    // Takes a new reference to the record (null names none).
    explicit ResourceRef(R* record) : m_record(record) { AddReference(); }

    ResourceRef(const ResourceRef& other) : ResourceRef(other.m_record) {}

    // The new reference is taken before the old one is dropped, so assigning a reference to the
    // record it already names can never destroy that record.
    ResourceRef& operator=(const ResourceRef& other)
    {
        if (this == &other)
            return *this;
        R* record = other.m_record;
        if (record)
            ++ResourceTable::ReferenceCount(record->resourceSlot);
        Release();
        m_record = record;
        return *this;
    }

    ~ResourceRef() { Release(); }

    // Drops one reference. The pointer is cleared only when the record is destroyed: after a
    // release that leaves it alive, the variable must be overwritten or go out of scope.
    void Release()
    {
        if (!m_record)
            return;
        const int32_t slot = m_record->resourceSlot;
        --ResourceTable::ReferenceCount(slot);
        if (ResourceTable::OwnerCount(slot) > 0 || ResourceTable::ReferenceCount(slot) > 0)
            return;
        Destroy();
    }

    // Drops one owner count (the hand-out count of the named resource tables).
    void ReleaseOwner()
    {
        if (!m_record)
            return;
        const int32_t slot = m_record->resourceSlot;
        if (--ResourceTable::OwnerCount(slot) <= 0 && ResourceTable::ReferenceCount(slot) <= 0)
            Destroy();
    }

    // Drops one reference and names nothing afterwards, whether or not the record was destroyed.
    void Reset()
    {
        Release();
        m_record = nullptr;
    }

    R* Get() const { return m_record; }

    R* operator->() const { return m_record; }

    explicit operator bool() const { return m_record != nullptr; }

private:
    void AddReference()
    {
        if (m_record)
            ++ResourceTable::ReferenceCount(m_record->resourceSlot);
    }

    // The record's destructor ends by unregistering its slot.
    void Destroy()
    {
        delete m_record;
        m_record = nullptr;
    }

    R* m_record = nullptr;
};

// A table reference: the same record counted in its owner count, as the named resource tables'
// entries, the results of their getters and other hand-out lists hold it. The destroy rule is
// ResourceRef's. A holder that keeps the record turns the result into a ResourceRef (reference
// count +1) and lets the table reference go (owner count -1).
template <class R> class ResourceTableRef
{
public:
    ResourceTableRef() = default;

    explicit ResourceTableRef(R* record) : m_record(record)
    {
        if (m_record)
            ++ResourceTable::OwnerCount(m_record->resourceSlot);
    }

    ResourceTableRef(const ResourceTableRef& other) : ResourceTableRef(other.m_record) {}

    ResourceTableRef(ResourceTableRef&& other) noexcept : m_record(other.m_record) { other.m_record = nullptr; }

    ResourceTableRef& operator=(const ResourceTableRef& other)
    {
        if (this == &other)
            return *this;
        R* record = other.m_record;
        if (record)
            ++ResourceTable::OwnerCount(record->resourceSlot);
        Release();
        m_record = record;
        return *this;
    }

    ResourceTableRef& operator=(ResourceTableRef&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_record = other.m_record;
            other.m_record = nullptr;
        }
        return *this;
    }

    ~ResourceTableRef() { Release(); }

    // Drops the owner count this reference holds; the reference names nothing afterwards.
    void Release()
    {
        R* record = m_record;
        if (!record)
            return;
        m_record = nullptr;
        const int32_t slot = record->resourceSlot;
        if (--ResourceTable::OwnerCount(slot) <= 0 && ResourceTable::ReferenceCount(slot) <= 0)
            delete record; // its destructor ends by unregistering the slot
    }

    R* Get() const { return m_record; }

    R* operator->() const { return m_record; }

    explicit operator bool() const { return m_record != nullptr; }

private:
    R* m_record = nullptr;
};
