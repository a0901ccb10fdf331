/*
 * Reads the game's tables from content files, parses each into rows and hands the rows out by
 * type. Errors are rethrown with the table's name, and the row's where one is at fault.
 */
#include "game/core/TableLoader.h"

#include <utility>

#include "engine/base/ContentFiles.h"
#include "game/core/Game_Settings.h"
#include "game/core/Level_Data.h"

TableLoader::TableLoader() : TableLoader(ec::ContentFiles::ReadText) {}

TableLoader::TableLoader(ReadText readText) : readText_(std::move(readText)) {}

void TableLoader::LoadAll() {
    Tables loaded;
    LoadInto<Game_Settings>(loaded);
    LoadInto<Level_Data>(loaded);
    // Reached only when both tables have loaded. It frees the old tables, so row pointers obtained
    // earlier are no longer valid.
    tables_ = std::move(loaded);
}

// The pointers lead into the table's own storage; an unknown type gives an empty list.
std::vector<const TableRow*> TableLoader::GetList(std::type_index rowType) const {
    const auto found = tables_.find(rowType);
    return found == tables_.end() ? std::vector<const TableRow*>() : found->second->Rows();
}

nlohmann::json TableLoader::ParseRows(const char* tableName, const std::string& text) {
    nlohmann::json rows;
    try {
        rows = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(std::string("table ") + tableName + " is not JSON: " + error.what());
    }
    if (!rows.is_array())
        throw std::runtime_error(std::string("table ") + tableName + " must be a JSON array of rows");
    return rows;
}

std::string TableLoader::RowError(const char* tableName, std::size_t index, const std::string& what) {
    // Index 0 is reported as row 1.
    return std::string("table ") + tableName + ", row " + std::to_string(index + 1) + ": " + what;
}
