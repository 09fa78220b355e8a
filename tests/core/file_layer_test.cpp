#include "core/file_layer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/faulty_file_layer.h"
#include "tests/support/scratch_dir.h"

namespace vendriks {
namespace {

const char* const kTargetName = "usr1.dat";
const std::string kOld = "108\r\nOld\r\n";

std::string NewBytes() {
    std::string bytes;
    for (int i = 0; i < 500; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    return bytes;
}

// How many operations a save of NewBytes takes when nothing fails.
int OperationsOfCleanSave(std::size_t maxWrite) {
    ScratchDir dir;
    FaultyFileLayer layer;
    layer.SetMaxWrite(maxWrite);
    EXPECT_TRUE(SaveFileAtomically(layer, dir.Path() / kTargetName, NewBytes()));
    return layer.Operations();
}

TEST(AtomicSave, WritesTheBytesAndLeavesNothingElse) {
    ScratchDir dir;
    ScratchDir::Write(dir.Path() / kTargetName, kOld);
    FaultyFileLayer layer;
    layer.SetMaxWrite(1);  // every byte its own write
    EXPECT_TRUE(SaveFileAtomically(layer, dir.Path() / kTargetName, NewBytes()));
    EXPECT_EQ(ScratchDir::Read(dir.Path() / kTargetName), NewBytes());
    EXPECT_EQ(dir.Names(), std::set<std::string>{kTargetName});

    EXPECT_TRUE(SaveFileAtomically(SystemFileLayer(), dir.Path() / kTargetName, ""));
    EXPECT_EQ(ScratchDir::Read(dir.Path() / kTargetName), "");
}

// Whichever operation fails, the file holds the old bytes or the new ones in
// full, the failure is reported, and no temporary file stays behind.
TEST(AtomicSave, AnyFailingOperationLeavesOldOrNewFile) {
    constexpr std::size_t kMaxWrite = 1000;
    const int operations = OperationsOfCleanSave(kMaxWrite);
    ASSERT_GE(operations, 7);
    for (const bool oldExists : {true, false}) {
        for (int n = 1; n <= operations; ++n) {
            SCOPED_TRACE("operation " + std::to_string(n) + (oldExists ? "" : ", no old file"));
            ScratchDir dir;
            const std::filesystem::path target = dir.Path() / kTargetName;
            if (oldExists) ScratchDir::Write(target, kOld);
            FaultyFileLayer layer(FaultyFileLayer::Fault::kFailOne, n);
            layer.SetMaxWrite(kMaxWrite);

            EXPECT_FALSE(SaveFileAtomically(layer, target, NewBytes()));
            if (std::filesystem::exists(target)) {
                const std::string bytes = ScratchDir::Read(target);
                EXPECT_TRUE(bytes == NewBytes() || (oldExists && bytes == kOld));
                EXPECT_EQ(dir.Names(), std::set<std::string>{kTargetName});
            } else {
                EXPECT_FALSE(oldExists);
                EXPECT_TRUE(dir.Names().empty());
            }
        }
    }
}

// A crash stops everything at some operation: the file is still old or new,
// and the next save goes through whatever the crash left.
TEST(AtomicSave, CrashAtAnyOperationLeavesOldOrNewFile) {
    constexpr std::size_t kMaxWrite = 1000;
    const int operations = OperationsOfCleanSave(kMaxWrite);
    for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE("crash at operation " + std::to_string(n));
        ScratchDir dir;
        const std::filesystem::path target = dir.Path() / kTargetName;
        ScratchDir::Write(target, kOld);
        FaultyFileLayer crashing(FaultyFileLayer::Fault::kCrash, n);
        crashing.SetMaxWrite(kMaxWrite);
        SaveFileAtomically(crashing, target, NewBytes());
        const std::string bytes = ScratchDir::Read(target);
        EXPECT_TRUE(bytes == kOld || bytes == NewBytes());

        EXPECT_TRUE(SaveFileAtomically(SystemFileLayer(), target, "after"));
        EXPECT_EQ(ScratchDir::Read(target), "after");
    }
}

TEST(AtomicSave, ReplacedFileKeepsItsPermissions) {
    using std::filesystem::perms;
    ScratchDir dir;
    const std::filesystem::path target = dir.Path() / kTargetName;
    for (const perms kept : {perms::owner_read | perms::owner_write,
                             perms::owner_read | perms::owner_write | perms::group_read}) {
        ScratchDir::Write(target, kOld);
        std::filesystem::permissions(target, kept);
        ASSERT_TRUE(SaveFileAtomically(SystemFileLayer(), target, NewBytes()));
        EXPECT_EQ(std::filesystem::status(target).permissions(), kept);
    }
}

TEST(AtomicSave, FailsWhenTheDirectoryIsMissing) {
    ScratchDir dir;
    EXPECT_FALSE(SaveFileAtomically(SystemFileLayer(), dir.Path() / "gone" / kTargetName, "x"));
    EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace vendriks
