#pragma once
// Objects that live in the device's default pool: released before a device reset and created
// again after it, all kept in one list.

#include "engine/render/RefCounter.h"
#include "engine/render/RenderTexture.h"

#include <string>

class gManagedResource : public gRefCounter
{
public:
    bool loaded = false;

    virtual std::string ToString() const;
    virtual bool Reload() = 0; // creates the device objects
    // Releases the device objects (not a reference: that is gRefCounter::Release).
    virtual void Release() = 0;
    // Loads when needed; null when the resource has no texture or could not be loaded.
    virtual const grDeviceTexture* GetTexture();

    void Load();
    void Unload();
};

class gResman
{
public:
    ~gResman();
    static gResman& Instance();

    void Add(gManagedResource* resource);
    void Remove(gManagedResource* resource);
    void UnloadAllResources(bool log);
    void LoadAllResources();
    void DeleteAllResources(bool deleteObjects);
    int Count() const { return count; }
    bool Contains(const gManagedResource* resource) const;

private:
    struct Node
    {
        gManagedResource* resource;
        Node* next;
    };
    Node* head = nullptr;
    int count = 0;
};
