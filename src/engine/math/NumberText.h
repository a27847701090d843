#pragma once
// NumberText: floating-point numbers to text and back, always with a dot and never the
// process locale's decimal mark, on every toolchain the game is built with (the browser
// toolchain's C++ library has no floating-point std::to_chars / std::from_chars). The
// texts are those of std::to_chars, the values those of std::from_chars.
#include <string>
#include <string_view>

namespace engine {

class NumberText {
public:
    NumberText() = delete;

    // The exact binary value rounded to `decimals` places (ties to even), as printf's
    // "%.*f" in the "C" locale: Fixed(2.5, 0) is "2", Fixed(1e20f, 0) prints every digit
    // of the float. A negative count means 0. "inf", "-inf", "nan", "-nan" as they are.
    static std::string Fixed(double value, int decimals);

    // The fewest significant digits that read back as the same value, written in fixed
    // or scientific form, whichever is shorter (fixed on a tie): "0.1", "1e+20", "1e-05",
    // "123456792" (a whole number in fixed form shows its exact value), "-0", "-nan".
    static std::string Shortest(float value);
    static std::string Shortest(double value);

    enum class Parsed { Ok, Invalid, OutOfRange };
    // The whole text as a number, correctly rounded: an optional '-', then digits with an
    // optional '.' (at least one digit) and an optional exponent ("e", optional sign,
    // digits), or inf / infinity / nan / nan(chars) in any case. No spaces, '+' or hex.
    // OutOfRange: too large for the type, or not zero but too small for it. `out` is only
    // written on Ok.
    [[nodiscard]] static Parsed Parse(std::string_view text, double& out);
    [[nodiscard]] static Parsed Parse(std::string_view text, float& out);
};

}  // namespace engine
