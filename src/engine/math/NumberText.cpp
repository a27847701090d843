#include "engine/math/NumberText.h"

#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// printf and strtod read the thread's locale for the decimal mark. For the duration of
// one conversion the thread switches to the "C" locale, whatever the process or another
// thread set; uselocale touches only this thread.
class CLocaleScope {
public:
    CLocaleScope() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // "C" always exists; should newlocale fail anyway, the thread's locale stays.
        if (c) previous_ = uselocale(c);
    }
    ~CLocaleScope() {
        if (previous_) uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(0);
};

// snprintf into a std::string of the length it needs.
template <class... Args>
std::string Print(const char* format, Args... args) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, format, args...);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

template <class T>
T ReadBack(const char* text, char** end = nullptr) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

// Does mantissa * 10^exponent read back as `value` (positive)?
template <class T>
bool ReadsBack(std::uint64_t mantissa, int exponent, T value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), exponent);
    return ReadBack<T>(text) == value;
}

std::uint64_t PowerOfTen(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The decimal of n significant digits nearest to a finite, positive `value` that reads
// back as it, as mantissa * 10^(exponent - n + 1); false when none does. The correctly
// rounded one ("%.*e") first; where that lies just outside the interval that reads back
// (the interval is narrower below a power of two), its neighbour on the other side of the
// value may lie inside.
template <class T>
bool NearestDigits(T value, int n, std::uint64_t& mantissa, int& exponent) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", n - 1, static_cast<double>(value));
    std::uint64_t m = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    int e = std::atoi(p + 1);
    if (!ReadsBack(m, e - n + 1, value)) {
        const bool below = ReadBack<T>(text) < value;
        m = below ? m + 1 : m - 1;
        if (m == PowerOfTen(n)) {
            m = PowerOfTen(n - 1);
            ++e;
        } else if (m < PowerOfTen(n - 1)) {
            m = PowerOfTen(n) - 1;
            --e;
        }
        if (!ReadsBack(m, e - n + 1, value)) return false;
    }
    mantissa = m;
    exponent = e;
    return true;
}

// The shortest digits of a finite, positive `value` (no trailing zero), as the shortest
// round trip gives them: the fewest digits, then the nearest. A length that reads back
// means every longer one does too, so one probe at digits10 skips the short lengths for
// the many values that need more.
template <class T>
void ShortestDigits(T value, std::uint64_t& digits, int& digitCount, int& exponent) {
    constexpr int kProbe = std::numeric_limits<T>::digits10;
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    int n = NearestDigits(value, kProbe, digits, exponent) ? 1 : kProbe + 1;
    while (n < kMaxDigits && !NearestDigits(value, n, digits, exponent)) ++n;
    if (n == kMaxDigits) NearestDigits(value, n, digits, exponent);
    while (n > 1 && digits % 10 == 0) {
        digits /= 10;
        --n;
    }
    digitCount = n;
}

template <class T>
std::string ShortestText(T value) {
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    const bool negative = std::signbit(value);
    if (value == 0) return negative ? "-0" : "0";
    const CLocaleScope c;
    std::uint64_t m = 0;
    int n = 0, e = 0;
    ShortestDigits(std::fabs(value), m, n, e);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(m));

    // Scientific: d[.ddd]e±XX, at least two exponent digits.
    const int exponentDigits = std::abs(e) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    // Fixed: the integer part, a dot and the fraction where there is one.
    const int fixedLength = e >= 0 ? (n > e + 1 ? n + 1 : e + 1) : n + 1 - e;

    std::string out = negative ? "-" : "";
    if (scientificLength < fixedLength) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(n - 1));
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return out + tail;
    }
    // A whole number in fixed form prints its exact value, as printf would.
    if (e >= n - 1) return Print("%.0f", static_cast<double>(value));
    if (e >= 0) {
        out.append(digits, static_cast<std::size_t>(e + 1));
        out += '.';
        return out.append(digits + e + 1);
    }
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    return out.append(digits);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool SameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// inf, infinity, nan, nan(letters, digits and _), in any case.
bool IsNonFinite(std::string_view s) {
    if (SameLetters(s, "inf") || SameLetters(s, "infinity") || SameLetters(s, "nan")) return true;
    if (s.size() < 5 || !SameLetters(s.substr(0, 4), "nan(") || s.back() != ')') return false;
    for (char c : s.substr(4, s.size() - 5))
        if (!IsDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '_') return false;
    return true;
}

// Digits[.digits][e[±]digits] with at least one mantissa digit; sets nonZero when a
// mantissa digit other than 0 appears.
bool IsDecimal(std::string_view s, bool& nonZero) {
    std::size_t i = 0, mantissaDigits = 0;
    nonZero = false;
    auto digitRun = [&](std::size_t& count) {
        for (; i < s.size() && IsDigit(s[i]); ++i, ++count) nonZero = nonZero || s[i] != '0';
    };
    digitRun(mantissaDigits);
    if (i < s.size() && s[i] == '.') {
        ++i;
        digitRun(mantissaDigits);
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        const bool mantissaNonZero = nonZero;
        digitRun(exponentDigits);
        nonZero = mantissaNonZero;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

template <class T>
NumberText::Parsed ParseText(std::string_view text, T& out) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view body = negative ? text.substr(1) : text;
    if (IsNonFinite(body)) {
        // Made here, not read: C libraries differ on the sign of "-nan"; a payload is
        // dropped, as std::from_chars does.
        const T magnitude =
            body[0] == 'n' || body[0] == 'N' ? std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::infinity();
        out = negative ? -magnitude : magnitude;
        return NumberText::Parsed::Ok;
    }
    bool nonZero = false;
    if (!IsDecimal(body, nonZero)) return NumberText::Parsed::Invalid;
    const std::string terminated(text);
    T value;
    {
        const CLocaleScope c;
        char* end = nullptr;
        value = ReadBack<T>(terminated.c_str(), &end);
        if (end != terminated.c_str() + terminated.size()) return NumberText::Parsed::Invalid;
    }
    if (std::isinf(value) || (value == 0 && nonZero)) return NumberText::Parsed::OutOfRange;
    out = value;
    return NumberText::Parsed::Ok;
}

}  // namespace

std::string NumberText::Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    const CLocaleScope c;
    return Print("%.*f", decimals < 0 ? 0 : decimals, value);
}

std::string NumberText::Shortest(float value) { return ShortestText(value); }
std::string NumberText::Shortest(double value) { return ShortestText(value); }

NumberText::Parsed NumberText::Parse(std::string_view text, double& out) { return ParseText(text, out); }
NumberText::Parsed NumberText::Parse(std::string_view text, float& out) { return ParseText(text, out); }

}  // namespace engine
