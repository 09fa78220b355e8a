#pragma once

// Building store files byte by byte for the benchmarks, and changing them
// as a command does.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_layer.h"
#include "core/transaction.h"
#include "core/user_files.h"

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

// A change of the person's files in a transaction of its own, committed at
// once: the journal, the writes and the syncs of a command. True when change
// took its part and the commit landed it.
template <typename Change>
bool Committed(const UserFiles& files, Change change) {
    Transaction transaction(SystemFileLayer(), files.JournalPath());
    return change(transaction) && !transaction.Commit();
}

}  // namespace vendriks::bench
