/*
 * Loads small text assets through an AssetStore and checks sharing, caching and what happens after
 * a failed load. Loads are coroutines whose work waits in a pool until Settle pumps it and runs
 * the scheduler's Update phase, so each test decides when a load may finish. The content root is
 * shared by the process, so the fixture swaps it for a temporary folder and restores it
 * afterwards.
 */
#include "engine/scene/content/AssetStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/async/Scheduler.h"
#include "engine/async/StartTask.h"

namespace ec {
namespace {

// The store turns file text into this type by calling its static Decode, and the counter shows how
// often that happened.
struct Note {
    std::string text;
    static inline int decodes = 0;
    static std::shared_ptr<const Note> Decode(const std::string&, const std::string& text) {
        ++decodes;
        if (text == "bad") throw std::runtime_error("not a note");
        return std::make_shared<const Note>(Note{text});
    }
};

// Coroutine lambdas must not capture: their closure dies before the coroutine resumes.
Task<void> LoadInto(AssetStore& store, std::string key, std::shared_ptr<const Note>& out,
                    std::string& error) {
    // Failures end up in `error` and leave `out` as it was. The caller's variables are held by
    // reference and must live until the coroutine ends, while the key is a copy.
    try {
        Task<std::shared_ptr<const Note>> load = store.Load<Note>(key);
        out = co_await load;
    } catch (const std::exception& e) {
        error = e.what();
    }
}

class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test's name keep the folders of different tests apart.
        root_ = std::filesystem::temp_directory_path() /
                ("ec_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Notes");
        previousRoot_ = ContentFiles::Root();
        ContentFiles::SetRoot(root_.string());
        Note::decodes = 0;
    }
    void TearDown() override {
        ContentFiles::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& key, const std::string& text) { std::ofstream(root_ / key) << text; }

    // Pumps the pool and the update phase until the started work settles.
    void Settle() {
        // Work set off by one round gets its turn in the next, and the fixed count ends the loop
        // even if a load never settles.
        for (int i = 0; i < 4; ++i) {
            pool_.Pump();
            scheduler_.RunPhase(Phase::Update);
        }
    }

    std::filesystem::path root_;
    std::string previousRoot_;
    Scheduler scheduler_;
    BackgroundPool pool_{0};
    // Declared after pool_, which it needs at construction, and therefore destroyed before it.
    AssetStore store_{pool_};
};

TEST_F(AssetStoreTest, LoadsOnceAndCachesForTheRun) {
    Write("Notes/a.note", "hello");
    std::shared_ptr<const Note> first, second, third;
    std::string error;
    // StartTask runs the coroutine at once up to its first real wait. The second request is made
    // while the first is still pending, so both must get the same object from one decode.
    StartTask(LoadInto(store_, "Notes/a.note", first, error));
    StartTask(LoadInto(store_, "Notes/a.note", second, error));
    EXPECT_EQ(first, nullptr) << "the load must not finish before the pool runs";
    Settle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "hello");
    EXPECT_EQ(first, second);
    EXPECT_EQ(Note::decodes, 1) << "overlapping loads share one read";

    StartTask(LoadInto(store_, "Notes/a.note", third, error));
    // There is no Settle before this check: a cached load completes within StartTask itself.
    EXPECT_EQ(third, first) << "a cached asset is handed back at once";
    EXPECT_EQ(store_.Cached<Note>("Notes/a.note"), first);
}

TEST_F(AssetStoreTest, MissingKeyAndBadContentFailTheLoadAndAreNotCached) {
    Write("Notes/bad.note", "bad");
    std::string missingError, badError, noError;
    std::shared_ptr<const Note> missing, bad;
    StartTask(LoadInto(store_, "Notes/none.note", missing, missingError));
    StartTask(LoadInto(store_, "Notes/bad.note", bad, badError));
    Settle();
    EXPECT_NE(missingError.find("Notes/none.note"), std::string::npos) << missingError;
    EXPECT_EQ(badError, "not a note");
    EXPECT_EQ(store_.Cached<Note>("Notes/bad.note"), nullptr);

    // The same key now has good content, so success proves that the store kept neither the failure
    // nor the old text.
    Write("Notes/bad.note", "fixed");
    std::shared_ptr<const Note> again;
    StartTask(LoadInto(store_, "Notes/bad.note", again, noError));
    Settle();
    ASSERT_NE(again, nullptr) << "a failed load is tried again by the next request: " << noError;
    EXPECT_EQ(again->text, "fixed");
}

}  // namespace
}  // namespace ec
