// Handle tables. Every kind of object the API hands out (windows, device
// contexts, GDI objects, menus, modules, memory blocks) lives in a table of its
// own, but all tables draw their 16-bit values from one space, so a handle of
// one kind is never mistaken for a live handle of another. Values are handed
// out round-robin, so a freed handle stays stale (and is rejected) until the
// whole space has been used once more.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace plmr {

using HandleValue = std::uint16_t;

class HandleSpace {
public:
    // Values below 32 are never handed out: 0 means none, and 1 to 31 are the
    // error codes that LoadLibrary returns instead of a module handle.
    static constexpr HandleValue First = 32;

    static HandleValue allocate();
    static void release(HandleValue value);
};

// Owns the objects it holds; lookup() returns null for 0, a stale value or a
// value of another kind.
template <typename T>
class HandleTable {
public:
    HandleValue add(std::unique_ptr<T> object) {
        const HandleValue value = HandleSpace::allocate();
        if (value != 0)
            m_objects.emplace(value, std::move(object));
        return value;
    }

    T* lookup(HandleValue value) const {
        const auto it = m_objects.find(value);
        return it == m_objects.end() ? nullptr : it->second.get();
    }

    std::unique_ptr<T> remove(HandleValue value) {
        const auto it = m_objects.find(value);
        if (it == m_objects.end())
            return nullptr;
        std::unique_ptr<T> object = std::move(it->second);
        m_objects.erase(it);
        HandleSpace::release(value);
        return object;
    }

    template <typename F>
    void forEach(F&& f) const {
        for (const auto& [value, object] : m_objects)
            f(value, *object);
    }

    std::size_t size() const { return m_objects.size(); }

private:
    std::unordered_map<HandleValue, std::unique_ptr<T>> m_objects;
};

} // namespace plmr
