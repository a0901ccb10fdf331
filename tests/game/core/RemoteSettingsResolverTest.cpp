/*
 * Checks how a settings record and the text to keep are worked out from an HTTP reply, with no
 * network or disk: the tests hand Resolve a made-up reply and a callback that supplies the stored
 * one. Sources are tried in order: the fresh reply, the stored reply, the built-in defaults.
 * Outcomes are judged by the record, by the log lines with their levels, and by textToStore, which
 * is set only for a usable fresh reply. The last test covers the address building in
 * RemoteSettings.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/core/RemoteSettingsResolver.h"

namespace game {

namespace {

using Resolver = RemoteSettingsResolver<RemoteSettingData>;
using Outcome = RemoteSettingsOutcome<RemoteSettingData>;

ec::HttpResponse Good(const std::string& body) {
    ec::HttpResponse reply;
    reply.ok = true;
    reply.status = 200;
    reply.body = body;
    return reply;
}

// Status 0 and an empty body stand for a request that got no answer; a caller passes both to model
// a server that answered with an error status.
ec::HttpResponse Failed(const std::string& error, long status = 0, const std::string& body = "") {
    ec::HttpResponse reply;
    reply.error = error;
    reply.status = status;
    reply.body = body;
    return reply;
}

// The argument is spliced in as raw JSON text, so a caller can pass an object, a quoted string or
// a bare number: Reply("7") gives {"content":{"bannerConfig":7}}.
std::string Reply(const std::string& bannerConfig) {
    return R"({"content":{"bannerConfig":)" + bannerConfig + "}}";
}

// All five values differ from the defaults, so a test can tell from the record alone whether the
// stored reply was used.
const std::string kStored =
    Reply(R"({"jizhua_pread":5,"egg_create_time":60,"egg_pread":1,"chicken_prop_pread":2.5,"max_egg":40})");

// The one fractional field is scaled by ten and cut to an int so that the whole record compares as
// one vector: 1.1 becomes 11 and 2.5 becomes 25. A difference in the second decimal would go
// unseen.
std::vector<int> Values(const RemoteSettingData& d) {
    return {d.jizhua_pread, d.egg_create_time, d.egg_pread, static_cast<int>(d.chicken_prop_pread * 10),
            d.max_egg};
}

const std::vector<int> kDefaults = {3, 30, 20, 11, 25};
const std::vector<int> kStoredValues = {5, 60, 1, 25, 40};

std::string Logged(const Outcome& outcome) {
    std::string text;
    for (const auto& line : outcome.log) text += line.text + "\n";
    return text;
}

TEST(RemoteSettingsResolver, TheDefaultsAreThreeThirtyTwentyOnePointOneAndTwentyFive) {
    const RemoteSettingData defaults;
    EXPECT_EQ(defaults.jizhua_pread, 3);
    EXPECT_EQ(defaults.egg_create_time, 30);
    EXPECT_EQ(defaults.egg_pread, 20);
    EXPECT_EQ(defaults.chicken_prop_pread, 1.1f);
    EXPECT_EQ(defaults.max_egg, 25);
}

TEST(RemoteSettingsResolver, AGoodReplyIsUsedLoggedAndStored) {
    bool readStored = false;
    const std::string body = Reply(R"({"max_egg":10,"unknown":"x"})");
    // The callback notes that it ran, because a usable reply must settle the record without
    // reading the stored one. max_egg comes from the reply, the unknown key is ignored and the
    // other four fields keep 3, 30, 20 and 1.1.
    const Outcome outcome = Resolver::Resolve(Good(body), [&] {
        readStored = true;
        return kStored;
    });
    EXPECT_EQ(Values(outcome.record), (std::vector<int>{3, 30, 20, 11, 10}));
    EXPECT_EQ(outcome.textToStore, body);
    ASSERT_EQ(outcome.log.size(), 1u);
    EXPECT_EQ(outcome.log[0].text, body);
    EXPECT_FALSE(readStored);
}

TEST(RemoteSettingsResolver, BannerConfigAsAStringGivesTheSameRecordAsTheObject) {
    const std::string object = R"({"egg_create_time":12,"chicken_prop_pread":1.5,"max_egg":30.0})";
    const Outcome fromObject = Resolver::Resolve(Good(Reply(object)), [] { return ""; });
    // Dumping the text as a JSON string quotes and escapes it, so bannerConfig arrives as a string
    // that has to be parsed a second time. 30.0 counts as the integer 30 in both forms.
    const Outcome fromString =
        Resolver::Resolve(Good(Reply(nlohmann::json(object).dump())), [] { return ""; });
    EXPECT_EQ(Values(fromObject.record), (std::vector<int>{3, 12, 20, 15, 30}));
    EXPECT_EQ(Values(fromString.record), Values(fromObject.record));
    EXPECT_TRUE(fromString.textToStore.has_value());
}

TEST(RemoteSettingsResolver, ABadReplyFallsBackToTheStoredReplyAndStoresNothing) {
    struct Case {
        ec::HttpResponse reply;
        const char* problem;
    };
    // The 500 case carries a well-formed body, so using it despite the failed status would show up
    // as a max_egg of 1. The last case hides its nesting inside a string: the outer document is
    // only a few levels deep, and the depth is met when bannerConfig itself is parsed.
    const std::vector<Case> cases = {
        {Failed("Couldn't connect to server"), "Couldn't connect to server"},
        {Failed("HTTP status 500", 500, Reply(R"({"max_egg":1})")), "HTTP status 500"},
        {Good("not json"), "the reply is not JSON"},
        {Good(""), "the reply is not JSON"},
        {Good("[1]"), "the reply is not a JSON object"},
        {Good(R"({"bannerConfig":{}})"), "no \"content\" object"},
        {Good(R"({"content":"x"})"), "no \"content\" object"},
        {Good(R"({"content":{}})"), "no \"bannerConfig\""},
        {Good(Reply(R"("{not json")")), "bannerConfig is not JSON"},
        {Good(Reply("7")), "bannerConfig is not a JSON object"},
        {Good(Reply(R"({"max_egg":5,"pad":")" + std::string(1 << 20, 'x') + "\"}")),
         "the reply is larger than 1048576 bytes"},
        // About 200 KB: within the size cap, far past the depth bound.
        {Good(std::string(100000, '[') + std::string(100000, ']')),
         "the reply is nested deeper than 64 levels"},
        {Good(Reply(std::string(100000, '[') + std::string(100000, ']'))),
         "the reply is nested deeper than 64 levels"},
        {Good(
             Reply(nlohmann::json("{\"max_egg\":" + std::string(100000, '[') + std::string(100000, ']') + "}")
                       .dump())),
         "bannerConfig is nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const Outcome outcome = Resolver::Resolve(c.reply, [] { return kStored; });
        EXPECT_EQ(Values(outcome.record), kStoredValues);
        EXPECT_FALSE(outcome.textToStore.has_value());
        EXPECT_NE(Logged(outcome).find(c.problem), std::string::npos) << Logged(outcome);
        // Some bodies here run to a megabyte, so a warning may describe the bad reply but not
        // quote it whole. Lines of other levels are left out of the bound.
        for (const auto& line : outcome.log) {
            if (line.level == ec::LogLevel::Warning) {
                EXPECT_LT(line.text.size(), 1000u);
            }
        }
    }
}

TEST(RemoteSettingsResolver, AnUnusableValueKeepsItsDefaultAndTheRestOfTheReplyIsUsedAndStored) {
    struct Case {
        const char* settings;
        std::vector<int> expected;
        std::vector<const char*> logged;
    };
    const std::vector<Case> cases = {
        {R"({"egg_create_time":0,"max_egg":10})",
         {3, 30, 20, 11, 10},
         {"egg_create_time must be at least 1"}},
        {R"({"egg_create_time":"30","jizhua_pread":4})",
         {4, 30, 20, 11, 25},
         {"egg_create_time must be a 32-bit integer"}},
        {R"({"max_egg":0,"egg_create_time":12})", {3, 12, 20, 11, 25}, {"max_egg must be at least 1"}},
        {R"({"max_egg":2.5})", {3, 30, 20, 11, 25}, {"max_egg must be a 32-bit integer"}},
        {R"({"jizhua_pread":-1,"egg_pread":null,"max_egg":9})",
         {3, 30, 20, 11, 9},
         {"jizhua_pread must be at least 0", "egg_pread must be a 32-bit integer"}},
        {R"({"chicken_prop_pread":0,"egg_pread":2})",
         {3, 30, 2, 11, 25},
         {"chicken_prop_pread must be above 0"}},
        {R"({"chicken_prop_pread":true})",
         {3, 30, 20, 11, 25},
         {"chicken_prop_pread must be a finite 32-bit number"}},
        {R"({"max_egg":[[[[1]]]],"egg_create_time":45})",
         {3, 45, 20, 11, 25},
         {"max_egg must be a 32-bit integer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string body = Reply(c.settings);
        const Outcome outcome = Resolver::Resolve(Good(body), [] { return kStored; });
        EXPECT_EQ(Values(outcome.record), c.expected);
        // A refused value does not make the reply unusable, so the text is stored unchanged, bad
        // value included; reading it back later has to apply the same checks.
        EXPECT_EQ(outcome.textToStore, body);
        std::size_t warnings = 0;
        for (const auto& line : outcome.log) warnings += line.level == ec::LogLevel::Warning;
        EXPECT_EQ(warnings, c.logged.size()) << Logged(outcome);
        for (const char* reason : c.logged) {
            EXPECT_NE(Logged(outcome).find(std::string("remote settings: ") + reason +
                                           "; that value keeps its default"),
                      std::string::npos)
                << Logged(outcome);
        }
    }
    // A stored reply is read the same way.
    const Outcome fromStored =
        Resolver::Resolve(Failed("timed out"), [] { return Reply(R"({"egg_create_time":0,"max_egg":7})"); });
    EXPECT_EQ(Values(fromStored.record), (std::vector<int>{3, 30, 20, 11, 7}));
}

TEST(RemoteSettingsResolver, WithoutAServerTheStoredReplyOrTheDefaultsAreUsedWithoutAWarning) {
    for (const std::string& stored : {std::string(""), kStored}) {
        SCOPED_TRACE(stored);
        const Outcome outcome = Resolver::ResolveWithoutServer([&] { return stored; });
        EXPECT_EQ(Values(outcome.record), stored.empty() ? kDefaults : kStoredValues);
        EXPECT_FALSE(outcome.textToStore.has_value());
        for (const auto& line : outcome.log) EXPECT_EQ(line.level, ec::LogLevel::Info) << line.text;
    }
}

TEST(RemoteSettingsResolver, WithoutAUsableStoredReplyTheDefaultsAreUsed) {
    // The third text is a well-formed reply whose only value is refused, so it ends at the
    // defaults field by field, while the first two hold no record at all.
    for (const std::string& stored : {std::string(""), std::string("garbage"), Reply(R"({"max_egg":-4})")}) {
        SCOPED_TRACE(stored);
        const Outcome outcome = Resolver::Resolve(Failed("timed out"), [&] { return stored; });
        EXPECT_EQ(Values(outcome.record), kDefaults);
        EXPECT_FALSE(outcome.textToStore.has_value());
    }
}

// Only a missing or unusable text leads to the defaults; an exception from the callback passes
// through Resolve to the caller.
TEST(RemoteSettingsResolver, AnErrorReadingTheStoredReplyFailsTheInit) {
    EXPECT_THROW(Resolver::Resolve(Failed("timed out"),
                                   []() -> std::string { throw std::runtime_error("unreadable"); }),
                 std::runtime_error);
}

TEST(RemoteSettings, TheRequestAddressIsTheBaseFollowedByTheAppId) {
    RemoteSettings<RemoteSettingData> settings;
    EXPECT_EQ(settings._url, "");
    settings._baseUrl = "http://127.0.0.1:9/events/selectinfo?appid=";
    // MakeUrl both returns the address and keeps it in _url, which starts out empty.
    EXPECT_EQ(settings.MakeUrl("tt5c2e91d07a34b6f182_stark"),
              "http://127.0.0.1:9/events/selectinfo?appid=tt5c2e91d07a34b6f182_stark");
    EXPECT_EQ(settings._url, settings.MakeUrl("tt5c2e91d07a34b6f182_stark"));
    // No Init has run on this object, so there is no record to return.
    EXPECT_THROW(settings.ConfigData(), std::logic_error);
}

}  // namespace

}  // namespace game
