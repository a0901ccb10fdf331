/*
 * Checks when the watchers of an object are told of a change. A transform change reaches them from
 * the object or from a parent at any height above it, while a layer change counts only on the
 * object itself. CountingWatcher adds up the calls, and the tests compare its count right after a
 * change, with no frame stepped, because the call comes during the change. The watchers are local
 * variables, so each is taken off its object before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/objects/GameObject.h"
#include "tests/engine/scene/WorldFixture.h"

namespace ec::test {
namespace {

using ObjectWatcherTest = WorldFixture;

class CountingWatcher final : public ObjectWatcher {
public:
    int told = 0;
    void OnWatchedObjectChanged() override { ++told; }
};

// Every change of the transform, the object's or a parent's, reaches the watcher at once.
TEST_F(ObjectWatcherTest, TransformChangesUpTheChainTellTheWatcher) {
    // `change` gets the whole chain, but the watcher sits on the lowest object only, so each case
    // shows whether a change made at that level gets down to it.
    struct Case {
        const char* what;
        std::function<void(GameObject& grandparent, GameObject& parent, GameObject& object)> change;
    };
    const Case cases[] = {
        {"local position",
         [](GameObject&, GameObject&, GameObject& o) {
             o.transform().SetLocalPosition({1, 0, 0});
         }},
        {"local rotation",
         [](GameObject&, GameObject&, GameObject& o) { o.transform().SetLocalRotation(30); }},
        {"local scale",
         [](GameObject&, GameObject&, GameObject& o) {
             o.transform().SetLocalScale({-1, 1, 1});
         }},
        {"world position",
         [](GameObject&, GameObject&, GameObject& o) {
             o.transform().SetPosition({1, 2, 0});
         }},
        {"world rotation", [](GameObject&, GameObject&, GameObject& o) { o.transform().SetRotation(45); }},
        {"parent moved",
         [](GameObject&, GameObject& p, GameObject&) {
             p.transform().SetLocalPosition({3, 0, 0});
         }},
        {"grandparent scaled",
         [](GameObject& g, GameObject&, GameObject&) {
             g.transform().SetLocalScale({2, 2, 1});
         }},
        {"grandparent turned in world terms",
         [](GameObject& g, GameObject&, GameObject&) { g.transform().SetRotation(90); }},
        {"parent re-parented", [](GameObject&, GameObject& p, GameObject&) { p.SetParent(nullptr); }},
        {"object re-parented, local values kept",
         [](GameObject& g, GameObject&, GameObject& o) { o.SetParent(&g, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own chain, so that a move or re-parenting in one does not carry
        // over into the next.
        GameObject& grandparent = world.CreateObject("Grandparent");
        GameObject& parent = world.CreateObject("Parent");
        parent.SetParent(&grandparent);
        GameObject& object = world.CreateObject("Object");
        object.SetParent(&parent);
        CountingWatcher watcher;
        object.AddWatcher(watcher);
        c.change(grandparent, parent, object);
        // One change may tell the watcher more than once; the test asks only that it is told at
        // all.
        EXPECT_GE(watcher.told, 1);
        object.RemoveWatcher(watcher);
        // The parent is destroyed by its own call because the re-parenting case has taken it out
        // from under the grandparent. It goes first, while it may still be a child there.
        Object::DestroyNow(&parent);
        Object::DestroyNow(&grandparent);
    }
}

TEST_F(ObjectWatcherTest, LayerChangesTellTheObjectsOwnWatchersOnly) {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child");
    child.SetParent(&parent);
    CountingWatcher onParent;
    CountingWatcher onChild;
    parent.AddWatcher(onParent);
    child.AddWatcher(onChild);

    parent.SetLayer(3);
    EXPECT_EQ(onParent.told, 1);
    EXPECT_EQ(onChild.told, 0);  // a parent's layer is not the child's
    child.SetLayer(3);
    // The child goes to the same layer its parent already has. This still counts as a change,
    // since it is the child's own value that moves.
    EXPECT_EQ(onChild.told, 1);
    child.SetLayer(3);
    EXPECT_EQ(onChild.told, 1);  // unchanged
    child.RemoveWatcher(onChild);
    parent.RemoveWatcher(onParent);
}

// The parents keep count of the watchers below them, so that a change skips subtrees with none: a
// re-parented object takes its count from the old chain to the new one.
TEST_F(ObjectWatcherTest, AnObjectMovedToAnotherParentIsToldOfTheNewParentsChangesOnly) {
    GameObject& oldParent = world.CreateObject("Old");
    GameObject& newRoot = world.CreateObject("NewRoot");
    GameObject& newParent = world.CreateObject("New");
    newParent.SetParent(&newRoot);
    GameObject& object = world.CreateObject("Object");
    object.SetParent(&oldParent);
    // The watcher sits one level below the object that is moved, so the move has to carry the
    // count of a whole subtree and not just of the object's own watchers.
    GameObject& below = world.CreateObject("Below");
    below.SetParent(&object);
    CountingWatcher watcher;
    below.AddWatcher(watcher);

    object.SetParent(&newParent);
    // Re-parenting is itself a change that tells the watcher, so the count starts again from zero
    // before the chains are tried.
    watcher.told = 0;
    oldParent.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(watcher.told, 0);
    // The change starts three levels above the watcher: NewRoot, New, Object, Below.
    newRoot.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(watcher.told, 1);

    // Back to the top level: the new chain no longer counts it either.
    object.SetParent(nullptr);
    watcher.told = 0;
    newRoot.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(watcher.told, 0);
    // Object is still the parent of Below, so only the link above it is gone.
    object.transform().SetLocalRotation(10);
    EXPECT_EQ(watcher.told, 1);
    below.RemoveWatcher(watcher);
}

TEST_F(ObjectWatcherTest, EachWatcherIsToldUntilItIsRemoved) {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& object = world.CreateObject("Object");
    object.SetParent(&parent);
    CountingWatcher first;
    CountingWatcher second;
    CountingWatcher third;
    object.AddWatcher(first);
    object.AddWatcher(second);
    object.AddWatcher(third);

    object.RemoveWatcher(second);  // from the middle of the list
    parent.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 0);
    EXPECT_EQ(third.told, 1);

    object.RemoveWatcher(first);
    object.RemoveWatcher(third);
    // The position differs from the one set before, so this is a real change; the counts stay at 1
    // because the watchers were removed, not because nothing moved.
    parent.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(third.told, 1);
    object.RemoveWatcher(third);  // not watching: nothing happens
}

}  // namespace
}  // namespace ec::test
