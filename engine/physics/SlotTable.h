#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ec {

// Internal to the physics module. A table of values addressed by (index, generation); erasing a slot
// moves its generation on, so handles to the erased value stop matching. Freed slots are reused last
// freed first, which keeps handle values deterministic.
template <typename T>
class SlotTable {
public:
    // Returns the index of the new value; its handle generation is Generation(index).
    std::uint32_t Insert(T value) {
        std::uint32_t index;
        if (free_.empty()) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        slot.used = true;
        return index;
    }

    void Erase(std::uint32_t index) {
        Slot& slot = slots_[index];
        slot.value = T{};
        slot.used = false;
        // Generation 0 marks null handles, so a wrapped counter skips it.
        if (++slot.generation == 0) {
            slot.generation = 1;
        }
        free_.push_back(index);
    }

    T* Find(std::uint32_t index, std::uint32_t generation) {
        if (index >= slots_.size() || !slots_[index].used || slots_[index].generation != generation) {
            return nullptr;
        }
        return &slots_[index].value;
    }

    const T* Find(std::uint32_t index, std::uint32_t generation) const {
        return const_cast<SlotTable*>(this)->Find(index, generation);
    }

    // For indices known to be in use (those stored in Box2D user data).
    T& At(std::uint32_t index) { return slots_[index].value; }
    const T& At(std::uint32_t index) const { return slots_[index].value; }
    std::uint32_t Generation(std::uint32_t index) const { return slots_[index].generation; }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool used = false;
    };

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace ec
