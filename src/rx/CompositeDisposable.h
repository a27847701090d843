#pragma once
// CompositeDisposable: a bag of handles disposed together. Unlike a single Disposable it
// owns what it holds: destroying it disposes everything in it, which makes it the member
// a component keeps for the subscriptions it must end itself. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "rx/Disposable.h"

namespace rx {

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable();
    CompositeDisposable(CompositeDisposable&& other) noexcept;
    // Disposes what this one held, then takes the other's.
    CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    // After Dispose, an added handle is disposed at once.
    void Add(Disposable disposable);
    // Disposes everything held; the composite stays closed.
    void Dispose();
    // Disposes everything held; the composite stays open for more.
    void Clear();

    bool IsDisposed() const { return disposed_; }
    // Handles held that are not disposed yet.
    std::size_t Count() const;

private:
    friend class Disposable;
    void AddShared(std::shared_ptr<detail::DisposeState> state);
    void DisposeAll();

    std::vector<std::shared_ptr<detail::DisposeState>> items_;
    std::size_t pruneAt_ = 16;
    bool disposed_ = false;
};

}  // namespace rx
