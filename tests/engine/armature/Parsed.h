#pragma once

#include <gtest/gtest.h>

#include "engine/armature/ArmatureParser.h"

// The record of a text that the test expects to be sound.
inline engine::ArmatureRecord parsed(std::string_view text) {
    engine::ParsedArmature result = engine::parseArmature(text);
    EXPECT_EQ(result.problem, "");
    return result.record.value_or(engine::ArmatureRecord{});
}
