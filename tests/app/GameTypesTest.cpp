// Every component class of the game is known to the registry under its own class name,
// so that content files can name it and messages print it. The classes are read from
// the game's sources as they are, so a new component cannot be forgotten.
#include "app/GameTypes.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/ComponentRegistry.h"
#include "engine/loop/Engine.h"

namespace game_types_test {

namespace fs = std::filesystem;

struct Declared {
    std::vector<std::string> bases;  // unqualified, without template arguments
    bool isTemplate = false;
    std::string file;
};

std::string WithoutComments(const std::string& text) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

// "public SceneSingleton<PoolManager>" -> "SceneSingleton"; "engine::Component" -> "Component".
std::string BaseName(std::string base) {
    static const std::regex access(R"(^\s*((public|protected|private|virtual)\s+)*)");
    base = std::regex_replace(base, access, "");
    if (const std::size_t angle = base.find('<'); angle != std::string::npos) base.resize(angle);
    while (!base.empty() && std::isspace(static_cast<unsigned char>(base.back()))) base.pop_back();
    if (const std::size_t colons = base.rfind("::"); colons != std::string::npos) base.erase(0, colons + 2);
    return base;
}

// The base list split at its top-level commas (template arguments hold commas too).
std::vector<std::string> Bases(const std::string& list) {
    std::vector<std::string> bases;
    int depth = 0;
    std::string current;
    for (char c : list) {
        depth += c == '<' ? 1 : c == '>' ? -1 : 0;
        if (c == ',' && depth == 0) {
            bases.push_back(BaseName(current));
            current.clear();
        } else {
            current += c;
        }
    }
    bases.push_back(BaseName(current));
    return bases;
}

// Every class or struct with bases declared in the game's sources, by name.
std::map<std::string, Declared> GameClasses(const fs::path& root) {
    static const std::regex declaration(R"(\b(class|struct)\s+(\w+)\s*(final\s*)?:\s*([^{;]*)\{)");
    std::map<std::string, Declared> classes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        std::ifstream in(path);
        std::stringstream read;
        read << in.rdbuf();
        const std::string text = WithoutComments(read.str());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            // A template's head ends in '>' right before the class keyword.
            std::size_t before = static_cast<std::size_t>(m.position(0));
            while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
            Declared& d = classes[m[2].str()];
            d.bases = Bases(m[4].str());
            d.isTemplate = before > 0 && text[before - 1] == '>';
            d.file = fs::relative(path, root.parent_path().parent_path()).generic_string();
        }
    }
    return classes;
}

bool IsComponent(const std::map<std::string, Declared>& classes, const std::string& name, std::set<std::string>& seen) {
    if (name == "Component") return true;
    const auto found = classes.find(name);
    if (found == classes.end() || !seen.insert(name).second) return false;
    for (const std::string& base : found->second.bases)
        if (IsComponent(classes, base, seen)) return true;
    return false;
}

// "GameAssets::Scripts::Gate" -> "Gate".
std::string ClassNameOf(const engine::Component& component) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(component).name();
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

TEST(GameTypesTest, EveryComponentClassOfTheGameIsRegisteredUnderItsOwnName) {
    const std::map<std::string, Declared> classes = GameClasses(fs::path(CHAMBER_SOURCE_DIR) / "src" / "game");
    ASSERT_TRUE(classes.count("GunManager")) << "the game's sources were not read";

    engine::Engine engine;  // components are made as a scene would make them
    data::ComponentRegistry registry;
    app::RegisterGameTypes(registry);
    std::vector<std::string> wrong;
    for (const auto& [name, declared] : classes) {
        std::set<std::string> seen;
        if (declared.isTemplate || !IsComponent(classes, name, seen)) continue;
        if (!registry.ComponentTest(name)) {
            wrong.push_back(name + " (" + declared.file + "): not registered");
        } else if (std::unique_ptr<engine::Component> made = registry.CreateComponent(name)) {
            // Abstract classes are registered by name only; the others must make themselves.
            if (ClassNameOf(*made) != name) wrong.push_back(name + " (" + declared.file + "): makes a " + ClassNameOf(*made));
        }
    }
    std::string list;
    for (const std::string& w : wrong) list += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << list;
}

}  // namespace game_types_test
