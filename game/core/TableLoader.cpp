/*
 * Loads the configuration tables from JSON text and hands their rows out as generic pointers.
 * LoadAll gets each text through the reader given at construction; ParseRows checks the outer
 * array, and the header's templates then build the rows, their key indexes and, through RowError,
 * the message for a bad row.
 */
#include "game/core/TableLoader.h"

#include <utility>

#include "engine/base/ContentFiles.h"
#include "engine/base/JsonText.h"
#include "game/core/Game_Settings.h"
#include "game/core/Level_Data.h"

namespace game {

TableLoader::TableLoader() : TableLoader(ec::ContentFiles::ReadText) {}

TableLoader::TableLoader(ReadText readText) : readText_(std::move(readText)) {}

void TableLoader::LoadAll() {
    // Both tables are built in a local map that replaces tables_ only at the end, so a throw from
    // either keeps the old rows. After a successful load the old tables are destroyed, and row
    // pointers taken from them are no longer valid.
    Tables loaded;
    LoadInto<Game_Settings>(loaded);
    LoadInto<Level_Data>(loaded);
    tables_ = std::move(loaded);
}

std::vector<const TableRow*> TableLoader::GetList(std::type_index rowType) const {
    const auto found = tables_.find(rowType);
    return found == tables_.end() ? std::vector<const TableRow*>() : found->second->Rows();
}

std::string TableLoader::TableKey(const char* tableName) {
    return std::string(kTableFolder) + tableName + ".json";
}

nlohmann::json TableLoader::ParseRows(const char* tableName, const std::string& text) {
    const std::string table = std::string("table ") + tableName + " (" + TableKey(tableName) + ")";
    nlohmann::json rows;
    try {
        rows = ec::JsonText::Parse(text);
    } catch (const ec::JsonTextError& error) {
        throw std::runtime_error(table + " is " + error.what());
    }
    if (!rows.is_array()) throw std::runtime_error(table + " must be a JSON array of rows");
    return rows;
}

std::string TableLoader::RowError(const char* tableName, std::size_t index, const std::string& what) {
    return std::string("table ") + tableName + " (" + TableKey(tableName) + "), row " +
           std::to_string(index + 1) + ": " + what;
}

}  // namespace game
