/*
 * Looks up the loaded assets of five types and reports a required type that has none and every
 * asset beyond the first of a type. CheckOne does this for one type and adds to the list that
 * Check returns.
 */
#include "app/validate/SingletonAssets.h"

#include <string>
#include <typeinfo>

#include "data/Resources.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency.h"
#include "game/publisher/SundraIDConfig.h"
#include "game/tools/Screenshot.h"

namespace app {
namespace {

template <class T>
void CheckOne(data::Resources& resources, bool required, std::vector<data::LoadError>& out) {
    const std::vector<T*> found = resources.LoadAllAssets<T>();
    const std::string type = resources.registry().NameOf(typeid(T));
    // No file can be blamed for an asset that does not exist, so the problem points at the assets
    // folder, with line and column 0. An optional type may be absent.
    if (found.empty() && required)
        out.push_back(data::LoadError{resources.contentRoot() + "/assets", "", "", "", 0, 0,
                                      "no " + type + " asset; the game needs one"});
    // Starts at 1 to pass over the asset in use: three assets give two problems, both naming the
    // first, and none or one gives no problem.
    for (std::size_t i = 1; i < found.size(); ++i)
        out.push_back(data::LoadError{resources.AssetPath(found[i]->name()), "", type, "", 0, 0,
                                      "a second " + type + " asset: the game reads only " +
                                          data::Quoted(found.front()->name()) + ", the first by file name"});
}

}  // namespace

std::vector<data::LoadError> SingletonAssets::Check(data::Resources& resources) {
    std::vector<data::LoadError> out;
    CheckOne<GameAssets::Scripts::GameConfig>(resources, true, out);
    CheckOne<GameManager>(resources, true, out);
    CheckOne<GameAssets::Scripts::Currency>(resources, true, out);
    CheckOne<SundraIDConfig>(resources, false, out);
    CheckOne<Screenshot>(resources, false, out);
    return out;
}

}  // namespace app
