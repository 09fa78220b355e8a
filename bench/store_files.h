#pragma once

// Building store files byte by byte for the benchmarks.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vendriks::bench {

// A field of the given size holding text and zero bytes.
inline std::string Field(const std::string& text, std::size_t size) {
    std::string field = text;
    field.resize(size, '\0');
    return field;
}

// Writes the bytes as the whole file; a benchmark cannot go on without them.
inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
}

}  // namespace vendriks::bench
