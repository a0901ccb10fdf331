#pragma once

namespace ec {

// Told at once when something that shapes a watched object's world place or its layer changes: the
// position, rotation, scale or parent of its transform or of any of its parents' (a parent's change
// reaches every watcher below it), or its own layer. Systems that keep copies of what objects were
// like use it to revisit only the objects that changed, instead of comparing them all each frame.
// A watcher watches one object (GameObject::AddWatcher) and must be removed before it goes. Called on
// the main thread from inside the change: it may note the change, not change objects.
class ObjectWatcher {
public:
    virtual void OnWatchedObjectChanged() = 0;

protected:
    ObjectWatcher() = default;
    ObjectWatcher(const ObjectWatcher&) = delete;
    ObjectWatcher& operator=(const ObjectWatcher&) = delete;
    ~ObjectWatcher() = default;

private:
    friend class GameObject;

    ObjectWatcher* nextWatcher_ = nullptr;  // the object's watchers form a list
};

}  // namespace ec
