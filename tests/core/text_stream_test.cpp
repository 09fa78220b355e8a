/*
 * Tests TextStream reading from memory and from a file. It covers integers with range checks, a
 * failure that sticks to every later read, line reads with a length limit, skipping with Ignore,
 * and word reads. It also checks that a file reads the same as memory across buffer ends, and that
 * OpenCreatingForReading creates a missing file where OpenForReading does not.
 */
#include "core/text_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/scratch_dir.h"

namespace vendriks {
namespace {

TEST(TextStream, IntegersSkipWhiteSpaceAndFailOnAnythingElse) {
    struct Case {
        std::string input;
        bool ok;
        int value;  // 7 when the read fails: the value is left alone
    };
    // The cases cover all six white-space characters before the number, trailing text left unread,
    // both int bounds and one past each, a lone or doubled sign, and a leading NUL.
    const Case cases[] = {
        {"42", true, 42},
        {" \t\r\n\v\f 42x", true, 42},
        {"+5", true, 5},
        {"-0", true, 0},
        {"007", true, 7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 7},
        {"-2147483649", false, 7},
        {"99999999999999999999999", false, 7},
        {"", false, 7},
        {"  \r\n", false, 7},
        {"-", false, 7},
        {"+-1", false, 7},
        {"x1", false, 7},
        {std::string("\0" "1", 2), false, 7},
    };
    // Value starts at 7 so a failed read can be seen to leave it untouched.
    for (const Case& c : cases) {
        TextStream in(c.input);
        int value = 7;
        EXPECT_EQ(in.ReadInt(value), c.ok) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        EXPECT_EQ(in.Failed(), !c.ok) << c.input;
    }
}

TEST(TextStream, AFailedReadFailsEveryLaterRead) {
    // Reading 'x' fails the first read, and every later read then fails or returns empty.
    TextStream in("x 1\r\nline\r\n");
    int value = 0;
    EXPECT_FALSE(in.ReadInt(value));
    EXPECT_FALSE(in.ReadInt(value));
    EXPECT_EQ(in.ReadLine(29), "");
    EXPECT_EQ(in.ReadWord(10), "");
    EXPECT_TRUE(in.Failed());
}

TEST(TextStream, LinesStopAtTheLineEndOrTheLimit) {
    // A CR LF and a lone LF both end a line.
    TextStream in("abc\r\nde\nexactly5\r\nsix chars\r\n\r\nlast");
    EXPECT_EQ(in.ReadLine(8), "abc");
    EXPECT_EQ(in.ReadLine(8), "de");
    // A line end right after the limit is still consumed.
    EXPECT_EQ(in.ReadLine(8), "exactly5");
    // A longer line leaves its rest for the next read.
    EXPECT_EQ(in.ReadLine(3), "six");
    EXPECT_EQ(in.ReadLine(30), " chars");
    // The empty line between two CR LFs reads as "" without failing.
    EXPECT_EQ(in.ReadLine(30), "");
    EXPECT_TRUE(in.Good());
    // The last line has no line end and is read whole; the stream is then at its end but not
    // failed, and only the read past the end fails.
    EXPECT_EQ(in.ReadLine(30), "last");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.ReadLine(30), "");
    EXPECT_TRUE(in.Failed());
}

TEST(TextStream, IgnoreStopsAfterTheDelimiterOrTheLimit) {
    TextStream in("ab=1 cdefgh=2 x=3");
    int value = 0;
    in.Ignore(80, '=');
    ASSERT_TRUE(in.ReadInt(value));
    EXPECT_EQ(value, 1);
    in.Ignore(4, '=');  // stops before reaching "="
    // Ignore(4) skips " cde" and leaves "fgh=2", so ReadInt fails on 'f'.
    EXPECT_FALSE(in.ReadInt(value));

    TextStream end("abc");
    // Reaching the end before the delimiter is not a failure.
    end.Ignore(80, '=');
    EXPECT_TRUE(end.AtEnd());
    EXPECT_FALSE(end.Failed());
}

TEST(TextStream, WordsAreReadWholeAndKeptInPart) {
    TextStream in("  [OPTIONS]\r\nabcdefghij next");
    // Leading white space, including a line end, is skipped, and the word stops at white space.
    EXPECT_EQ(in.ReadWord(16), "[OPTIONS]");
    // Only four characters are kept, but the rest of the word is consumed, since the next word
    // read is "next".
    EXPECT_EQ(in.ReadWord(4), "abcd");
    EXPECT_EQ(in.ReadWord(16), "next");
    EXPECT_EQ(in.ReadWord(16), "");
    EXPECT_TRUE(in.Failed());
}

// A file is read through a buffer; a CR LF split across two fills of it must
// still read as one line end.
TEST(TextStream, FileReadsLikeMemoryAcrossBufferEnds) {
    ScratchDir dir;
    // The first line is split bytes long, so its CR sits at offset split: 65535 puts CR and LF on
    // either side of offset 65536, and the other two values put the pair just after or just before
    // that boundary.
    for (std::size_t split : {65535u, 65536u, 65534u}) {
        const std::string bytes = "1" + std::string(split - 1, ' ') + "\r\n2\r\n" +
                                  std::string(70000, 'z') + "\r\n3";
        ScratchDir::Write(dir.Path() / "f", bytes);
        FilePtr file = OpenForReading(dir.Path() / "f");
        ASSERT_TRUE(file);
        TextStream in(file.get());
        int value = 0;
        ASSERT_TRUE(in.ReadInt(value));
        EXPECT_EQ(in.ReadLine(1000000), std::string(split - 1, ' '));
        ASSERT_TRUE(in.ReadInt(value));
        EXPECT_EQ(value, 2);
        in.Ignore(1, '\n');
        // A line of 70000 bytes also crosses an offset of 65536.
        EXPECT_EQ(in.ReadLine(1000000), std::string(70000, 'z'));
        ASSERT_TRUE(in.ReadInt(value));
        EXPECT_EQ(value, 3);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(TextStream, OpeningForReadingCreatesAMissingFile) {
    ScratchDir dir;
    // OpenForReading does not create a missing file; OpenCreatingForReading creates it, but fails
    // when the folder is missing.
    EXPECT_FALSE(OpenForReading(dir.Path() / "a"));
    EXPECT_TRUE(OpenCreatingForReading(dir.Path() / "a"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "a"));
    EXPECT_FALSE(OpenCreatingForReading(dir.Path() / "missing" / "a"));
}

}  // namespace
}  // namespace vendriks
