// The export tells a person why it cannot read what it needs, in the
// system's own words and naming the file: a data folder that may not be
// entered, a users file that may not be read, a file larger than Vendriks
// reads. It never aborts, and a name reaches the terminal escaped.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/user_files.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/people.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_dir.h"

namespace vendriks {
namespace {

// Whether the programs run under the address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

const char* const kProgram = VENDRIKS_EXPORT_PROGRAM;
const char* const kName = "ANN";
const char* const kPassword = "pw";
const char* const kSaid = "vendriks-export: ";
// Runs a command with a limit on its memory.
const char* const kLimit = "/usr/bin/prlimit";
// Address space for the export: its code and libraries, and far less than
// a bill file of the largest size read takes as bills.
constexpr long kExportMemory = 256L << 20;

// A file of this many bytes that takes no room on the disk, made when missing.
void MakeSparse(const std::filesystem::path& file, off_t size) {
    { std::ofstream made(file, std::ios::binary | std::ios::app); }
    ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

class ExportRefusalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

    test::ProcessResult Export(const std::filesystem::path& folder, const std::vector<std::string>& more = {},
                               const std::string& name = kName) {
        std::vector<std::string> args = {kProgram, "--data", folder.string()};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(name);
        return test::RunProcess(args, std::string(kPassword) + "\n");
    }

    const std::filesystem::path& Dir() const { return dir_.Path(); }

private:
    ScratchDir dir_;
};

// A file too large to hold is refused with its size, by exit status 1 and
// never by an abort; the users file, a bill file and a schedule file alike.
TEST_F(ExportRefusalTest, FilesLargerThanVendriksReadsAreRefusedWithTheirSize) {
    const std::string key = test::AddPerson(Dir(), kName, kPassword, true);
    const UserFiles files{Dir(), key};
    struct Case {
        std::filesystem::path file;
        off_t size;
        const char* what;
        const char* told;
    };
    const Case cases[] = {
        {Dir() / kUsersFileNameText, off_t{64} << 30, "all", "68,719,476,736"},
        {files.BillsPath(), off_t{4} << 30, "bills", "4,294,967,296"},
        {files.SchedulePath(), (off_t{64} << 20) + 1, "due", "67,108,865"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        const std::string kept = ScratchDir::Read(c.file);
        MakeSparse(c.file, c.size);
        const test::ProcessResult run = Export(Dir(), {"--what", c.what});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, kSaid + c.file.filename().string() + " could not be read: it holds " + c.told +
                               " bytes, more than the 67,108,864 bytes Vendriks reads\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::filesystem::file_size(c.file), static_cast<std::uintmax_t>(c.size)) << "left as it is";
        if (kept.empty()) {
            std::filesystem::remove(c.file);
        } else {
            ScratchDir::Write(c.file, kept);
        }
    }
}

// Files within the limit whose bills do not fit in the memory the export
// may use end it with a message and status 1, never with an abort.
TEST_F(ExportRefusalTest, AnExportThatDoesNotFitInMemoryIsTold) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs an address space without limit";
    const std::string key = test::AddPerson(Dir(), kName, kPassword, true);
    const std::string bill = "Phone\r\n45\r\n50\r\n9\r\n30\r\n1998\r\n-12345678\r\n90\r\n";
    std::string bills = "108\r\n";
    while (bills.size() + bill.size() <= kMaxDataFileBytes) bills += bill;
    ScratchDir::Write(UserFiles{Dir(), key}.BillsPath(), bills);
    const test::ProcessResult run = test::RunProcess(
        {kLimit, "--as=" + std::to_string(kExportMemory), "--", kProgram, "--data", Dir().string(), kName}, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(kSaid) + "there is not enough memory to hold the export of these files\n");
    EXPECT_EQ(run.out, "");
}

// Read as a person without the superuser's rights: each refusal names the
// folder or file and gives the system's reason.
TEST_F(ExportRefusalTest, WhatMayNotBeReadIsToldWithTheSystemsReason) {
    if (!test::CanActAsOrdinaryUser()) GTEST_SKIP() << "no ordinary account to run as";
    const std::filesystem::path data = Dir() / "data";
    const std::filesystem::path closed = Dir() / "closed";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(closed / "data");
    const std::string key = test::AddPerson(data, kName, kPassword, true);
    ScratchDir::Write(UserFiles{data, key}.BillsPath(), "108\r\n");
    test::GiveToOrdinaryUser(Dir());
    const std::string denied = std::strerror(EACCES);
    struct Case {
        const char* scene;
        std::filesystem::path shut;  // made 0000 for the case
        std::filesystem::path folder;
        std::string told;
    };
    const Case cases[] = {
        {"data folder shut", data, data, "the data folder " + data.string() + " cannot be entered: " + denied},
        {"folder above shut", closed, closed / "data",
         "the data folder " + (closed / "data").string() + " cannot be entered: " + denied},
        {"users file shut", data / kUsersFileNameText, data,
         std::string(kUsersFileNameText) + " could not be read: " + denied},
        {"bill file shut", UserFiles{data, key}.BillsPath(), data, "usr" + key + ".dat could not be read: " + denied},
        {"no folder", {}, Dir() / "none", "there is no data folder " + (Dir() / "none").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::error_code ec;
        const auto mode = std::filesystem::status(c.shut, ec).permissions();
        if (!c.shut.empty()) std::filesystem::permissions(c.shut, std::filesystem::perms::none);
        const test::ProcessResult run = test::RunProcess(
            test::AsOrdinaryUser({kProgram, "--data", c.folder.string(), kName}), std::string(kPassword) + "\n");
        if (!c.shut.empty()) std::filesystem::permissions(c.shut, mode);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, kSaid + c.told + "\n");
    }
}

// A name's control characters never reach the terminal as they are: the
// message shows them escaped, whatever the name holds.
TEST_F(ExportRefusalTest, ControlCharactersOfANameAreShownEscaped) {
    test::AddPerson(Dir(), kName, kPassword, true);
    const test::ProcessResult run = Export(Dir(), {}, "x\x1b]0;owned\x07\x9b" "2J");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(kSaid) + "\"x\\x1B]0;owned\\x07\\x9B2J\" is not a login name\n");
}

}  // namespace
}  // namespace vendriks
