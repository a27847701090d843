#pragma once
// Observer<T>: the three callbacks a stream delivers to. After OnError or OnCompleted a
// stream delivers nothing more. Every callback a stage hands upstream is set; only the
// ones a caller passes to Subscribe may be left empty.
#include <string>

#include "rx/Callback.h"

namespace rx {

// Why a stream failed. Game code does not throw: failures travel down the stream.
struct Error {
    std::string message;
};

template <class T>
struct Observer {
    Callback<void(const T&)> onNext;
    Callback<void(const Error&)> onError;
    Callback<void()> onCompleted;
};

}  // namespace rx
