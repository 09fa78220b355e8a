#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/user_files.h"
#include "tests/support/data_folder.h"
#include "tests/support/store_bytes.h"

namespace vendriks {

// A fresh data directory per test, with helpers to build and read store
// files byte by byte.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    // A field of the given size holding text and zero bytes.
    static std::string Field(std::string_view text, std::size_t size = test::kStoreFieldSize) { return test::StoreField(text, size); }

    static std::string ReadBytes(const std::filesystem::path& path) { return test::DataFolder::Read(path); }
    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
        test::DataFolder::Write(path, bytes);
    }

    std::string History() const { return ReadBytes(files_.HistoryPath()); }
    std::string Info() const { return ReadBytes(files_.InfoPath()); }

    test::DataFolder folder_{"7"};
    const UserFiles& files_ = folder_.Files();
};

}  // namespace vendriks
