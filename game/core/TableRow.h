#pragma once

#include <cstdint>

namespace game {

// A row of a configuration table, as GetList hands out rows of any table.
class TableRow {
public:
    virtual ~TableRow() = default;
    // The key column.
    virtual std::int32_t id() const = 0;
    // Runs once the row's table has loaded.
    virtual void OnAfterSerialized() = 0;
};

}  // namespace game
