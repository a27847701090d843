#pragma once
// ReactiveProperty<T>: a value that tells its subscribers when it changes. A new
// subscriber gets the current value at once, then every change (compared with ==).
// Destroying the property disposes it: subscribers are dropped, new ones refused.
#include <functional>
#include <memory>
#include <utility>

#include "rx/Observable.h"
#include "rx/Storage.h"
#include "rx/Subject.h"

namespace rx {

template <class T>
class ReactiveProperty : public Observable<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : ReactiveProperty(detail::MakeShared<Core>(std::move(initial))) {}
    ~ReactiveProperty() { Dispose(); }
    ReactiveProperty(ReactiveProperty&&) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&& other) noexcept {
        if (this != &other) {
            Dispose();
            Observable<T>::operator=(std::move(other));
            core_ = std::move(other.core_);
        }
        return *this;
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return core_->value; }
    // Notifies only when the value differs.
    void SetValue(T value) {
        if (value == core_->value) return;
        SetValueAndForceNotify(std::move(value));
    }
    void SetValueAndForceNotify(T value) {
        core_->value = std::move(value);
        core_->changed.OnNext(core_->value);
    }

    void Dispose() {
        if (core_) core_->changed.Dispose();
    }
    bool IsDisposed() const { return !core_ || core_->changed.IsDisposed(); }
    bool HasObservers() const { return core_ && core_->changed.HasObservers(); }

private:
    struct Core {
        explicit Core(T v) : value(std::move(v)) {}
        T value;
        Subject<T> changed;
    };

    explicit ReactiveProperty(std::shared_ptr<Core> core)
        : Observable<T>([core](Observer<T> observer) -> Disposable {
              // Subscribed before the first value goes out, so a change made by the
              // subscriber's own callback reaches it too.
              Callback<void(const T&)> first = observer.onNext;
              Disposable d = core->changed.Subscribe(std::move(observer));
              if (d && !d.IsDisposed()) first(core->value);
              return d;
          }),
          core_(std::move(core)) {}

    std::shared_ptr<Core> core_;
};

}  // namespace rx
