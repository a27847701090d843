#include "data/LoadError.h"

namespace data {

std::string LoadError::ToString() const {
    std::string out = file.empty() ? std::string("<input>") : file;
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    out += ": ";
    std::string where;
    if (!objectPath.empty()) where += "object '" + objectPath + "'";
    // Without an object the type is an asset's (asset files have no objects).
    if (!component.empty())
        where += (where.empty() ? "" : ", ") + std::string(objectPath.empty() ? "type " : "component ") + component;
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field '") + field + "'";
    if (!where.empty()) out += where + ": ";
    out += message;
    return out;
}

}  // namespace data
