#include "Classes/foundation/economy/Boost.h"

#include <cmath>

#include "Classes/foundation/json/JsonValues.h"
#include "engine/storage/Store.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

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
    EXPECT_EQ(reader.GetCount(), 0);
    EXPECT_TRUE(reader.Load());
    EXPECT_THAT(m_heard, ElementsAre(4));
}

// No game writes a record that is damaged or holds a count that is not a whole number from 0: it is refused, said once
// and dropped, and the count stays as it was. The greatest count is believed.
TEST_F(BoostTest, ARecordThatNoGameWritesKeepsTheCountAndIsDropped) {
    const std::pair<const char*, int> cases[] = {{"not json", 7},
                                                 {"[1]", 7},
                                                 {"{}", 7},
                                                 {R"({"count":"3"})", 7},
                                                 {R"({"count":-1})", 7},
                                                 {R"({"count":-2.9})", 7},
                                                 {R"({"count":2.5})", 7},
                                                 {R"({"count":1e300})", 7},
                                                 {R"({"count":-1e300})", 7},
                                                 {R"({"count":0})", 0},
                                                 {R"({"count":2147483647})", INT_MAX}};
    for (const auto& [text, count] : cases) {
        store().writeText("1_boost", text);
        Boost boost(BoostTypes::Bomb, this);
        boost.SetCount(7);
        m_heard.clear();
        EXPECT_TRUE(boost.Load()) << text;
        EXPECT_THAT(m_heard, ElementsAre(count)) << text;
        const bool refused = count == 7;
        EXPECT_EQ(store().readText("1_boost"), refused ? "" : text) << text;
        const auto warnings = takeWarnings();
        EXPECT_THAT(warnings, SizeIs(refused ? 1 : 0)) << text;
        EXPECT_THAT(warnings, Each(HasSubstr("1_boost"))) << text;
    }
    EXPECT_EQ(JsonNumber::create(std::nan(""))->getIntValue(), 0);
    EXPECT_EQ(JsonNumber::create(-2.9)->getIntValue(), -2);
    EXPECT_EQ(JsonNumber::create(1e300)->getIntValue(), INT_MAX);
}

}  // namespace
