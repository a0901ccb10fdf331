/*
 * Checks how JSON tables become typed rows that can be looked up by key. A loader gets its texts
 * through a callback from content key to text, so the tests can feed it from a map, and only the
 * DataManager test reads the game's real tables. Until a load has succeeded, lookups find nothing;
 * a later load that fails throws and leaves the earlier rows in place. Rows are reached by
 * pointer, which is null when the key is unknown. The last test fills a sheet directly, without a
 * loader.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "game/core/DataManager.h"
#include "game/core/Game_Settings.h"
#include "game/core/Level_Data.h"
#include "game/core/TableLoader.h"

namespace game {

namespace {

const std::string kLevels = R"([{"_id":1,"_path":"A"},{"_id":2,"_path":"B"}])";
const std::string kSettings =
    R"([{"_id":1,"_restore_life_time":30,"_max_life":25,"_level_added":1.1,"_jizhua_pread":3}])";

// Serves table texts by content key; a missing key throws as the content files do.
TableLoader LoaderOf(const std::map<std::string, std::string>& files) {
    // The map is captured by copy, so the loader can be used after the caller's temporary map is
    // gone.
    return TableLoader([files](const std::string& key) {
        const auto found = files.find(key);
        if (found == files.end()) throw std::runtime_error("no content file " + key);
        return found->second;
    });
}

TableLoader LoaderOf(const std::string& levels, const std::string& settings) {
    return LoaderOf({{"Assets/MyGame/Tables/Level_Data.json", levels},
                     {"Assets/MyGame/Tables/Game_Settings.json", settings}});
}

// Gives the text of the error so that a case can compare it; other exception types are not caught
// here and fail the test.
std::string LoadError(TableLoader loader) {
    try {
        loader.LoadAll();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(DataManager, TheGamesLevelTableMapsTheFourLevelsToTheirScenes) {
    ec::ContentFiles::SetRoot(EC_CONTENT_DIR);
    DataManager::Instance().Init();
    for (int id = 1; id <= 4; ++id) {
        const Level_Data* row = DataManager::Get<Level_Data>(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->path(), "Level" + std::to_string(id));
    }
    // Ids on either side of the range 1 to 4 give null and not a neighbouring row.
    EXPECT_EQ(DataManager::Get<Level_Data>(0), nullptr);
    EXPECT_EQ(DataManager::Get<Level_Data>(5), nullptr);
    std::vector<int> ids;
    for (const Level_Data& row : DataManager::GetList<Level_Data>()) ids.push_back(row.id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(DataManager::GetList<Game_Settings>().size(), 1u);
    EXPECT_EQ(DataManager::Get<Game_Settings>(1)->max_life(), 25);
}

TEST(TableLoader, FindsRowsByIntegerAndTextKey) {
    TableLoader loader = LoaderOf(kLevels, kSettings);
    loader.LoadAll();
    ASSERT_NE(loader.Get<Level_Data>(2), nullptr);
    EXPECT_EQ(loader.Get<Level_Data>(2)->path(), "B");
    // A text key finds the same row as its number, but it is matched as text: "02" is not turned
    // into 2.
    EXPECT_EQ(loader.Get<Level_Data>("2"), loader.Get<Level_Data>(2));
    EXPECT_EQ(loader.Get<Level_Data>("02"), nullptr);
    EXPECT_EQ(loader.Get<Level_Data>(3), nullptr);
    const Game_Settings* settings = loader.Get<Game_Settings>(1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->restore_life_time(), 30);
    EXPECT_EQ(settings->level_added(), 1.1f);
    EXPECT_EQ(settings->jizhua_pread(), 3);

    // Asked for by runtime type, the list holds base-class pointers in file order, so index 1 is
    // the row with id 2.
    const std::vector<const TableRow*> rows = loader.GetList(std::type_index(typeid(Level_Data)));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->id(), 2);
}

TEST(TableLoader, ATableThatWasNeverLoadedIsEmpty) {
    const TableLoader loader = LoaderOf({});
    EXPECT_EQ(loader.Get<Level_Data>(1), nullptr);
    EXPECT_EQ(loader.Get<Level_Data>("1"), nullptr);
    EXPECT_TRUE(loader.GetList<Level_Data>().empty());
    EXPECT_TRUE(loader.GetList(std::type_index(typeid(int))).empty());
}

TEST(TableLoader, ErrorsNameTheTableAndTheRow) {
    struct Case {
        std::string levels;
        std::string settings;
        std::string message;
    };
    // Row numbers in the messages count from 1. In the duplicate case the second row repeats key
    // 1, so the message names row 2 as the offender and row 1 as the owner of the key.
    const std::vector<Case> cases = {
        {"not json", kSettings, "table Level_Data (Assets/MyGame/Tables/Level_Data.json) is not JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), kSettings,
         "table Level_Data (Assets/MyGame/Tables/Level_Data.json) is nested deeper than 64 levels"},
        {"{}", kSettings,
         "table Level_Data (Assets/MyGame/Tables/Level_Data.json) must be a JSON array of rows"},
        {R"([{"_id":1,"_path":"a"},{"_id":1,"_path":"b"}])", kSettings,
         "table Level_Data (Assets/MyGame/Tables/Level_Data.json), row 2: key 1 is already the key of row 1"},
        {R"([{"_id":1}])", kSettings,
         "table Level_Data (Assets/MyGame/Tables/Level_Data.json), row 1: _path is missing"},
        {R"([{"_id":"1","_path":"a"}])", kSettings,
         "table Level_Data (Assets/MyGame/Tables/Level_Data.json), row 1: _id must be a 32-bit integer"},
        {R"([{"_id":1,"_path":"a"},5])", kSettings,
         "table Level_Data (Assets/MyGame/Tables/Level_Data.json), row 2: a row must be a JSON object"},
        {kLevels,
         R"([{"_id":1,"_restore_life_time":30,"_max_life":25,"_level_added":"x","_jizhua_pread":3}])",
         "table Game_Settings (Assets/MyGame/Tables/Game_Settings.json), row 1: _level_added must be a "
         "finite 32-bit number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string message = LoadError(LoaderOf(c.levels, c.settings));
        // rfind from position 0 is a prefix test, which leaves room for further detail after the
        // expected text.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
    // With no files at all the first table read is the one reported, here Game_Settings.
    EXPECT_EQ(LoadError(LoaderOf({})), "no content file Assets/MyGame/Tables/Game_Settings.json");
}

TEST(TableLoader, AFailedLoadKeepsTheTablesItHad) {
    std::map<std::string, std::string> files = {{"Assets/MyGame/Tables/Level_Data.json", kLevels},
                                                {"Assets/MyGame/Tables/Game_Settings.json", kSettings}};
    std::string* levels = &files["Assets/MyGame/Tables/Level_Data.json"];
    // Captured by reference here, so the edit below reaches the loader's next read. The pointer
    // into the map stays valid because std::map does not move its elements.
    TableLoader loader([&files](const std::string& key) { return files.at(key); });
    loader.LoadAll();
    *levels = "[5]";
    EXPECT_THROW(loader.LoadAll(), std::runtime_error);
    EXPECT_THROW(loader.Load<Level_Data>("[5]"), std::runtime_error);
    ASSERT_NE(loader.Get<Level_Data>(1), nullptr);
    EXPECT_EQ(loader.Get<Level_Data>(1)->path(), "A");
}

struct HookRow : TableRow {
    static constexpr const char* TableName = "HookRow";
    // Shared by all rows of the type, so the test clears it before use.
    static inline std::vector<int> hooked;
    int key;
    explicit HookRow(int k) : key(k) {}
    std::int32_t id() const override { return key; }
    void OnAfterSerialized() override { hooked.push_back(key); }
};

TEST(SettingDataSheet, CountsIndexesAndRunsTheRowHooksInOrder) {
    HookRow::hooked.clear();
    SettingDataSheet<HookRow> sheet;
    sheet.AddData(HookRow(7));
    sheet.AddData(HookRow(3));
    EXPECT_EQ(sheet.GetDataCount(), 2);
    // Positions count from 0 in the order of adding, not by key: 7 is at 0 and 3 at 1.
    EXPECT_EQ(sheet.GetData(1).id(), 3);
    EXPECT_THROW(sheet.GetData(2), std::out_of_range);
    EXPECT_THROW(sheet.GetData(-1), std::out_of_range);
    sheet.OnAfterSerialized();
    EXPECT_EQ(HookRow::hooked, (std::vector<int>{7, 3}));
}

}  // namespace

}  // namespace game
