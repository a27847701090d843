#include "rx/CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace rx {

CompositeDisposable::~CompositeDisposable() { DisposeAll(); }

CompositeDisposable::CompositeDisposable(CompositeDisposable&& other) noexcept
    : items_(std::move(other.items_)), pruneAt_(other.pruneAt_), disposed_(other.disposed_) {
    other.items_.clear();
}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
    if (this == &other) return *this;
    DisposeAll();
    items_ = std::move(other.items_);
    other.items_.clear();
    pruneAt_ = other.pruneAt_;
    disposed_ = other.disposed_;
    return *this;
}

void CompositeDisposable::Add(Disposable disposable) {
    AddShared(detail::DisposableAccess::State(disposable));
}

void CompositeDisposable::AddShared(std::shared_ptr<detail::DisposeState> state) {
    if (!state) return;
    if (disposed_) {
        state->Dispose();
        return;
    }
    // Subscriptions that ended on their own are dropped now and then, so a long-lived
    // composite fed one short stream after another stays small.
    if (items_.size() >= pruneAt_) {
        std::erase_if(items_, [](const auto& s) { return s->disposed(); });
        pruneAt_ = std::max<std::size_t>(16, items_.size() * 2);
    }
    items_.push_back(std::move(state));
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    DisposeAll();
}

void CompositeDisposable::Clear() { DisposeAll(); }

std::size_t CompositeDisposable::Count() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& s) { return !s->disposed(); }));
}

void CompositeDisposable::DisposeAll() {
    // Taken out first: a disposal may add to this composite again.
    std::vector<std::shared_ptr<detail::DisposeState>> items;
    items.swap(items_);
    for (const auto& s : items) s->Dispose();
}

}  // namespace rx
