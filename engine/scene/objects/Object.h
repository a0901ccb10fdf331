#pragma once

#include <vector>

#include "engine/scene/objects/ObjectHandle.h"
#include "engine/scene/values/Vector3.h"

namespace ec {

class GameObject;
class Template;
class World;

// Base of scene objects and components: a handle in the ObjectTable (what a Ref holds) and the
// engine-wide operations game code reaches as Object::Destroy, Object::Instantiate, ...
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle handle() const { return handle_; }
    // True once destruction has run (OnDisable/OnDestroy done, Refs read empty). The memory stays
    // valid until the end of the frame.
    bool destroyed() const { return handle_.IsEmpty(); }

    // Destroys at the end of the frame (a GameObject with its children and components, or one
    // component). Null and already destroyed objects are ignored.
    static void Destroy(Object* object);
    // Destroys before returning: notifications run now and Refs read empty from now on.
    static void DestroyNow(Object* object);
    // Keeps the object's root (and so the object) when a scene is loaded in single mode.
    static void DontDestroyOnLoad(Object* object);

    // A copy of the object with its children and components at the original's world position, or
    // at its local position under `parent`. References inside the copied tree lead to the copies.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation,
                                   GameObject* parent = nullptr);
    // A new tree from a loaded template, in the running engine's world.
    static GameObject* Instantiate(const Template& tree, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& tree, Vector3 position, float rotation,
                                   GameObject* parent = nullptr);

    // The first/all components that are (or derive from) T on active objects of the running
    // engine, in object creation order (defined in World.h).
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

protected:
    Object();

private:
    friend class World;
    // Ends the handle; Refs read empty from here on.
    void ReleaseHandle();

    ObjectHandle handle_;
};

}  // namespace ec
