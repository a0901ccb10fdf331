#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/values/Color.h"
#include "engine/scene/values/Vector2.h"
#include "engine/scene/values/Vector3.h"

namespace ec::test {

// What the probes saw, as "<object>.<notification>" lines, in order.
class Journal {
public:
    static std::vector<std::string>& Lines();
    static void Clear() { Lines().clear(); }
    static void Note(const std::string& line) { Lines().push_back(line); }
    // The lines that start with "<object>.".
    static std::vector<std::string> Of(const std::string& object);
};

// Records every notification it receives.
class Probe : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }

private:
    void Note(const char* what) { Journal::Note(name() + "." + what); }
};

// Overrides no step: it must never sit in a step list.
class Quiet : public Component {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Counts its frame steps (used where the journal would be too noisy).
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

enum class Mood { Calm = 0, Cross = 2 };

// A field of every kind and an operation of every argument kind.
class Gadget : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string label;
    std::string sprite;
    Vector2 offset;
    Vector3 anchor;
    Color tint;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> targets;
    std::vector<float> weights;

    std::vector<std::string> calls;
    void Bump() { calls.push_back("Bump"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Toggle(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    void Take(GameObject* object) {
        calls.push_back("Take " + (object ? object->name() : std::string("null")));
    }
    void TakeProbe(Probe* p) { calls.push_back("TakeProbe " + (p ? p->name() : std::string("null"))); }
    void Fail() { throw std::runtime_error("gadget broke"); }
};

// Registers the types above (again: registering twice gives the same table).
void RegisterTestComponents();

}  // namespace ec::test
