#pragma once
// LoadError: one problem found while loading a data file, with where it is. Loaders never
// throw; they return these. ToString() gives the one-line form editors and logs show:
//   content/scenes/Level1.scene.json:42:17: object 'Track/Gate (2)', component Gate,
//   field 'value': expected a number, got a string
#include <cstddef>
#include <string>
#include <string_view>

namespace data {

// What an error line quotes of a value from a file: the value itself when short, else its
// start and end around "…", so a 100,000-character name costs a line, not a megabyte.
std::string Excerpt(std::string_view text, std::size_t limit = 64);
// The excerpt between single quotes, as messages quote names: 'Gate (2)'.
std::string Quoted(std::string_view text);

struct LoadError {
    std::string file;
    std::string objectPath;  // "Root/Child" by names within the file; empty when not about an object
    std::string component;   // readable component type, or the asset type in an asset file ("type GameConfig")
    std::string field;       // "value", "stats.damage", "items[2]"; empty when not about a field
    int line = 0;            // 1-based; 0 when the problem has no position (missing file)
    int column = 0;          // 1-based, in characters
    std::string message;

    std::string ToString() const;
};

}  // namespace data
