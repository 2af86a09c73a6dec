/*
 * Checks how a boost's count travels through its JSON record in the store, and what its listener
 * hears on loading. Separate Boost objects of one type share nothing but that record, so a change
 * must be saved by one and loaded by the other.
 */
#include "Classes/foundation/economy/Boost.h"

#include <cmath>

#include "Classes/foundation/json/JsonValues.h"
#include "engine/storage/Store.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class BoostTest : public GameTest, public ICountChanged {
protected:
    void OnCountChanged(Boost*, int count) override { m_heard.push_back(count); }

    std::vector<int> m_heard;
};

TEST_F(BoostTest, HandlesMeetOnlyThroughTheStoredRecord) {
    Boost reader(BoostTypes::Sniper, this);
    Boost writer(BoostTypes::Sniper);
    writer.SetCount(4);
    EXPECT_FALSE(reader.Load());

    writer.Save();
    EXPECT_EQ(store().readText("3_boost"), "{\n\t\"count\":\t4\n}");
    // Saving does not touch other handles; the reader keeps 0 until it loads. The earlier failed
    // load told the listener nothing.
    EXPECT_EQ(reader.GetCount(), 0);
    EXPECT_TRUE(reader.Load());
    EXPECT_THAT(m_heard, ElementsAre(4));
}

TEST_F(BoostTest, ADamagedRecordKeepsTheCountAndAWildNumberIsTamed) {
    // Unusable text leaves the 7 set beforehand. Numbers lose their fraction towards zero, so -2.9
    // gives -2, and those beyond an int stop at its limits.
    const std::pair<const char*, int> cases[] = {{"not json", 7},
                                                 {"[1]", 7},
                                                 {"{}", 7},
                                                 {R"({"count":"3"})", 7},
                                                 {R"({"count":-2.9})", -2},
                                                 {R"({"count":1e300})", INT_MAX},
                                                 {R"({"count":-1e300})", INT_MIN}};
    for (const auto& [text, count] : cases) {
        store().writeText("1_boost", text);
        Boost boost(BoostTypes::Bomb, this);
        boost.SetCount(7);
        // Drops whatever `SetCount` reported, so that only the call made by `Load` is compared.
        m_heard.clear();
        EXPECT_TRUE(boost.Load()) << text;
        EXPECT_THAT(m_heard, ElementsAre(count)) << text;
    }
    EXPECT_EQ(JsonNumber::create(std::nan(""))->getIntValue(), 0);
}

}  // namespace
