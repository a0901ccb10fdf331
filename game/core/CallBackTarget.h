#pragma once

#include <memory>
#include <utility>

namespace game {

// Who a callback is: a free function, an (object, member function) pair or an owner's address.
// Two targets are equal when they were made from equal values of the same type; this is what lets
// a listener take its callback off the event bus again with a CallBack made the same way.
class CallBackTarget {
public:
    // `value` must be comparable with ==.
    template <typename Value>
    static CallBackTarget Of(Value value) {
        return CallBackTarget(std::make_shared<const ValueKey<Value>>(std::move(value)));
    }

    bool operator==(const CallBackTarget& other) const { return key_->Equals(*other.key_); }

private:
    struct Key {
        virtual ~Key() = default;
        virtual bool Equals(const Key& other) const = 0;
    };

    template <typename Value>
    struct ValueKey final : Key {
        explicit ValueKey(Value v) : value(std::move(v)) {}
        bool Equals(const Key& other) const override {
            const auto* same = dynamic_cast<const ValueKey*>(&other);
            return same != nullptr && same->value == value;
        }
        Value value;
    };

    explicit CallBackTarget(std::shared_ptr<const Key> key) : key_(std::move(key)) {}

    std::shared_ptr<const Key> key_;
};

}  // namespace game
