#include "engine/base/JsonText.h"

#include <string>
#include <utility>
#include <vector>

namespace ec {
namespace {

using json = nlohmann::json;

// Builds the tree from nlohmann's event parser and refuses a container one level past the bound
// as it opens. Built by hand because nlohmann's callback parser rescans the enclosing array each
// time a value closes, which makes a scene's long object lists quadratic to read.
class BoundedTreeBuilder {
public:
    BoundedTreeBuilder(json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        member_ = &(*open_.back())[name];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception& error) {
        // parse_error for bad syntax, out_of_range for a number too large for a double.
        std::string detail = error.what();
        const auto bracket = detail.find("] ");
        if (bracket != std::string::npos) detail = detail.substr(bracket + 2);
        throw JsonTextError("not JSON: " + detail);
    }

private:
    template <typename Value>
    json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<Value>(value));
            return &root_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            container.emplace_back(std::forward<Value>(value));
            return &container.back();
        }
        *member_ = json(std::forward<Value>(value));
        return member_;
    }

    template <typename Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }

    bool Open(json::value_t kind) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            throw JsonTextError("nested deeper than " + std::to_string(maxDepth_) + " levels");
        }
        open_.push_back(Place(kind));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    const int maxDepth_;
    std::vector<json*> open_;  // containers being filled, outermost first
    json* member_ = nullptr;   // the object member the next value goes to
};

}  // namespace

nlohmann::json JsonText::Parse(std::string_view text, JsonLimits limits) {
    if (text.size() > limits.maxBytes) {
        throw JsonTextError("larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    json root;
    BoundedTreeBuilder builder(root, limits.maxDepth);
    json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

}  // namespace ec
