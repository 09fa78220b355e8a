#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vendriks {

// Reads a text file the way the program's file streams always have: CR LF
// reads as one line end (a bare LF is a line end too), integers skip white
// space and line ends, and a read that fails leaves the stream failed, so
// every later read fails as well. Reading from a file is buffered, so a file
// of any size takes a fixed amount of memory.
class TextStream {
public:
    // Reads bytes held in memory; they must outlive the stream.
    explicit TextStream(std::string_view bytes);
    // Reads an open file from its present position; the caller closes it.
    explicit TextStream(std::FILE* file);

    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    // No read has failed and the end has not been reached.
    bool Good() const { return !failed_ && !atEnd_; }
    bool Failed() const { return failed_; }
    // A read has reached the end of the input.
    bool AtEnd() const { return atEnd_; }

    // A decimal integer after white space, with an optional sign. Fails, and
    // leaves value alone, when no digit comes or the number does not fit.
    bool ReadInt(int& value);

    // The characters up to the line end, at most limit of them; a line end met
    // within the limit, or right after it, is consumed and not stored. Fails
    // when nothing at all could be taken.
    std::string ReadLine(std::size_t limit);

    // Skips characters up to and including delimiter, at most limit of them.
    void Ignore(std::size_t limit, char delimiter);

    // The word up to the next white space, after white space; fails when there
    // is none. The whole word is consumed; at most keep characters are returned.
    std::string ReadWord(std::size_t keep);

    // True when nothing but white space is left. Consumes that white space,
    // and looks even after a failed read.
    bool OnlySpaceLeft();

private:
    static constexpr int kEnd = -1;

    int Peek();
    void Advance();
    bool Refill();
    bool Begin();  // false, and the stream failed, when it is not good
    void SkipSpace();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    // Width of the character under Peek: 2 for a CR LF read as one line end.
    std::size_t width_ = 1;
    bool failed_ = false;
    bool atEnd_ = false;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading. A missing file is created, empty, first: the
// program's files have always come into being on their first reading.
// Null when the file can be neither opened nor created, and for a link or
// anything but a regular file (OpenDataFile).
FilePtr OpenCreatingForReading(const std::filesystem::path& path);

// Opens an existing regular file for reading; null when it is missing,
// unreadable, a link or not a regular file.
FilePtr OpenForReading(const std::filesystem::path& path);

}  // namespace vendriks
