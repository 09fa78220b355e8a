// The import and the program share one lock on the data folder, whichever
// of the two holds it.
#include <QLockFile>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/user_files.h"
#include "import/folder_lock.h"
#include "import/import_command.h"
#include "tests/support/people.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_dir.h"

namespace vendriks {
namespace {

// The import program built with the tests, run as a process of its own.
const char* const kProgram = VENDRIKS_IMPORT_PROGRAM;

TEST(ImportLockTest, TheProgramsLockAndTheImportsExcludeEachOther) {
    ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    test::AddPerson(dir.Path(), "BOB", "pw", true);
    const std::filesystem::path payments = dir.Path() / "payments.csv";
    ScratchDir::Write(payments, "bill,date,amount\nRENT,2026-11-02,500\n");
    const QString lockPath = QString::fromStdString((dir.Path() / kLockFileNameText).string());

    // As the program takes it at its start.
    QLockFile program(lockPath);
    // With a stale time of 0, QLockFile never treats the lock as stale, and tryLock(0) does not
    // wait; the import run while this lock is held must refuse.
    program.setStaleLockTime(0);
    ASSERT_TRUE(program.tryLock(0));
    const test::ProcessResult refused =
        test::RunProcess({kProgram, "--data", dir.Path().string(), "BOB", payments.string()}, "");
    EXPECT_EQ(refused.status, kImportRefused);
    EXPECT_NE(refused.err.find("Vendriks is running in the data folder"), std::string::npos) << refused.err;
    program.unlock();

    // The other way round: while the import's FolderLock holds the folder, a program starting up
    // fails to take the same lock file and gets LockFailedError.
    const FolderLock import(dir.Path());
    ASSERT_EQ(import.GetState(), FolderLock::State::kTaken);
    QLockFile starting(lockPath);
    starting.setStaleLockTime(0);
    EXPECT_FALSE(starting.tryLock(0));
    EXPECT_EQ(starting.error(), QLockFile::LockFailedError);
}

}  // namespace
}  // namespace vendriks
