#pragma once
// TrackReferences: the references a track object's components are given in the scene
// (labels, colliders, models, the pieces of a list) are all set: the components use
// them without checking, so one left out breaks that object in the middle of a run.
// Lists may be empty (a gate without planks); an entry of one may not. The fields a
// component fills itself while it plays are left out.
namespace data {
class SceneReview;
}

namespace app {

class TrackReferences {
public:
    TrackReferences() = delete;

    static void Review(data::SceneReview& review);
};

}  // namespace app
