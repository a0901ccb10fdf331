/*
 * Passes table loading and the lookup by run-time row type to the singleton's loader.
 */
#include "game/core/DataManager.h"

namespace game {

void DataManager::Init() { dataManager.LoadAll(); }

std::vector<const TableRow*> DataManager::GetList(std::type_index rowType) {
    return Instance().dataManager.GetList(rowType);
}

}  // namespace game
