/*
 * Checks that a host method is found only by its class, name and signature together, and that
 * reading a value as another kind gives an empty result.
 */
#include "engine/host/Host.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(HostTest, FindsAMethodByClassNameAndSignatureAndTellsMissingFromNull) {
    Host host;
    host.define({"a/B", "twice", "(I)I"}, [](const HostArguments& arguments) { return 2 * arguments[0].asInt(); });
    host.defineConstant({"a/B", "nothing", "()La/C;"});

    EXPECT_EQ(host.callInt({"a/B", "twice", "(I)I"}, {21}), 42);
    EXPECT_FALSE(host.call({"a/B", "twice", "(II)I"}, {1, 2}));
    EXPECT_EQ(host.callInt({"a/C", "twice", "(I)I"}, {21}), 0);
    const auto null = host.call({"a/B", "nothing", "()La/C;"});
    // An unknown method gives no value, whereas a known one returning null gives a value that is
    // null, so both are checked.
    EXPECT_TRUE(null && null->isNull());
}

TEST(HostTest, AValueOfAnotherKindReadsAsEmpty) {
    const char* noText = nullptr;
    const auto record = HostValue::record({{"name", "x"}, {"link", noText}, {"force", true}});
    EXPECT_EQ(record.field("name").asText(), "x");
    EXPECT_FALSE(record.field("name").asBool());
    EXPECT_TRUE(record.field("link").isNull());
    EXPECT_EQ(record.field("absent").field("deeper").asText(), "");
}

}  // namespace
