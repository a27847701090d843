#pragma once
// BitCast: the bits of a value read as another type of the same size, as std::bit_cast
// does (not constexpr); the browser toolchain's C++ library has no std::bit_cast.
#include <cstring>
#include <type_traits>

namespace engine {

template <class To, class From>
To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast copies bytes: both types must be trivially copyable");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine
