#pragma once
// Ref<T>: a weak reference to a scene thing. It reads empty once its target has been
// destroyed (or its scene unloaded); holding one never keeps anything alive.
#include <type_traits>

#include "engine/log/Assert.h"
#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    static Ref FromHandle(Handle handle) {
        Ref r;
        r.handle_ = handle;
        return r;
    }

    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    // Dereferencing is for a target the caller knows is alive; Get() and the bool test
    // ask whether it is.
    T* operator->() const {
        T* target = Get();
        CHAMBER_ASSERT(target && "dereferenced an empty or dead Ref");
        return target;
    }
    T& operator*() const {
        T* target = Get();
        CHAMBER_ASSERT(target && "dereferenced an empty or dead Ref");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }

    Handle handle() const { return handle_; }
    void Reset() { handle_ = Handle{}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    Handle handle_;
};

}  // namespace engine
