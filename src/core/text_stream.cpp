/*
 * Reads text one character at a time, through Peek and Advance, from bytes in memory or from a
 * file read in blocks. Peek refills the buffer when the position reaches its end and folds CR LF
 * into one '\n', setting width_ to 2 so that Advance steps over both bytes. Each read first calls
 * Begin, so once a read fails or the end is reached, every later read fails too. The two open
 * helpers make the FILE handles such a stream reads.
 */
#include "core/text_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "core/data_file.h"

namespace vendriks {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

TextStream::TextStream(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {}

TextStream::TextStream(std::FILE* file) : file_(file), buffer_(kBufferSize) {
    data_ = buffer_.data();
}

// Moves the unread tail to the buffer's start, then fills the rest from the file. Returns false
// when no new byte came, and always for a memory stream, whose file_ is null.
bool TextStream::Refill() {
    if (!file_) return false;
    const std::size_t kept = size_ - pos_;
    std::memmove(buffer_.data(), data_ + pos_, kept);
    pos_ = 0;
    size_ = kept;
    data_ = buffer_.data();
    const std::size_t n = std::fread(buffer_.data() + size_, 1, buffer_.size() - size_, file_);
    size_ += n;
    return n > 0;
}

int TextStream::Peek() {
    if (pos_ >= size_ && !Refill()) return kEnd;
    const char c = data_[pos_];
    width_ = 1;
    if (c == '\r') {
        // A CR that is the buffer's last byte triggers a refill first, so an LF at the start of
        // the next block still joins it. Refill moves the CR to index 0, where pos_ now points.
        if (pos_ + 1 >= size_) Refill();
        if (pos_ + 1 < size_ && data_[pos_ + 1] == '\n') {
            width_ = 2;
            return '\n';
        }
    }
    return static_cast<unsigned char>(c);
}

void TextStream::Advance() { pos_ += width_; }

bool TextStream::Begin() {
    if (Good()) return true;
    failed_ = true;
    return false;
}

void TextStream::SkipSpace() {
    for (;;) {
        const int c = Peek();
        if (c == kEnd) {
            atEnd_ = true;
            return;
        }
        if (!IsSpace(c)) return;
        Advance();
    }
}

bool TextStream::ReadInt(int& value) {
    if (!Begin()) return false;
    SkipSpace();
    if (atEnd_) {
        failed_ = true;
        return false;
    }
    bool negative = false;
    int c = Peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        Advance();
    }
    // The magnitude is kept at most one past INT_MAX, enough to tell INT_MIN
    // from an overflow.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    bool anyDigit = false;
    bool overflow = false;
    for (;;) {
        c = Peek();
        if (c == kEnd) {
            atEnd_ = true;
            break;
        }
        if (!IsDigit(c)) break;
        anyDigit = true;
        if (!overflow) {
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > kLimit) overflow = true;
        }
        Advance();
    }
    // With kLimit 2147483648, "-2147483648" ends with magnitude equal to kLimit and is accepted.
    // "2147483648" ends the same way but has no minus sign, so it fails as an overflow.
    if (!anyDigit || overflow || (!negative && magnitude == kLimit)) {
        failed_ = true;
        return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

std::string TextStream::ReadLine(std::size_t limit) {
    std::string line;
    if (!Begin()) return line;
    bool tookAny = false;
    for (;;) {
        const int c = Peek();
        if (c == kEnd) {
            atEnd_ = true;
            break;
        }
        if (c == '\n') {
            Advance();
            tookAny = true;
            break;
        }
        // The line-end test comes before this limit test, so a line end right after limit
        // characters is still consumed. Any other character stays for the next read.
        if (line.size() >= limit) break;
        line += static_cast<char>(c);
        Advance();
        tookAny = true;
    }
    // An empty line still counts as taken, because its line end was consumed. A failure comes from
    // the end of input at the start, or from limit 0 before a character that is not a line end.
    if (!tookAny) failed_ = true;
    return line;
}

void TextStream::Ignore(std::size_t limit, char delimiter) {
    if (!Begin()) return;
    for (std::size_t n = 0; n < limit; ++n) {
        const int c = Peek();
        if (c == kEnd) {
            atEnd_ = true;
            return;
        }
        Advance();
        // The delimiter is compared as unsigned char to match Peek's values. A CR LF reads as
        // '\n', so a '\n' delimiter consumes both bytes.
        if (c == static_cast<unsigned char>(delimiter)) return;
    }
}

std::string TextStream::ReadWord(std::size_t keep) {
    std::string word;
    if (!Begin()) return word;
    SkipSpace();
    if (atEnd_) {
        failed_ = true;
        return word;
    }
    for (;;) {
        const int c = Peek();
        if (c == kEnd) {
            atEnd_ = true;
            break;
        }
        if (IsSpace(c)) break;
        // Characters past keep are still consumed, only not stored.
        if (word.size() < keep) word += static_cast<char>(c);
        Advance();
    }
    return word;
}

// Skips Begin, so it still looks at the input after a failed read.
bool TextStream::OnlySpaceLeft() {
    for (;;) {
        const int c = Peek();
        if (c == kEnd) return true;
        if (!IsSpace(c)) return false;
        Advance();
    }
}

FilePtr OpenCreatingForReading(const std::filesystem::path& path) {
    return FilePtr(OpenDataStream(path, O_RDONLY | O_CREAT, "rb"));
}

FilePtr OpenForReading(const std::filesystem::path& path) {
    return FilePtr(OpenDataStream(path, O_RDONLY, "rb"));
}

}  // namespace vendriks
