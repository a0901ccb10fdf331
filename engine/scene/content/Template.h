#pragma once

#include <memory>
#include <string>

#include "engine/scene/content/ObjectDef.h"

namespace ec {

// A loaded object tree (a template file, docs/content.md), checked and ready to be instantiated
// any number of times (Object::Instantiate). Immutable; shared by every user; never released.
class Template {
public:
    Template(std::string source, ObjectDef root) : source_(std::move(source)), root_(std::move(root)) {}

    // The content key (or name) the template was read from; errors name it.
    const std::string& source() const { return source_; }
    const ObjectDef& root() const { return root_; }

    // The running engine's cached template of that content key (loaded now if needed). Throws
    // ContentError naming the file and the place of the first problem.
    static std::shared_ptr<const Template> Load(const std::string& key);
    // For AssetStore::Load<Template>: the running engine's template of `key` made from its text.
    // Safe on the background pool (the engine joins its workers before it goes away).
    static std::shared_ptr<const Template> Decode(const std::string& key, const std::string& text);

private:
    std::string source_;
    ObjectDef root_;
};

}  // namespace ec
