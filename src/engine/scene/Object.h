#pragma once
// Object: base of everything a Ref<T> can point at (scene objects, components, scenes,
// data assets). Each object owns a slot in a global handle table; a handle is
// {index, generation}, and a slot's generation moves on when its object dies, so a stale
// handle resolves to nothing instead of to freed memory. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/ObjectStorage.h"

namespace engine {

struct Handle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Every object made with new lives in ObjectStorage, so rebuilding a scene reuses
    // the blocks the last one freed. The size given back is the dynamic type's, as the
    // destructor is virtual.
    static void* operator new(std::size_t size) { return ObjectStorage::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectStorage::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);  // the unsized form: not every compiler offers the sized one
    }

    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The object that a handle names now, or null when it died.
    static Object* Resolve(Handle handle);

private:
    Handle handle_;
    std::string name_;
};

}  // namespace engine
