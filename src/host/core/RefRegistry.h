// 32-bit references to code and data inside stored formats.
//
// Pane tables, pane scripts, draw scripts, data trees and function-key records
// hold references to objects and functions in 4-byte fields.  A pointer doesn't
// fit there on a 64-bit machine, so such a field holds an index into this
// registry instead: 0 means none, and no index ever equals one of the marker
// words 0xFFFFFFFD..0xFFFFFFFF that the formats reserve.  Start-up (or the
// first use of a script) registers every referenced object; readers resolve
// the index with the type they expect and get null for a wrong type or an
// unknown index.
#pragma once

#include <cstdint>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

using RefIndex = uint32_t;

class RefRegistry {
public:
    static constexpr RefIndex kNone = 0;
    static constexpr RefIndex kFirstReserved = 0xFFFFFFFDu;

    // Registers an object (idempotent: the same object answers the same index).
    template <class T>
    static RefIndex Register(T* object)
    {
        if (!object) return kNone;
        return Instance().Add(const_cast<void*>(static_cast<const void*>(object)), nullptr, typeid(T));
    }
    // Registers a function (any function pointer type).
    template <class Fn>
        requires std::is_function_v<Fn>
    static RefIndex RegisterFunction(Fn* fn)
    {
        if (!fn) return kNone;
        return Instance().Add(nullptr, reinterpret_cast<void (*)()>(fn), typeid(Fn*));
    }

    // The object behind `index` when it was registered as a T, else null.
    template <class T>
    static T* Resolve(RefIndex index)
    {
        const Entry* e = Instance().Find(index);
        if (!e || e->fn || e->type != std::type_index(typeid(T))) return nullptr;
        return static_cast<T*>(e->object);
    }
    template <class Fn>
        requires std::is_function_v<Fn>
    static Fn* ResolveFunction(RefIndex index)
    {
        const Entry* e = Instance().Find(index);
        if (!e || !e->fn || e->type != std::type_index(typeid(Fn*))) return nullptr;
        return reinterpret_cast<Fn*>(e->fn);
    }

    static size_t Count() { return Instance().Size(); }

private:
    struct Entry {
        void* object;
        void (*fn)();
        std::type_index type;
    };
    struct Key {
        const void* object;
        void (*fn)();
        std::type_index type;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return std::hash<const void*>()(k.object) ^ (std::hash<void*>()(reinterpret_cast<void*>(k.fn)) << 1) ^
                   k.type.hash_code();
        }
    };

    static RefRegistry& Instance()
    {
        static RefRegistry registry;
        return registry;
    }

    RefIndex Add(void* object, void (*fn)(), const std::type_info& type)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const Key key{object, fn, std::type_index(type)};
        if (auto it = mIndex.find(key); it != mIndex.end()) return it->second;
        const RefIndex index = static_cast<RefIndex>(mEntries.size() + 1);
        if (index >= kFirstReserved) return kNone;  // never reached in practice
        mEntries.push_back(Entry{object, fn, std::type_index(type)});
        mIndex.emplace(key, index);
        return index;
    }
    const Entry* Find(RefIndex index)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (index == kNone || index > mEntries.size()) return nullptr;
        return &mEntries[index - 1];
    }
    size_t Size()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEntries.size();
    }

    std::mutex mMutex;
    std::vector<Entry> mEntries;  // entries are never removed: references stay valid
    std::unordered_map<Key, RefIndex, KeyHash> mIndex;
};
