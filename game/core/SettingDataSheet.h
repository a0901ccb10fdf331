#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A table asset: the rows of one sheet, in sheet order.
template <typename Row>
class SettingDataSheet {
public:
    std::vector<Row> elements;

    void AddData(Row row) { elements.push_back(std::move(row)); }

    std::int32_t GetDataCount() const { return static_cast<std::int32_t>(elements.size()); }

    // Throws std::out_of_range for an index outside 0 to count minus 1.
    const Row& GetData(std::int32_t index) const {
        if (index < 0 || index >= GetDataCount()) {
            throw std::out_of_range(std::string(Row::TableName) + " has no row at index " +
                                    std::to_string(index) + " (it has " + std::to_string(elements.size()) +
                                    ")");
        }
        return elements[static_cast<std::size_t>(index)];
    }

    void OnAfterSerialized() {
        for (Row& row : elements) {
            row.OnAfterSerialized();
        }
    }
};

}  // namespace game
