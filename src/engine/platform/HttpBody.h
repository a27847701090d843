#pragma once
// HttpBody: the bytes of a request body, shared and never changed once made. Copying a
// body (into a request, a second send of the same data, a transport's worker) copies no
// bytes, so a large body costs the main thread nothing to send. Made from a string taken
// by move: its buffer is the one that reaches the wire.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace engine::net {

class HttpBody {
public:
    HttpBody() = default;
    // Implicit: a body is its text (`request.body = std::move(json)`).
    HttpBody(std::string text)
        : bytes_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    HttpBody(const char* text) : HttpBody(std::string(text)) {}

    const std::string& text() const { return bytes_ ? *bytes_ : Empty(); }
    const char* data() const { return text().data(); }
    std::size_t size() const { return text().size(); }
    bool empty() const { return size() == 0; }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<const std::string> bytes_;
};

}  // namespace engine::net
