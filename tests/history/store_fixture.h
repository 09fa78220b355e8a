#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/user_files.h"
#include "tests/support/scratch_dir.h"

namespace vendriks {

// A fresh data directory per test, with helpers to build and read store
// files byte by byte.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        files_.dataDir = dir_.Path();
        files_.fileKey = "7";
    }

    // A field of the given size holding text and zero bytes.
    static std::string Field(std::string_view text, std::size_t size = 80) {
        std::string field(text);
        field.resize(size, '\0');
        return field;
    }

    static std::string ReadBytes(const std::filesystem::path& path) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec) return std::string();
        std::string bytes(size, '\0');
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }
    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string History() const { return ReadBytes(files_.HistoryPath()); }
    std::string Info() const { return ReadBytes(files_.InfoPath()); }

    ScratchDir dir_;
    UserFiles files_;
};

}  // namespace vendriks
