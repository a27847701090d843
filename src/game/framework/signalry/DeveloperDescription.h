#pragma once
// DeveloperDescription: a designer's note on an asset or component. It has no effect;
// it converts from and to a string and compares by its text.
#include <string>
#include <string_view>


namespace Signalry {

class DeveloperDescription {
public:
    DeveloperDescription() = default;
    DeveloperDescription(std::string text) : _value(std::move(text)) {}
    DeveloperDescription(const char* text) : _value(text) {}

    operator const std::string&() const { return _value; }
    const std::string& text() const { return _value; }
    // The text itself, which is how data files write a description: a plain string.
    std::string& value() { return _value; }

    friend bool operator==(const DeveloperDescription&, const DeveloperDescription&) = default;

private:
    std::string _value;
};

}  // namespace Signalry
