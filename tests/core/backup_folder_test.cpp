// The dated copies of a person's files on real folders: whole copies with
// their note, their owner's alone, never through a link, and nothing left of
// a copy that could not be made.

#include "core/backup_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/data_folder.h"
#include "tests/support/file_faults.h"

namespace vendriks {
namespace {

// kDay and kNextDay are consecutive valid days, so each gets its own copy name, and a second copy
// of kDay has to take a numbered suffix.
const Date kDay{2026, 12, 12};
const Date kNextDay{2026, 12, 13};

// Keeps only the names from List so that the whole order can be checked in one expectation.
std::vector<std::string> NamesOf(const std::vector<BackupCopy>& copies) {
    std::vector<std::string> names;
    for (const BackupCopy& copy : copies) names.push_back(copy.name);
    return names;
}

// Each test gets a fresh data folder for person "4", with settings, bills and history written in
// SetUp, and a BackupFolder for the same person rooted at that data folder; the info file is never
// written, so Sources always names one absent file.
class BackupFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops before any write if the data folder could not be made, since every write below
        // needs it.
        ASSERT_TRUE(data_.Made());
        test::DataFolder::Write(Files().SettingsPath(), "[OPTIONS]\r\nshowDay=0\r\n");
        test::DataFolder::Write(Files().BillsPath(), "108\r\nRENT\r\n");
        test::DataFolder::Write(Files().HistoryPath(), std::string(160, 'h'));
        ::chmod(Files().BillsPath().c_str(), 0644);
    }

    const UserFiles& Files() const { return data_.Files(); }
    // Sources lists settings, bills, history and info in that order, and Keep copies from these
    // paths.
    BackupSources Sources() const {
        return {Files().SettingsPath(), Files().BillsPath(), Files().HistoryPath(), Files().InfoPath()};
    }
    // What is left in the person's folder of copies.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        // Lists only the direct entries of the person's folder of copies, not what each copy
        // folder holds.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    test::DataFolder data_{"4"};
    // Members are built in declaration order, so data_ exists before folder_ reads its path;
    // putting folder_ first would read an unbuilt data_.
    BackupFolder folder_{data_.Dir().Path(), "4"};
};

TEST_F(BackupFolderTest, ACopyHoldsTheFilesAsTheyAreForTheirOwnerAloneAndListsNewestFirst) {
    // Whatever the umask takes away, the folders and files are the owner's.
    const test::ScopedUmask mask(0277);
    // With umask 0277 the owner would lose write permission, yet the checks below still demand
    // 0700 folders and 0600 files.
    const BackupFolder::KeepResult first = folder_.Keep(kDay, Sources(), BackupCounts{1, 1});
    ASSERT_EQ(first.name, std::optional<std::string>("2026-12-12")) << first.failure.path;
    EXPECT_TRUE(folder_.HasCopyOf(kDay));
    EXPECT_FALSE(folder_.HasCopyOf(kNextDay));
    // A second copy on the same day is named with suffix -2, and its note holds the counts {2, 0}.
    ASSERT_EQ(folder_.Keep(kDay, Sources(), BackupCounts{2, 0}).name, std::optional<std::string>("2026-12-12-2"));
    ASSERT_EQ(folder_.Keep(kNextDay, Sources(), BackupCounts{3, 5}).name, std::optional<std::string>("2026-12-13"));

    const std::filesystem::path copy = folder_.Path() / "2026-12-12";
    // Three folders are checked: the shared backups folder, the person's folder inside it, and the
    // first copy of kDay.
    for (const std::filesystem::path& made : {data_.Dir().Path() / kBackupsFolderName, folder_.Path(), copy}) {
        EXPECT_EQ(test::ModeOf(made), 0700u) << made;
    }
    for (const std::filesystem::path& file : {Files().SettingsPath(), Files().BillsPath(), Files().HistoryPath()}) {
        const std::filesystem::path copied = copy / file.filename();
        EXPECT_EQ(test::DataFolder::Read(copied), test::DataFolder::Read(file)) << copied;
        EXPECT_EQ(test::ModeOf(copied), 0600u) << copied;
    }
    // SetUp never writes the info file, so Keep leaves it out instead of failing.
    EXPECT_FALSE(std::filesystem::exists(copy / Files().InfoPath().filename())) << "a missing file is left out";

    const std::vector<BackupCopy> copies = folder_.List();
    // The list is newest first: the later day comes first, and within kDay the -2 copy comes
    // before the copy without a suffix.
    EXPECT_EQ(NamesOf(copies), (std::vector<std::string>{"2026-12-13", "2026-12-12-2", "2026-12-12"}));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].day, kNextDay);
    EXPECT_EQ(copies[1].number, 2);
    EXPECT_EQ(copies[1].counts, std::optional<BackupCounts>(BackupCounts{2, 0}));
    EXPECT_EQ(copies[0].counts, std::optional<BackupCounts>(BackupCounts{3, 5}));

    std::optional<std::string> bytes;
    FileFailure failure;
    // Read returns true for an accepted copy and file name; when the file is absent from the copy
    // it still returns true, but bytes stays empty.
    ASSERT_TRUE(folder_.Read("2026-12-12", Files().HistoryPath().filename().string(), bytes, failure));
    EXPECT_EQ(bytes, std::optional<std::string>(std::string(160, 'h')));
    ASSERT_TRUE(folder_.Read("2026-12-12", Files().InfoPath().filename().string(), bytes, failure));
    EXPECT_FALSE(bytes) << "the copy holds no information file";
    // A name that climbs out through .. is refused, and so is a well-formed day with no copy; in
    // both cases Read returns false.
    for (const std::string& name : {std::string("../4/2026-12-12"), std::string("2026-12-14")}) {
        EXPECT_FALSE(folder_.Read(name, Files().HistoryPath().filename().string(), bytes, failure)) << name;
    }
    // A file name that climbs out of the copy is refused as well.
    EXPECT_FALSE(folder_.Read("2026-12-12", "../../usr4.dat", bytes, failure));
}

// A note that was changed by hand, or is missing, leaves the counts unknown;
// the copy is listed all the same.
TEST_F(BackupFolderTest, ACopyWhoseNoteCannotBeReadIsListedWithoutCounts) {
    ASSERT_TRUE(folder_.Keep(kDay, Sources(), BackupCounts{1, 1}).name);
    // The cases are an empty payments value, a twenty-digit bills value, an extra line, and an
    // empty note; each one loses the counts but still lists one copy.
    for (const char* note : {"bills=1\r\npayments=\r\n", "bills=99999999999999999999\r\npayments=1\r\n",
                             "bills=1\r\npayments=1\r\nmore\r\n", ""}) {
        test::DataFolder::Write(folder_.Path() / "2026-12-12" / "counts.txt", note);
        const std::vector<BackupCopy> copies = folder_.List();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_FALSE(copies[0].counts) << note;
    }
}

// A link anywhere on the way is never followed: the copy fails and nothing
// of it is left; the files linked to are not touched.
TEST_F(BackupFolderTest, NoLinkIsFollowedAndAFailedCopyLeavesNothing) {
    // After each failed Keep this separate folder must still be empty, which shows nothing was
    // written through the link.
    ScratchDir elsewhere;
    const std::filesystem::path backups = data_.Dir().Path() / kBackupsFolderName;

    // The backups folder itself is replaced by a link before Keep, so the failure path names that
    // link.
    std::filesystem::create_directory_symlink(elsewhere.Path(), backups);
    BackupFolder::KeepResult kept = folder_.Keep(kDay, Sources(), {});
    EXPECT_FALSE(kept.name);
    EXPECT_EQ(kept.failure.path, backups);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
    EXPECT_TRUE(folder_.List().empty());
    // Removes the link so that the second case starts with no backups folder.
    std::filesystem::remove(backups);

    // A person's file that is a link fails the copy, which names it.
    std::filesystem::remove(Files().HistoryPath());
    // The history file becomes a link to a target that was never created, and it is still refused
    // as kLink.
    std::filesystem::create_symlink(elsewhere.Path() / "history", Files().HistoryPath());
    kept = folder_.Keep(kDay, Sources(), {});
    EXPECT_FALSE(kept.name);
    EXPECT_EQ(kept.failure.path, Files().HistoryPath());
    EXPECT_EQ(kept.failure.problem, FileProblem::kLink);
    // The person's folder must be listable and hold no partial copy.
    EXPECT_TRUE(Entries().empty()) << "nothing of the copy is left";
    EXPECT_FALSE(folder_.HasCopyOf(kDay));
}

// A bare day is number 1, and suffixes 2 to 9999 without a leading zero are accepted; -1, a
// leading zero, an empty or five-digit suffix, an impossible day, an unpadded month, trailing text
// and non-date names are all rejected.
TEST(BackupNames, OnlyDatesAndLaterCopiesOfADayAreCopies) {
    struct Case {
        const char* name;
        bool copy;
        int number;
    } const cases[] = {
        {"2026-12-12", true, 1},   {"2026-12-12-2", true, 2},  {"2026-12-12-9999", true, 9999},
        {"2026-12-12-1", false, 0}, {"2026-12-12-02", false, 0}, {"2026-12-12-", false, 0},
        {"2026-02-30", false, 0},  {"2026-1-12", false, 0},     {"2026-12-12x", false, 0},
        {"2026-12-12-99999", false, 0}, {".unfinished-1-1", false, 0}, {"counts.txt", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<BackupCopy> copy = ParseBackupName(c.name);
        EXPECT_EQ(copy.has_value(), c.copy) << c.name;
        if (copy) {
            EXPECT_EQ(copy->number, c.number) << c.name;
        }
    }
}

}  // namespace
}  // namespace vendriks
