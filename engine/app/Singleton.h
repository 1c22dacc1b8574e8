#pragma once

#include <vector>

// Engine managers register themselves when first created; the registry destroys them in reverse order
// of registration, so a manager created later (which may use earlier ones) goes first.
class cSingletonBase
{
public:
    virtual void ClearInstance() = 0;
    virtual ~cSingletonBase() = default;
    virtual void Register() { Registry().push_back(this); }

    // Clears and destroys every registered singleton, last registered first.
    static void ReleaseAll()
    {
        std::vector<cSingletonBase*>& reg = Registry();
        while (!reg.empty())
        {
            cSingletonBase* s = reg.back();
            reg.pop_back();
            s->ClearInstance();
            delete s;
        }
    }

private:
    struct Holder
    {
        std::vector<cSingletonBase*> items;
        ~Holder()
        {
            // Normally already empty; releases whatever is left at process exit.
            while (!items.empty())
            {
                cSingletonBase* s = items.back();
                items.pop_back();
                s->ClearInstance();
                delete s;
            }
        }
    };
    static std::vector<cSingletonBase*>& Registry()
    {
        static Holder holder;
        return holder.items;
    }
};

// One static instance pointer per manager class. The class supplies Create(), which builds the concrete
// object (the interface class may differ from the implementation).
template <class T> class cSingleton : public cSingletonBase
{
public:
    static T* GetInstance()
    {
        if (!s_Instance)
        {
            s_Instance = T::Create();
            s_Instance->Register();
        }
        return s_Instance;
    }
    static bool HasInstance() { return s_Instance != nullptr; }
    void ClearInstance() override { s_Instance = nullptr; }

protected:
    static inline T* s_Instance = nullptr;
};
