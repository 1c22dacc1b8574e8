#pragma once

// The engine's reference-count base of textures, render targets and fonts.
class gRefCounter
{
public:
    gRefCounter() = default;
    gRefCounter(const gRefCounter&) = delete;
    gRefCounter& operator=(const gRefCounter&) = delete;
    virtual ~gRefCounter() = default;

    // Called by the code that drops the last reference; may delete the object.
    virtual void OnZeroRefs() {}

    int AddRef() { return ++m_refs; }
    // Drops one reference; at zero the object is handed to OnZeroRefs and must not be used
    // afterwards. Returns the count left.
    int Release()
    {
        int left = --m_refs;
        if (left <= 0)
            OnZeroRefs();
        return left;
    }
    int GetRefCount() const { return m_refs; }

protected:
    int m_refs = 0;
};
