#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "game/core/SettingDataSheet.h"
#include "game/core/TableRow.h"

namespace game {

// Loads the game's configuration tables and finds their rows by key. Each table is one JSON file,
// an array of row objects in sheet order, at the content key "Assets/MyGame/Tables/<table>.json".
// Rows are indexed by their key column `_id`, as an integer and as its decimal text.
class TableLoader {
public:
    // Reads the text of a content key; throws when it cannot.
    using ReadText = std::function<std::string(const std::string& key)>;

    static constexpr const char* kTableFolder = "Assets/MyGame/Tables/";

    // By default the tables are read through the engine's content files.
    TableLoader();
    explicit TableLoader(ReadText readText);

    // Loads every table of the game (Game_Settings, Level_Data). When one fails, the error
    // (std::runtime_error naming the table and its file, and the row when a row is at fault)
    // leaves the tables as they were.
    void LoadAll();

    // Replaces table Row with the rows of `text`; throws as LoadAll and then changes nothing.
    template <typename Row>
    void Load(const std::string& text) {
        tables_[std::type_index(typeid(Row))] = MakeTable<Row>(text);
    }

    // The row with that key, or nullptr when the table or the key does not exist.
    template <typename Row>
    const Row* Get(std::int32_t key) const {
        const Table<Row>* table = Find<Row>();
        if (table == nullptr) return nullptr;
        const auto found = table->intKeys.find(key);
        return found == table->intKeys.end() ? nullptr : &table->sheet.elements[found->second];
    }

    template <typename Row>
    const Row* Get(const std::string& key) const {
        const Table<Row>* table = Find<Row>();
        if (table == nullptr) return nullptr;
        const auto found = table->textKeys.find(key);
        return found == table->textKeys.end() ? nullptr : &table->sheet.elements[found->second];
    }

    // All rows in sheet order; empty when the table does not exist.
    template <typename Row>
    const std::vector<Row>& GetList() const {
        static const std::vector<Row> none;
        const Table<Row>* table = Find<Row>();
        return table == nullptr ? none : table->sheet.elements;
    }

    // All rows of the table of that row type, as generic rows.
    std::vector<const TableRow*> GetList(std::type_index rowType) const;

private:
    struct TableBase {
        virtual ~TableBase() = default;
        virtual std::vector<const TableRow*> Rows() const = 0;
    };

    template <typename Row>
    struct Table final : TableBase {
        SettingDataSheet<Row> sheet;
        std::map<std::int32_t, std::size_t> intKeys;
        std::map<std::string, std::size_t> textKeys;

        std::vector<const TableRow*> Rows() const override {
            std::vector<const TableRow*> rows;
            for (const Row& row : sheet.elements) rows.push_back(&row);
            return rows;
        }
    };

    using Tables = std::map<std::type_index, std::unique_ptr<TableBase>>;

    template <typename Row>
    const Table<Row>* Find() const {
        const auto found = tables_.find(std::type_index(typeid(Row)));
        return found == tables_.end() ? nullptr : static_cast<const Table<Row>*>(found->second.get());
    }

    template <typename Row>
    static std::unique_ptr<TableBase> MakeTable(const std::string& text) {
        auto table = std::make_unique<Table<Row>>();
        const nlohmann::json rows = ParseRows(Row::TableName, text);
        for (std::size_t index = 0; index < rows.size(); ++index) {
            try {
                if (!rows[index].is_object()) throw std::runtime_error("a row must be a JSON object");
                Row row = Row::FromJson(rows[index]);
                const auto [where, added] = table->intKeys.emplace(row.id(), index);
                if (!added) {
                    throw std::runtime_error("key " + std::to_string(row.id()) +
                                             " is already the key of row " +
                                             std::to_string(where->second + 1));
                }
                table->textKeys.emplace(std::to_string(row.id()), index);
                table->sheet.AddData(std::move(row));
            } catch (const std::exception& error) {
                throw std::runtime_error(RowError(Row::TableName, index, error.what()));
            }
        }
        table->sheet.OnAfterSerialized();
        return table;
    }

    // The content key of a table's file.
    static std::string TableKey(const char* tableName);
    // The table's text as a JSON array; throws naming the table and its file.
    static nlohmann::json ParseRows(const char* tableName, const std::string& text);
    // "table T (its file), row N (1 = first): what".
    static std::string RowError(const char* tableName, std::size_t index, const std::string& what);

    template <typename Row>
    void LoadInto(Tables& tables) const {
        tables[std::type_index(typeid(Row))] = MakeTable<Row>(readText_(TableKey(Row::TableName)));
    }

    ReadText readText_;
    Tables tables_;
};

}  // namespace game
