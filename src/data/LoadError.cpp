#include "data/LoadError.h"

namespace data {
namespace {

// Moves a cut back to the start of a UTF-8 sequence, so an excerpt stays valid text.
std::size_t CharStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // The end is kept too: it tells apart long paths and names that share their start.
    const std::size_t head = CharStart(text, limit * 2 / 3);
    const std::size_t tail = CharStart(text, text.size() - limit / 3);
    return std::string(text.substr(0, head)) + "..." + std::string(text.substr(tail));
}

std::string Quoted(std::string_view text) { return "'" + Excerpt(text) + "'"; }

std::string LoadError::ToString() const {
    // Every part may come from the file itself (names, keys), so each is excerpted.
    std::string out = file.empty() ? std::string("<input>") : Excerpt(file, 240);
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    out += ": ";
    std::string where;
    if (!objectPath.empty()) where += "object " + Quoted(objectPath);
    // Without an object the type is an asset's (asset files have no objects).
    if (!component.empty())
        where +=
            (where.empty() ? "" : ", ") + std::string(objectPath.empty() ? "type " : "component ") + Excerpt(component);
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + Quoted(field);
    if (!where.empty()) out += where + ": ";
    out += Excerpt(message, 1000);  // a net under the quotes each message excerpts itself
    return out;
}

}  // namespace data
