#include "app/window/ContentWatcher.h"

namespace app {
namespace fs = std::filesystem;

ContentWatcher::ContentWatcher(fs::path root) : root_(std::move(root)), seen_(Look()) {}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Look() const {
    std::map<std::string, Stamp> files;
    std::error_code ec;
    auto add = [&](const fs::path& path, const std::string& name) {
        Stamp s;
        s.time = fs::last_write_time(path, ec);
        if (ec) return;  // gone between the listing and the look: the next look says so
        s.size = fs::file_size(path, ec);
        if (!ec) files.emplace(name, s);
    };
    add(root_ / "build.json", "build.json");
    for (const char* folder : {"scenes", "templates", "assets"}) {
        for (fs::directory_iterator it(root_ / folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            // Editors' temporary and backup files are not content.
            if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
            add(p, std::string(folder) + "/" + p.filename().string());
        }
        ec.clear();
    }
    return files;
}

std::vector<std::string> ContentWatcher::Changed() {
    std::map<std::string, Stamp> now = Look();
    std::vector<std::string> changed;
    // Both maps are in name order: one merge finds the new, the changed and the gone.
    auto a = seen_.begin(), b = now.begin();
    while (a != seen_.end() || b != now.end()) {
        if (b == now.end() || (a != seen_.end() && a->first < b->first)) {
            changed.push_back((a++)->first);
        } else if (a == seen_.end() || b->first < a->first) {
            changed.push_back((b++)->first);
        } else {
            if (!(a->second == b->second)) changed.push_back(a->first);
            ++a;
            ++b;
        }
    }
    seen_ = std::move(now);
    return changed;
}

}  // namespace app
