/*
 * Holds the one journal that all test components write to, and registers those components under
 * the names by which scene files and operations refer to them.
 */
#include "tests/engine/scene/TestComponents.h"

#include "engine/scene/types/TypeBuilder.h"

namespace ec::test {

std::vector<std::string>& Journal::Lines() {
    // Created on first use and shared by every caller; the returned reference is what lets Note
    // and Clear change it.
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> Journal::Of(const std::string& object) {
    std::vector<std::string> found;
    // Searching backwards from position 0 can match only at the start of the line. The dot keeps
    // "A" from also finding the lines of "AB".
    for (const std::string& line : Lines())
        if (line.rfind(object + ".", 0) == 0) found.push_back(line);
    return found;
}

void RegisterTestComponents() {
    RegisterComponent<Probe>("Probe").Operation("Ping", &Probe::Ping);
    RegisterComponent<Quiet>("Quiet");
    RegisterComponent<Counter>("Counter");
    // These names show up in load errors, as `speed` does for Broken.scene.
    RegisterComponent<Gadget>("Gadget")
        .Field("flag", &Gadget::flag)
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("label", &Gadget::label)
        .AssetField("sprite", &Gadget::sprite)
        .Field("offset", &Gadget::offset)
        .Field("anchor", &Gadget::anchor)
        .Field("tint", &Gadget::tint)
        .Field("mood", &Gadget::mood)
        .Field("target", &Gadget::target)
        .Field("probe", &Gadget::probe)
        .Field("targets", &Gadget::targets)
        .Field("weights", &Gadget::weights)
        .Operation("Bump", &Gadget::Bump)
        .Operation("Add", &Gadget::Add)
        .Operation("Scale", &Gadget::Scale)
        .Operation("Toggle", &Gadget::Toggle)
        .Operation("Say", &Gadget::Say)
        .Operation("Take", &Gadget::Take)
        .Operation("TakeProbe", &Gadget::TakeProbe)
        .Operation("Fail", &Gadget::Fail);
}

}  // namespace ec::test
