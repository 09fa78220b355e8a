// The export reads a change that a stop cut short as rolled back, exactly as
// the program's next start will find the files, and changes nothing in the
// data folder.

#include "export/rolled_back_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/journal.h"
#include "session/session.h"
#include "tests/support/data_folder.h"
#include "tests/support/faulty_file_layer.h"
#include "tests/support/store_bytes.h"

namespace vendriks {
namespace {

// The date every session in these tests opens on, fixed so each pass of the loop below runs
// against the same day.
const Date kToday{2026, 12, 13};

// Maps each changeable file name to its bytes and leaves out names with no file, so a file that a
// rollback removes reads as absent on both sides of the comparison.
std::map<std::string, std::string> FilesIn(const UserFiles& files) {
    std::map<std::string, std::string> bytes;
    for (const std::string& name : files.ChangeableNames()) {
        const std::filesystem::path path = files.dataDir / name;
        if (std::filesystem::exists(path)) bytes[name] = test::DataFolder::Read(path);
    }
    return bytes;
}

// Reads every entry of the folder, the journal included, so a before and after comparison catches
// any file the view writes, creates or deletes.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& dir) {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        bytes[entry.path().filename().string()] = test::DataFolder::Read(entry.path());
    }
    return bytes;
}

TEST(RolledBackView, AChangeCutShortReadsAsTheNextStartFindsIt) {
    int cutShort = 0;
    // The crash is injected at the at-th faultable step, counting up from 1, and the loop ends
    // only with the first run in which DeleteBill completes, so every point at which the deletion
    // can be cut short is tried once.
    for (int at = 1;; ++at) {
        // A fresh folder on each pass, so one run's leftover journal cannot reach the next.
        test::DataFolder folder("1");
        test::DataFolder::Write(folder.Files().BillsPath(), "108\r\nPHONE\r\n45\r\n50\r\n11\r\n30\r\n2026\r\n-12\r\n50\r\n");
        test::DataFolder::Write(folder.Files().HistoryPath(),
                                test::HistoryEntry("PHONE", test::PaymentLineText("11/30/2026", "$45.50")));
        FaultyFileLayer layer;
        Session session(folder.Dir().Path(), layer);
        session.Open("1", kToday);
        // Armed only after Open, so the crash falls within DeleteBill.
        layer.FailAt(FaultyFileLayer::Fault::kCrash, at);
        const bool done = session.DeleteBill(0).done;

        const std::map<std::string, std::string> left = FolderBytes(folder.Dir().Path());
        std::map<std::string, std::string> seen;
        {
            const RolledBackView view(folder.Files());
            EXPECT_FALSE(view.Problem()) << at;
            seen = FilesIn(view.Files());
        }
        EXPECT_EQ(FolderBytes(folder.Dir().Path()), left) << "the export changes nothing, at " << at;
        const bool journalLeft = std::filesystem::exists(folder.Files().JournalPath());
        // A journal left behind means this stop cut the change short mid-way, which is the case
        // the test is about.
        cutShort += journalLeft ? 1 : 0;
        // Recovery yields the files as the program's next start would find them, and the view must
        // have shown exactly those.
        RecoverJournal(SystemFileLayer(), folder.Files().JournalPath(), folder.Files().ChangeableNames());
        EXPECT_EQ(seen, FilesIn(folder.Files())) << at;
        // The break comes after the checks, so the run that completed is compared as well.
        if (done) break;
    }
    EXPECT_GT(cutShort, 0) << "some stops left a journal to roll back";
}

// A journal holding arbitrary text makes Problem() true, and the view still reads the data folder
// itself.
TEST(RolledBackView, AJournalThatCannotBeReadIsSaidAndTheFilesReadAsTheyStand) {
    test::DataFolder folder("1");
    test::DataFolder::Write(folder.Files().JournalPath(), "not a journal");
    const RolledBackView view(folder.Files());
    ASSERT_TRUE(view.Problem());
    EXPECT_EQ(view.Files().dataDir, folder.Files().dataDir);
}

}  // namespace
}  // namespace vendriks
