/*
 * Keeps default-pool resources in one singly linked list held by the gResman singleton, so a
 * device reset can unload them all and load them again. Add takes a reference and appends a node;
 * Remove drops one reference and unlinks the node only when the count reaches zero. The loaded
 * flag makes Reload and Release run once per change of state.
 */
#include "engine/render/ManagedResource.h"

#include "engine/render/RenderServices.h"

std::string gManagedResource::ToString() const
{
    return "Resiurce unidentified: pls override gManagedResource::ToString";
}

// The base loads the resource and still returns null; a type with a texture supplies its own.
const grDeviceTexture* gManagedResource::GetTexture()
{
    Load();
    return nullptr;
}

void gManagedResource::Load()
{
    // A failed Reload leaves loaded false, so the next Load tries again.
    if (!loaded)
        loaded = Reload();
}

void gManagedResource::Unload()
{
    if (loaded)
    {
        Release();
        loaded = false;
    }
}

gResman::~gResman()
{
    // Unloads every resource and frees the nodes; the resources themselves are not deleted.
    DeleteAllResources(false);
}

gResman& gResman::Instance()
{
    static gResman list;
    return list;
}

void gResman::Add(gManagedResource* resource)
{
    resource->AddRef();
    Node* node = new Node{resource, nullptr};
    Node** at = &head;
    while (*at)
        at = &(*at)->next;
    *at = node;
    ++count;
}

void gResman::Remove(gManagedResource* resource)
{
    for (Node** at = &head; *at; at = &(*at)->next)
    {
        if ((*at)->resource != resource)
            continue;
        Node* node = *at;
        if (static_cast<gRefCounter*>(resource)->Release() <= 0)
        {
            // OnZeroRefs has run; the resource may be gone.
            *at = node->next;
            delete node;
            --count;
        }
        return;
    }
}

bool gResman::Contains(const gManagedResource* resource) const
{
    for (Node* n = head; n; n = n->next)
    {
        if (n->resource == resource)
            return true;
    }
    return false;
}

void gResman::UnloadAllResources(bool log)
{
    for (Node* n = head; n; n = n->next)
    {
        if (log)
            grServices().errorLog((n->resource->ToString() + "\n").c_str());
        n->resource->Unload();
    }
}

void gResman::LoadAllResources()
{
    for (Node* n = head; n; n = n->next)
        n->resource->Load();
}

void gResman::DeleteAllResources(bool deleteObjects)
{
    Node* n = head;
    head = nullptr;
    count = 0;
    while (n)
    {
        Node* next = n->next;
        n->resource->Unload();
        if (deleteObjects)
            delete n->resource;
        delete n;
        n = next;
    }
}
