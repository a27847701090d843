#pragma once
// NetworkOperation<T>: an operation that runs once and reports through a stream of T.
// Subclasses start the work in Process() and report with the Raise... calls, on the
// main thread. After a failure the stream has ended: later values and a completion are
// ignored, and a late subscriber gets the error at once. Dispose() ends it for good:
// subscribers are dropped without a callback.
// A failure is for the subscribers alone: one that gave no error callback simply hears
// nothing of it, and nothing is logged (requests may carry secrets). A stream composed
// from AsObservable() is an ordinary stream: its subscriber takes the error itself.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "rx/Disposable.h"
#include "rx/Observable.h"
#include "rx/Observer.h"
#include "rx/Subject.h"

namespace CorvelFramework::Network {

template <class T>
class NetworkOperation {
public:
    NetworkOperation() = default;
    virtual ~NetworkOperation() = default;
    // Subclasses hand out callbacks bound to the operation: it stays where it was made.
    NetworkOperation(const NetworkOperation&) = delete;
    NetworkOperation& operator=(const NetworkOperation&) = delete;

    virtual void Process() = 0;

    // Takes an rx::Observer<T>, or onNext [, onCompleted] or onNext, onError,
    // onCompleted callbacks as rx::Observable::Subscribe does. An empty handle once
    // disposed.
    rx::Disposable Subscribe(rx::Observer<T> observer) {
        if (!observer.onError) observer.onError = [](const rx::Error&) {};
        return requestSubject->Subscribe(std::move(observer));
    }
    template <class N>
        requires(!std::is_same_v<std::decay_t<N>, rx::Observer<T>>)
    rx::Disposable Subscribe(N&& onNext) {
        return Subscribe(rx::Observer<T>{rx::detail::NextCallback<T>(std::forward<N>(onNext)), {}, {}});
    }
    template <class N, class C>
    rx::Disposable Subscribe(N&& onNext, C&& onCompleted) {
        return Subscribe(rx::Observer<T>{rx::detail::NextCallback<T>(std::forward<N>(onNext)), {},
                                         std::function<void()>(std::forward<C>(onCompleted))});
    }
    template <class N, class E, class C>
    rx::Disposable Subscribe(N&& onNext, E&& onError, C&& onCompleted) {
        return Subscribe(rx::Observer<T>{rx::detail::NextCallback<T>(std::forward<N>(onNext)),
                                         std::function<void(const rx::Error&)>(std::forward<E>(onError)),
                                         std::function<void()>(std::forward<C>(onCompleted))});
    }
    // The stream itself, for composing (First(), TakeUntilDisable(...)).
    rx::Observable<T> AsObservable() const { return requestSubject->AsObservable(); }

    virtual void Dispose() { requestSubject->Dispose(); }

protected:
    // Each Raise holds the subject for its whole call: a subscriber may destroy the
    // operation from inside its callback.
    void RaiseOnSuccess(const T& data) {
        std::shared_ptr<rx::Subject<T>> subject = requestSubject;
        subject->OnNext(data);
        subject->OnCompleted();
    }
    // The completion after the error is ignored by the ended stream.
    void RaiseOnFail(const rx::Error& error) {
        std::shared_ptr<rx::Subject<T>> subject = requestSubject;
        subject->OnError(error);
        subject->OnCompleted();
    }
    void RaiseOnNext(const T& data) {
        std::shared_ptr<rx::Subject<T>> subject = requestSubject;
        subject->OnNext(data);
    }

    bool Ended() const { return requestSubject->IsDisposed() || requestSubject->IsCompleted(); }

    const std::shared_ptr<rx::Subject<T>> requestSubject = std::make_shared<rx::Subject<T>>();
};

}  // namespace CorvelFramework::Network
