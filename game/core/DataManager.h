#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/TableLoader.h"

namespace game {

// The configuration tables of the game, loaded once at boot.
class DataManager : public Singleton<DataManager> {
public:
    // Loads every table through `dataManager` (see TableLoader::LoadAll).
    void Init();

    // Lookups in the singleton's tables: the row, or nullptr when the table or key does not exist.
    template <typename Row>
    static const Row* Get(std::int32_t key) {
        return Instance().dataManager.template Get<Row>(key);
    }
    template <typename Row>
    static const Row* Get(const std::string& key) {
        return Instance().dataManager.template Get<Row>(key);
    }
    template <typename Row>
    static const std::vector<Row>& GetList() {
        return Instance().dataManager.template GetList<Row>();
    }
    static std::vector<const TableRow*> GetList(std::type_index rowType);

    // The table loader; reads the tables from the content files.
    TableLoader dataManager;
};

}  // namespace game
