/*
 * Makes the folder with `mkdtemp`, which writes the unique name over the X's, and deletes it
 * without throwing.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "zantovi-test-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
