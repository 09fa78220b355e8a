#include "core/file_layer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "core/backup.h"
#include "core/text_stream.h"
#include "core/user_files.h"
#include "tests/support/faulty_file_layer.h"
#include "tests/support/file_faults.h"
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
        // The next start clears what the crash left.
        RemoveLeftoverTemporaries(dir.Path());
        EXPECT_EQ(dir.Names(), std::set<std::string>{kTargetName});
    }
}

// Only the temporary files of the program's own saves go: other names, and
// a link or folder of the pattern, stay.
TEST(LeftoverTemporaries, OnlyThoseOfTheProgramsOwnSavesAreRemoved) {
    ScratchDir dir;
    // Every file a change may replace whole leaves them: the users file, a
    // person's settings, bills, emptied stores and journal.
    const std::set<std::string> leftovers = {"Vendriks.usr.tmp-12-1", "usr3.ini.tmp-7-2", "usr12.dat.tmp-99999-8",
                                             "history3.dat.tmp-1-1",  "info3.dat.tmp-2-2", "usr3.journal.tmp-5-5"};
    const std::set<std::string> kept = {
        "usr3.dat", "usr3.dat.backup-1", "historyx.dat.tmp-1-1", "usr3.dat.tmp-1", "usr3.dat.tmp-x-1",
        "usrx.dat.tmp-1-1", "notes.tmp-1-1", "usr3.dat.tmp-1-1-1", "Vendriks.usr.tmp-",
    };
    for (const std::string& name : leftovers) ScratchDir::Write(dir.Path() / name, "x");
    for (const std::string& name : kept) ScratchDir::Write(dir.Path() / name, "x");
    std::filesystem::create_symlink(dir.Path() / "usr3.dat", dir.Path() / "usr4.dat.tmp-1-1");
    std::filesystem::create_directory(dir.Path() / "usr5.dat.tmp-1-1");

    EXPECT_EQ(RemoveLeftoverTemporaries(dir.Path()), 6);
    std::set<std::string> expected = kept;
    expected.insert({"usr4.dat.tmp-1-1", "usr5.dat.tmp-1-1"});
    EXPECT_EQ(dir.Names(), expected);
}

// A backup of a damaged file lets in no one the file did not let in, from
// the moment it exists; and it is never made through a link or of anything
// but a regular file.
TEST(Backup, HasTheModeOfTheFileItKeeps) {
    const test::ScopedUmask umask(0);
    for (const mode_t mode : {0600, 0640, 0660, 0644}) {
        SCOPED_TRACE(mode);
        ScratchDir dir;
        const std::filesystem::path file = dir.Path() / "Vendriks.usr";
        ScratchDir::Write(file, kOld);
        test::SetMode(file, mode);
        const std::optional<std::filesystem::path> backup = KeepBackupCopy(file);
        ASSERT_TRUE(backup.has_value());
        EXPECT_EQ(backup->filename(), "Vendriks.usr.backup-1");
        EXPECT_EQ(ScratchDir::Read(*backup), kOld);
        EXPECT_EQ(test::ModeOf(*backup), mode);
    }
}

TEST(Backup, NeverReadsThroughALinkNorAnythingButARegularFile) {
    for (const test::Intruder intruder : test::kIntruders) {
        SCOPED_TRACE(test::NameOf(intruder));
        ScratchDir dir;
        const std::filesystem::path file = dir.Path() / "Vendriks.usr";
        test::PlantIntruder(intruder, file, dir.Path() / "private", "another person's secret");
        EXPECT_FALSE(KeepBackupCopy(file).has_value());
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Vendriks.usr.backup-1"));
    }
}

// On a shared computer the group must keep its access: the mode comes back
// exactly, whatever the umask, and so do owner and group.
TEST(AtomicSave, ReplacedFileKeepsItsModeOwnerAndGroupWhateverTheUmask) {
    const test::ScopedUmask umask(027);
    ScratchDir dir;
    const std::filesystem::path target = dir.Path() / kTargetName;
    for (const mode_t mode : {0664, 0660, 0644, 0640, 0600, 0606, 0666, 0755}) {
        SCOPED_TRACE(mode);
        ScratchDir::Write(target, kOld);
        test::SetMode(target, mode);
        ASSERT_TRUE(SaveFileAtomically(SystemFileLayer(), target, NewBytes()));
        EXPECT_EQ(test::ModeOf(target), mode);
    }
    // Only a process that may hand a file to others can show the owner kept.
    constexpr uid_t kOtherOwner = 4321;
    constexpr gid_t kOtherGroup = 8765;
    test::SetMode(target, 0666);  // written by others too, so the process may replace it
    if (::chown(target.c_str(), kOtherOwner, kOtherGroup) == 0) {
        ASSERT_TRUE(SaveFileAtomically(SystemFileLayer(), target, kOld));
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kOtherOwner);
        EXPECT_EQ(st.st_gid, kOtherGroup);
        EXPECT_EQ(st.st_mode & 0777, 0666u);
    }
}

// A link, a FIFO, a folder or a read-only file at the name is left exactly
// as it is, and the save says why.
TEST(AtomicSave, RefusesWhatItMayNotReplace) {
    for (const test::Intruder intruder : test::kIntruders) {
        SCOPED_TRACE(test::NameOf(intruder));
        ScratchDir dir;
        const std::filesystem::path target = dir.Path() / kTargetName;
        const std::filesystem::path other = dir.Path() / "other";
        test::PlantIntruder(intruder, target, other, kOld);
        const SaveResult result = SaveFileAtomically(SystemFileLayer(), target, NewBytes());
        const bool link = intruder == test::Intruder::kLinkToFile || intruder == test::Intruder::kDanglingLink;
        EXPECT_EQ(result.problem, link ? FileProblem::kLink : FileProblem::kNotRegular);
        EXPECT_EQ(std::filesystem::is_symlink(target), link);
        if (intruder == test::Intruder::kLinkToFile) {
            EXPECT_EQ(ScratchDir::Read(other), kOld);
        }
        EXPECT_FALSE(std::filesystem::exists(other) && intruder == test::Intruder::kDanglingLink);
    }

    ScratchDir dir;
    const std::filesystem::path target = dir.Path() / kTargetName;
    ScratchDir::Write(target, kOld);
    test::SetMode(target, 0444);
    EXPECT_EQ(SaveFileAtomically(SystemFileLayer(), target, NewBytes()).problem, FileProblem::kReadOnly);
    EXPECT_EQ(ScratchDir::Read(target), kOld);
    EXPECT_EQ(test::ModeOf(target), 0444u);
    EXPECT_EQ(dir.Names(), std::set<std::string>{kTargetName});
}

TEST(AtomicSave, FailsWhenTheDirectoryIsMissing) {
    ScratchDir dir;
    EXPECT_FALSE(SaveFileAtomically(SystemFileLayer(), dir.Path() / "gone" / kTargetName, "x"));
    EXPECT_TRUE(dir.Names().empty());
}

// Every file the program makes is its owner's alone, whatever the umask: a
// save's new file and its temporary, a file created on its first reading, a
// backup of such a file. A file that exists keeps its mode.
TEST(NewFiles, AreTheOwnersAloneWhateverTheUmask) {
    for (const mode_t mask : {0000, 0002, 0022, 0077}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        const test::ScopedUmask umask(mask);
        ScratchDir dir;
        FaultyFileLayer crashing(FaultyFileLayer::Fault::kCrash, 4);  // stops before the rename
        EXPECT_FALSE(SaveFileAtomically(crashing, dir.Path() / "left.dat", NewBytes()));
        ASSERT_EQ(dir.Names().size(), 1u);
        EXPECT_EQ(test::ModeOf(dir.Path() / *dir.Names().begin()), 0600u) << "the temporary file";
        EXPECT_TRUE(SaveFileAtomically(SystemFileLayer(), dir.Path() / kTargetName, NewBytes()));
        EXPECT_EQ(test::ModeOf(dir.Path() / kTargetName), 0600u);
        EXPECT_TRUE(OpenCreatingForReading(dir.Path() / "usr1.ini"));
        EXPECT_EQ(test::ModeOf(dir.Path() / "usr1.ini"), 0600u);
        const std::optional<std::filesystem::path> backup = KeepBackupCopy(dir.Path() / kTargetName);
        ASSERT_TRUE(backup);
        EXPECT_EQ(test::ModeOf(*backup), 0600u);

        test::SetMode(dir.Path() / kTargetName, 0644);
        EXPECT_TRUE(SaveFileAtomically(SystemFileLayer(), dir.Path() / kTargetName, kOld));
        EXPECT_EQ(test::ModeOf(dir.Path() / kTargetName), 0644u) << "an existing file keeps its mode";
    }
}

// A message about a file names the system's own reason wherever it gave one.
TEST(FileProblemText, EndsWithTheSystemsReason) {
    struct Case {
        FileProblem problem;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {FileProblem::kFailed, ENOSPC, "it could not be written: No space left on device"},
        {FileProblem::kFailed, EROFS, "it could not be written: Read-only file system"},
        {FileProblem::kFailed, EACCES, "it could not be written: Permission denied"},
        {FileProblem::kFailed, 0, "it could not be written"},
        {FileProblem::kNoBackup, EACCES,
         "it could not be read in full and no backup copy of it could be made: Permission denied"},
        {FileProblem::kReadOnly, 0, "it is read-only"},
        {FileProblem::kNone, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeFileProblem(c.problem, c.error), c.text);
    }
}

// A folder in which nothing can be saved is found with the system's reason.
TEST(Folder, OneWhereNothingCanBeSavedIsFoundWithTheSystemsReason) {
    ScratchDir dir;
    EXPECT_TRUE(CheckFolderWritable(dir.Path()));
    ScratchDir::Write(dir.Path() / kTargetName, kOld);
    {
        const test::ReadOnlyFolder readOnly(dir.Path());
        if (!readOnly.Made()) GTEST_SKIP() << "no way to make a folder read-only here";
        const SaveResult found = CheckFolderWritable(dir.Path());
        EXPECT_FALSE(found);
        EXPECT_TRUE(found.error == EROFS || found.error == EACCES) << found.error;
        const SaveResult saved = SaveFileAtomically(SystemFileLayer(), dir.Path() / kTargetName, NewBytes());
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.error, found.error) << "a save tells the same reason";
        EXPECT_EQ(ScratchDir::Read(dir.Path() / kTargetName), kOld);
    }
    EXPECT_TRUE(CheckFolderWritable(dir.Path()));
}

}  // namespace
}  // namespace vendriks
