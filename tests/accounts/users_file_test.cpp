/*
 * Checks UsersFile against the exact bytes of its users file: a 78-byte header of three 26-byte
 * fields (version, last key, last login name), then 364-byte records of four 26-byte fields (name,
 * key, password, save flag) plus a 260-byte field, normally ending with a free record named NULL.
 * Each test builds bytes with Field, Header and Record, writes them into a fresh scratch
 * directory, calls UsersFile, and compares both the results and the file afterwards. ReadUserNames
 * creates a missing file or replaces an unrecognised one after a backup; the other calls refuse a
 * foreign or missing file.
 */
#include "accounts/users_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/faulty_file_layer.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/store_bytes.h"

namespace vendriks {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A fresh data directory for each test.
class UsersFileTest : public ::testing::Test {
protected:
    // Stops the test before any file work if the scratch directory could not be made.
    void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }

    fs::path UsersPath() const { return dir_ / "Vendriks.usr"; }

    std::string UsersBytes() const { return ScratchDir::Read(UsersPath()); }
    void WriteUsers(const std::string& bytes) const { ScratchDir::Write(UsersPath(), bytes); }
    void Touch(const std::string& name) const { ScratchDir::Write(dir_ / name, ""); }
    // Only the first backup name is checked, which is the one the replacing calls below produce.
    bool HasBackup() const { return fs::exists(dir_ / "Vendriks.usr.backup-1"); }
    // Removes everything from the folder, for the next case of a table.
    void EmptyFolder() const {
        // Each table row then starts with no users file, no backup and no key files left by the
        // row before.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }

    ScratchDir scratch_;
    // A reference into scratch_, declared after it: members are initialised in declaration order,
    // so swapping the two would bind to an unbuilt object.
    const fs::path& dir_ = scratch_.Path();
};

// Fixture builders, straight from the layout: text, then zero bytes up to the
// field's width.
std::string Field(const std::string& text, std::size_t width = 26) { return test::StoreField(text, width); }
// The default "108" is the version UsersFile writes itself; the tests use "107" to make a file it
// does not recognise.
std::string Header(const std::string& lastKey, const std::string& lastName,
                   const std::string& version = "108") {
    return Field(version) + Field(lastKey) + Field(lastName);
}
// 4 × 26 + 260 = 364 bytes, the size of every whole record.
std::string Record(const std::string& name, const std::string& key, const std::string& password,
                   const std::string& save) {
    return Field(name) + Field(key) + Field(password) + Field(save) + Field("NULL", 260);
}
// The record a new user claims: its name "NULL" marks it free, and its key "0" is replaced when a
// key is assigned.
std::string FreeRecord() { return Record("NULL", "0", "****", "false"); }
// 78 + 364 = 442 bytes, the file ReadUserNames creates when none is there.
std::string NewFile() { return Header("0", "NULL") + FreeRecord(); }

// The steps one successful new-user login takes on the users file.
void CreateUser(UsersFile& users, const std::string& name, const std::string& password) {
    // The order matters: the password goes into the free record before it is renamed, and the key
    // and the next free record come only once the name owns a record.
    ASSERT_TRUE(users.SetLastLoginName(name));
    ASSERT_TRUE(users.IsNewUser(name));
    ASSERT_TRUE(users.SetFreeRecordPassword(password));
    ASSERT_TRUE(users.ClaimFreeRecord(name));
    ASSERT_TRUE(users.AssignFileKey(name).has_value());
    ASSERT_TRUE(users.EnsureFreeRecord());
}

TEST_F(UsersFileTest, StartsWithANewFileOf442Bytes) {
    UsersFile users(dir_);
    const LoginNames names = users.ReadUserNames();
    EXPECT_THAT(names.names, IsEmpty());
    EXPECT_FALSE(names.firstPreselected);

    const std::string bytes = UsersBytes();
    ASSERT_EQ(bytes.size(), 442u);
    EXPECT_EQ(bytes, NewFile());
    // A few bytes by their absolute offsets, independent of the builders.
    EXPECT_EQ(bytes.substr(0, 4), std::string("108\0", 4));
    EXPECT_EQ(bytes.substr(26, 2), std::string("0\0", 2));
    EXPECT_EQ(bytes.substr(52, 5), std::string("NULL\0", 5));
    EXPECT_EQ(bytes.substr(78, 5), std::string("NULL\0", 5));
    EXPECT_EQ(bytes.substr(104, 2), std::string("0\0", 2));
    EXPECT_EQ(bytes.substr(130, 5), std::string("****\0", 5));
    EXPECT_EQ(bytes.substr(156, 6), std::string("false\0", 6));
    EXPECT_EQ(bytes.substr(182, 5), std::string("NULL\0", 5));
    // "NULL" fills 182 to 185, so everything from 186 to byte 442 must be zero.
    EXPECT_EQ(bytes.find_first_not_of('\0', 186), std::string::npos);
    EXPECT_FALSE(HasBackup());
}

TEST_F(UsersFileTest, FirstAndSecondUserByteForByte) {
    UsersFile users(dir_);
    users.ReadUserNames();

    CreateUser(users, "ALICE", "Secret");
    // 78 + 2 × 364 = 806: the claimed record plus the newly appended free record.
    EXPECT_EQ(UsersBytes(), Header("1", "ALICE") + Record("ALICE", "1", "Secret", "false") +
                                FreeRecord());
    EXPECT_EQ(UsersBytes().size(), 806u);

    // The first user never saved anything; the second still gets key 2.
    CreateUser(users, "BOB", "");
    EXPECT_EQ(UsersBytes(), Header("2", "BOB") + Record("ALICE", "1", "Secret", "false") +
                                Record("BOB", "2", "", "false") + FreeRecord());
    // 78 + 3 × 364 = 1170.
    EXPECT_EQ(UsersBytes().size(), 1170u);

    EXPECT_EQ(users.GetUserFileKey("ALICE"), "1");
    EXPECT_EQ(users.GetUserFileKey("BOB"), "2");
    EXPECT_EQ(users.GetPassword("ALICE"), "Secret");
    EXPECT_EQ(users.GetPassword("BOB"), "");  // empty, yet found
    // Records are counted from zero after the header: ALICE 0, BOB 1, and the free record 2, found
    // by its name "NULL".
    EXPECT_EQ(users.FindUserRecord("BOB"), 1u);
    EXPECT_EQ(users.FindUserRecord("NULL"), 2u);
    EXPECT_FALSE(users.IsNewUser("ALICE"));
    EXPECT_TRUE(users.IsNewUser("CAROL"));

    const LoginNames names = users.ReadUserNames();
    // The last login name comes first and is not repeated; the rest follow in file order, and
    // firstPreselected says the first entry came from the header.
    EXPECT_THAT(names.names, ElementsAre("BOB", "ALICE"));
    EXPECT_TRUE(names.firstPreselected);
}

TEST_F(UsersFileTest, FieldsAreReadToTheirFirstZeroAndWrittenZeroPadded) {
    UsersFile users(dir_);
    // Before ReadUserNames nothing has created the file, so there is nothing to read.
    EXPECT_FALSE(users.ReadField(0, 26));  // no file yet
    users.ReadUserNames();
    EXPECT_EQ(users.ReadField(0, 26), "108");
    // 78 + 78 = 156 is the first record's save field.
    EXPECT_EQ(users.ReadField(78 + 78, 26), "false");
    // The last 26 bytes of the 260-byte field are all zero: a present but empty text, unlike the
    // empty optional past the end.
    EXPECT_EQ(users.ReadField(442 - 26, 26), "");
    EXPECT_FALSE(users.ReadField(442, 26));       // at the end of the file
    // 432 + 26 = 458 runs past 442, so a field must lie wholly inside the file.
    EXPECT_FALSE(users.ReadField(442 - 10, 26));  // running over it

    // The two bytes left over from "NULL" are zeroed, so reading stops after "AB".
    EXPECT_TRUE(users.WriteField(52, "AB", 26));  // over the longer "NULL"
    EXPECT_EQ(UsersBytes().substr(52, 26), Field("AB"));
    // Offset 443 lies one byte past the end; refused rather than leaving a hole.
    EXPECT_FALSE(users.WriteField(443, "X", 26));  // would leave a gap
    EXPECT_FALSE(users.WriteField(0, "X", 0));
    EXPECT_EQ(UsersBytes().size(), 442u);
    // Writing exactly at the end appends: the file grows by one field.
    EXPECT_TRUE(users.WriteField(442, "X", 26));
    EXPECT_EQ(UsersBytes().substr(442), Field("X"));
}

TEST_F(UsersFileTest, EnsureFreeRecordLeavesAFreeLastRecordAlone) {
    UsersFile users(dir_);
    users.ReadUserNames();
    // The last record is already free, so nothing is appended.
    EXPECT_TRUE(users.EnsureFreeRecord());
    EXPECT_EQ(UsersBytes(), NewFile());

    // A header alone gets its free record.
    WriteUsers(Header("0", "NULL"));
    // A file without any record gets one free record appended, 78 → 442 bytes.
    EXPECT_TRUE(users.EnsureFreeRecord());
    EXPECT_EQ(UsersBytes(), NewFile());
}

TEST_F(UsersFileTest, UnrecognisedFilesAreKeptAsBackupAndReplaced) {
    // An older version, cuts inside the version field and inside the header, a version text that
    // is not exactly "108", and unrelated text: each counts as unrecognised.
    const std::string cases[] = {
        Header("3", "ALICE", "107") + Record("ALICE", "3", "pw", "true") + FreeRecord(),
        "108",                             // cut inside the version field
        Header("0", "NULL").substr(0, 60), // cut inside the header
        Field("1080"),
        "some other file\n",
    };
    for (const std::string& old : cases) {
        SCOPED_TRACE(old);
        // Without this, a backup from the previous row could satisfy the backup check.
        EmptyFolder();
        WriteUsers(old);
        UsersFile users(dir_);
        EXPECT_THAT(users.ReadUserNames().names, IsEmpty());
        EXPECT_EQ(UsersBytes(), NewFile());
        // The backup holds the old bytes unchanged, so nothing is lost by the replacement.
        EXPECT_EQ(ScratchDir::Read(dir_ / "Vendriks.usr.backup-1"), old);
    }
}

TEST_F(UsersFileTest, EmptyFileIsReplacedWithoutBackup) {
    // An empty file has nothing worth keeping, so it is replaced without a backup.
    WriteUsers("");
    UsersFile users(dir_);
    EXPECT_THAT(users.ReadUserNames().names, IsEmpty());
    EXPECT_EQ(UsersBytes(), NewFile());
    EXPECT_FALSE(HasBackup());
}

TEST_F(UsersFileTest, UnreadableFileIsNeitherReplacedNorLost) {
    fs::create_directory(UsersPath());  // stands where the file should be
    UsersFile users(dir_);
    EXPECT_THAT(users.ReadUserNames().names, IsEmpty());
    // What cannot be read is neither deleted nor replaced by a new file.
    EXPECT_TRUE(fs::is_directory(UsersPath()));
}

TEST_F(UsersFileTest, OperationsChangeNothingInAForeignFile) {
    // Version "107" makes the file foreign; every call below must refuse it and leave its bytes as
    // they are.
    const std::string foreign =
        Header("3", "ALICE", "107") + Record("ALICE", "3", "pw", "false") + Record("BOB", "", "", "");
    WriteUsers(foreign);
    UsersFile users(dir_);
    EXPECT_FALSE(users.SetLastLoginName("X"));
    EXPECT_FALSE(users.SetFreeRecordPassword("pw"));
    EXPECT_FALSE(users.ClaimFreeRecord("X"));
    EXPECT_FALSE(users.AssignFileKey("ALICE"));
    EXPECT_FALSE(users.EnsureFreeRecord());
    EXPECT_FALSE(users.SetPassword("ALICE", "x"));
    EXPECT_FALSE(users.SetSavePassword("ALICE", true));
    EXPECT_FALSE(users.FindUserRecord("ALICE"));
    EXPECT_FALSE(users.GetUserFileKey("ALICE"));
    EXPECT_EQ(UsersBytes(), foreign);

    // Nor do they create a missing file: only the login list does.
    fs::remove(UsersPath());
    EXPECT_FALSE(users.EnsureFreeRecord());
    EXPECT_FALSE(users.SetLastLoginName("X"));
    EXPECT_FALSE(fs::exists(UsersPath()));
}

TEST_F(UsersFileTest, LoginListOrder) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
        bool preselected;
    };
    const std::string alice = Record("ALICE", "1", "", "false");
    const std::string bob = Record("BOB", "2", "", "false");
    // The last row has a name field of 26 'N' and no zero byte: the reader keeps only 25. The
    // cut-short row keeps 100 bytes of BOB, whose name field is whole, yet BOB is not listed.
    const Case cases[] = {
        {"no last name", Header("2", "NULL") + alice + bob + FreeRecord(), {"ALICE", "BOB"}, false},
        {"last name without a record", Header("2", "CAROL") + alice + bob + FreeRecord(),
         {"CAROL", "ALICE", "BOB"}, true},
        {"last name with a record, listed once", Header("2", "BOB") + alice + bob + FreeRecord(),
         {"BOB", "ALICE"}, true},
        {"file order, not sorted", Header("2", "NULL") + bob + alice + FreeRecord(),
         {"BOB", "ALICE"}, false},
        {"a doubled name once", Header("2", "NULL") + alice + alice + FreeRecord(), {"ALICE"}, false},
        {"empty names are not listed", Header("2", "") + Record("", "1", "", "false") + bob,
         {"BOB"}, false},
        {"a record cut short is not a record",
         Header("2", "NULL") + alice + bob.substr(0, 100), {"ALICE"}, false},
        {"a name without its zero byte keeps 25 characters",
         Header("1", "NULL") + std::string(26, 'N') + alice.substr(26), {std::string(25, 'N')},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteUsers(c.bytes);
        UsersFile users(dir_);
        const LoginNames names = users.ReadUserNames();
        EXPECT_EQ(names.names, c.names);
        EXPECT_EQ(names.firstPreselected, c.preselected);
        // Even a file with a cut record or without a free record is not repaired by reading.
        EXPECT_EQ(UsersBytes(), c.bytes);  // reading changes nothing
    }
}

TEST_F(UsersFileTest, NamesAndPasswordsKeepAtMost25Characters) {
    UsersFile users(dir_);
    users.ReadUserNames();
    const std::string name25(25, 'A');
    const std::string password25 = "abcdefghijklmnopqrstuvwxy";
    // 25 characters plus one zero byte fill a 26-byte field exactly.
    CreateUser(users, name25, password25);
    // Exactly fits: each field keeps one terminating zero byte.
    const std::string bytes = UsersBytes();
    // The same name sits in the header's last login name at 52 and in the record's name at 78.
    EXPECT_EQ(bytes.substr(52, 26), name25 + '\0');
    EXPECT_EQ(bytes.substr(78, 26), name25 + '\0');
    EXPECT_EQ(bytes.substr(130, 26), password25 + '\0');

    // Longer texts are cut to 25 on the way in and matched in that form.
    const std::string name30 = std::string(25, 'B') + "EXTRA";
    // Both the name and the password are cut to 25 before being stored.
    CreateUser(users, name30, password25 + "zzzzz");
    EXPECT_EQ(users.ReadUserNames().names[0], std::string(25, 'B'));
    // The lookup cuts its argument the same way, so the 30-character name and its 25-character
    // form find the same record.
    EXPECT_EQ(users.GetPassword(name30), password25);
    EXPECT_EQ(users.GetPassword(std::string(25, 'B')), password25);
    EXPECT_EQ(users.GetUserFileKey(name30), "2");
    // Header, two users and the free record: 78 + 3 × 364.
    EXPECT_EQ(UsersBytes().size(), 78u + 3 * 364u);
    // Fitting also stops at an embedded zero byte, as reading would.
    EXPECT_EQ(FitUserFieldText(std::string("ab\0cd", 5)), "ab");
}

TEST_F(UsersFileTest, PasswordIsSavedUnlessExactlyFalse) {
    struct Case {
        const char* stored;
        bool saved;
    };
    const Case cases[] = {
        {"false", false}, {"true", true}, {"", true},
        {"FALSE", true},  {"False", true}, {"false ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteUsers(Header("1", "ALICE") + Record("ALICE", "1", "pw", c.stored) + FreeRecord());
        UsersFile users(dir_);
        EXPECT_EQ(users.IsPasswordSaved("ALICE"), c.saved);
    }
    UsersFile users(dir_);
    // A name without a record reports not saved.
    EXPECT_FALSE(users.IsPasswordSaved("NOBODY"));
}

TEST_F(UsersFileTest, SavePasswordAndPasswordChangesTouchOnlyTheirField) {
    WriteUsers(Header("2", "BOB") + Record("ALICE", "1", "a", "false") +
               Record("BOB", "2", "b", "false") + FreeRecord());
    UsersFile users(dir_);
    EXPECT_TRUE(users.SetSavePassword("BOB", true));
    EXPECT_TRUE(users.SetPassword("ALICE", "New"));
    EXPECT_EQ(UsersBytes(), Header("2", "BOB") + Record("ALICE", "1", "New", "false") +
                                Record("BOB", "2", "b", "true") + FreeRecord());
    EXPECT_TRUE(users.SetSavePassword("BOB", false));
    // BOB's record starts at 78 + 364 = 442, so his save field is at 442 + 78 = 520.
    EXPECT_EQ(UsersBytes().substr(78 + 364 + 78, 26), Field("false"));
}

TEST_F(UsersFileTest, NameBasedOperationsReportAMissingName) {
    const std::string bytes = Header("1", "ALICE") + Record("ALICE", "1", "a", "false") + FreeRecord();
    WriteUsers(bytes);
    UsersFile users(dir_);
    EXPECT_FALSE(users.FindUserRecord("BOB"));
    EXPECT_FALSE(users.GetPassword("BOB"));
    EXPECT_FALSE(users.GetUserFileKey("BOB"));
    EXPECT_FALSE(users.SetPassword("BOB", "x"));
    EXPECT_FALSE(users.SetSavePassword("BOB", true));
    // No key is used up for a name without a record.
    EXPECT_FALSE(users.AssignFileKey("BOB"));
    EXPECT_EQ(UsersBytes(), bytes);
}

TEST_F(UsersFileTest, ClaimFreeRecordRefusesNamesThatWouldBreakTheList) {
    const std::string bytes = Header("1", "ALICE") + Record("ALICE", "1", "a", "false") + FreeRecord();
    // Refused: an empty name, the free record's marker "NULL", a name already there, and one that
    // starts with a zero byte and so would read back as empty.
    const std::vector<std::string> refused = {"", "NULL", "ALICE", std::string("\0X", 2)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        WriteUsers(bytes);
        UsersFile users(dir_);
        EXPECT_FALSE(users.ClaimFreeRecord(name));
        EXPECT_EQ(UsersBytes(), bytes);
    }
    // Without a free record nothing is claimed.
    const std::string full = Header("1", "ALICE") + Record("ALICE", "1", "a", "false");
    WriteUsers(full);
    UsersFile users(dir_);
    EXPECT_FALSE(users.ClaimFreeRecord("BOB"));
    EXPECT_FALSE(users.SetFreeRecordPassword("b"));
    EXPECT_EQ(UsersBytes(), full);
}

TEST_F(UsersFileTest, TruncatedRecordIsReplacedByAFreeRecordAfterABackup) {
    const std::string whole = Header("2", "BOB") + Record("ALICE", "1", "a", "false");
    // 200 of BOB's 364 bytes: not a whole record, so BOB counts as new and has no password.
    const std::string cut = whole + Record("BOB", "2", "b", "false").substr(0, 200);
    WriteUsers(cut);
    UsersFile users(dir_);
    EXPECT_TRUE(users.IsNewUser("BOB"));
    EXPECT_FALSE(users.GetPassword("BOB"));
    EXPECT_TRUE(users.EnsureFreeRecord());
    // The partial record is dropped and a whole free record takes its place, after a backup of the
    // cut file.
    EXPECT_EQ(UsersBytes(), whole + FreeRecord());
    EXPECT_EQ(ScratchDir::Read(dir_ / "Vendriks.usr.backup-1"), cut);

    // A cut-off tail behind a free record is left for later.
    const std::string tail = whole + FreeRecord() + "junk";
    WriteUsers(tail);
    // The same object sees bytes rewritten after it was made, so it reads the file on each call.
    EXPECT_TRUE(users.EnsureFreeRecord());
    EXPECT_EQ(UsersBytes(), tail);
}

TEST_F(UsersFileTest, NewKeysSkipOverFilesAlreadyThere) {
    struct Case {
        const char* what;
        std::string lastKey;
        std::vector<std::string> present;
        std::string expected;
    };
    // The new key starts at the last key plus one and moves up while usr<k>.ini, usr<k>.dat,
    // history<k>.dat or info<k>.dat exists. With usr1.ini, history2.dat and info3.dat, keys 1 to 3
    // are taken and 4 is handed out; usr10.dat does not block key 1; leading digits of the last
    // key are read, so "007" gives 8 and "12abc" gives 13.
    const Case cases[] = {
        {"nothing there", "0", {}, "1"},
        {"settings", "0", {"usr1.ini"}, "2"},
        {"bill data", "0", {"usr1.dat"}, "2"},
        {"history", "0", {"history1.dat"}, "2"},
        {"information", "0", {"info1.dat"}, "2"},
        {"several keys in a row", "0", {"usr1.ini", "history2.dat", "info3.dat"}, "4"},
        {"a gap is used", "0", {"usr1.ini", "usr3.ini"}, "2"},
        {"only above the last key", "4", {"usr1.ini"}, "5"},
        {"files of other keys", "0", {"usr10.dat", "usr.dat", "history.dat"}, "1"},
        {"last key with leading zeros", "007", {}, "8"},
        {"leading digits only", "12abc", {}, "13"},
        {"no digits", "abc", {}, "1"},
        {"empty", "", {}, "1"},
        {"carry", "999", {}, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyFolder();
        for (const std::string& name : c.present) Touch(name);
        WriteUsers(Header(c.lastKey, "NEW") + Record("NEW", "0", "", "false") + FreeRecord());
        UsersFile users(dir_);
        EXPECT_EQ(users.AssignFileKey("NEW"), c.expected);
        EXPECT_EQ(users.GetUserFileKey("NEW"), c.expected);
        // The header's last key at offset 26 is moved to the key just handed out.
        EXPECT_EQ(UsersBytes().substr(26, 26), Field(c.expected));
    }
}

TEST_F(UsersFileTest, AfterAReplacedFileTheFirstUserKeepsOffTheOldFiles) {
    WriteUsers(Header("1", "OLD", "107") + Record("OLD", "1", "pw", "false") + FreeRecord());
    ScratchDir::Write(dir_ / "usr1.dat", "old bills\r\n");
    Touch("history1.dat");
    UsersFile users(dir_);
    EXPECT_THAT(users.ReadUserNames().names, IsEmpty());
    CreateUser(users, "NEW", "pw");
    // usr1.dat and history1.dat from the replaced file still block key 1, so the first new user
    // gets 2 and the old bills stay untouched.
    EXPECT_EQ(users.GetUserFileKey("NEW"), "2");
    EXPECT_EQ(ScratchDir::Read(dir_ / "usr1.dat"), "old bills\r\n");
    EXPECT_TRUE(HasBackup());
}

TEST_F(UsersFileTest, NewKeysSkipKeysOfOtherRecordsAndLinks) {
    // The last key was lost, yet ALICE still holds key 1.
    WriteUsers(Header("0", "NEW") + Record("ALICE", "1", "", "false") +
               Record("NEW", "0", "", "false") + FreeRecord());
    // A dangling link still counts as taken, so key 2 is skipped as well as ALICE's key 1.
    fs::create_symlink(dir_ / "elsewhere.dat", dir_ / "usr2.dat");  // dangling
    UsersFile users(dir_);
    EXPECT_EQ(users.AssignFileKey("NEW"), "3");
}

// Once the next key would not fit its field, the new person gets the first
// free key rather than none, so the name stays usable; the last key handed
// out stays the largest.
TEST_F(UsersFileTest, BeyondWhatAFieldHoldsTheFirstFreeKeyIsHandedOut) {
    // 25 nines fill the key field; the next key would need 26 digits and so no longer fits.
    const std::string nines(25, '9');
    WriteUsers(Header(nines, "NEW") + Record("ALICE", "1", "", "false") + Record("BOB", nines, "", "false") +
               Record("NEW", "0", "", "false") + FreeRecord());
    Touch("history2.dat");
    UsersFile users(dir_);
    // Key 1 belongs to ALICE and key 2 has history2.dat, so the first free key is 3.
    EXPECT_EQ(users.AssignFileKey("NEW"), "3");
    EXPECT_EQ(users.GetUserFileKey("NEW"), "3");
    // The header keeps the 25 nines, so later keys are not taken from below it.
    EXPECT_EQ(users.ReadField(26, 26), nines);
}

// A new free record that the disk cannot take in full is not left half
// written: the file keeps its old length, and the failure is reported.
TEST_F(UsersFileTest, AppendedRecordIsAllOrNothing) {
    const std::string bytes = Header("1", "ANNA") + Record("ANNA", "1", "pw", "false");
    WriteUsers(bytes);
    UsersFile users(dir_);
    {
        // The limit lasts until the end of this block and leaves room for 100 more bytes, less
        // than a 364-byte record.
        const test::FileSizeLimit fullDisk(bytes.size() + 100);
        EXPECT_FALSE(users.EnsureFreeRecord());
        // Writing only the 260-byte field at the end fails the same way, with no partial growth.
        EXPECT_FALSE(users.WriteField(static_cast<long long>(bytes.size()), "NULL", 260));
    }
    EXPECT_EQ(UsersBytes(), bytes);
    EXPECT_TRUE(users.EnsureFreeRecord());
    // With the limit gone, the same object appends the whole record.
    EXPECT_EQ(UsersBytes(), bytes + FreeRecord());
}

// Every write of the users file goes through the file layer. Whichever of
// its operations fails, the write reports it with the system's reason (or
// is made in full) and the file keeps its length unless the write grew it in
// full; the next try, with the disk well again, makes the write.
TEST_F(UsersFileTest, EveryWriteTellsAFailingFileLayerWithItsReason) {
    using Fault = FaultyFileLayer::Fault;
    const std::string before = Header("1", "ANNA") + Record("ANNA", "1", "pw", "false") + FreeRecord();
    // Claiming only renames the free record, so BOB keeps the key "0" and password "****" and no
    // new free record follows.
    const std::string grown = Header("1", "ANNA") + Record("ANNA", "1", "pw", "false") + Record("BOB", "0", "****", "false");
    struct Case {
        const char* name;
        std::string start;
        std::function<SaveResult(UsersFile&)> write;
        std::string after;
    };
    const Case cases[] = {
        {"last login name", before, [](UsersFile& u) { return u.SetLastLoginName("BOB"); },
         Header("1", "BOB") + Record("ANNA", "1", "pw", "false") + FreeRecord()},
        {"save password", before, [](UsersFile& u) { return u.SetSavePassword("ANNA", true); },
         Header("1", "ANNA") + Record("ANNA", "1", "pw", "true") + FreeRecord()},
        {"password", before, [](UsersFile& u) { return u.SetPassword("ANNA", "new"); },
         Header("1", "ANNA") + Record("ANNA", "1", "new", "false") + FreeRecord()},
        {"free record password", before, [](UsersFile& u) { return u.SetFreeRecordPassword("x"); },
         Header("1", "ANNA") + Record("ANNA", "1", "pw", "false") + Record("NULL", "0", "x", "false")},
        {"claim", before, [](UsersFile& u) { return u.ClaimFreeRecord("BOB"); }, grown},
        {"new free record", grown, [](UsersFile& u) { return u.EnsureFreeRecord(); }, grown + FreeRecord()},
        {"new file", before, [](UsersFile& u) { return u.CreateUsersFile(); }, NewFile()},
    };
    for (const Case& c : cases) {
        // The first pass runs the write with no fault to count how many file-layer operations it
        // takes.
        int operations = 0;
        {
            WriteUsers(c.start);
            FaultyFileLayer counting;
            UsersFile users(dir_, counting);
            ASSERT_TRUE(c.write(users)) << c.name;
            ASSERT_EQ(UsersBytes(), c.after) << c.name;
            operations = counting.Operations();
        }
        int reported = 0;
        // Then each operation in turn is made to fail once, starting from the same bytes.
        for (int n = 1; n <= operations; ++n) {
            SCOPED_TRACE(std::string(c.name) + ", operation " + std::to_string(n));
            WriteUsers(c.start);
            FaultyFileLayer failing(FaultyFileLayer::Fault::kFailOne, n);
            // Capping each write at 100 bytes splits a record into several writes, so failures can
            // also land in the middle of one.
            failing.SetMaxWrite(100);  // a record takes several writes
            UsersFile users(dir_, failing);
            const SaveResult result = c.write(users);
            // Success means the change is in the file; a failure after the
            // write took effect (a flush, a close) is still told. Only a
            // failure that cost nothing (closing the file after reading it)
            // may pass.
            const std::string after = UsersBytes();
            if (result) {
                EXPECT_EQ(after, c.after) << "a failing operation was not reported";
                continue;
            }
            ++reported;
            EXPECT_EQ(result.problem, FileProblem::kFailed);
            EXPECT_EQ(result.error, EIO);
            // A failed write may leave the file as it was, complete, or at its old length with
            // part overwritten, but never grown in part.
            EXPECT_TRUE(after == c.start || after == c.after || after.size() == c.start.size())
                << "the file grew in part";
            // Turns faults off on the same layer, so the retry runs through the object that
            // failed.
            failing.FailAt(Fault::kNone, 0);
            if (after != c.after) {
                EXPECT_TRUE(c.write(users)) << "the next try";
            }
            EXPECT_EQ(UsersBytes(), c.after);
        }
        // At most one operation may fail without being reported.
        EXPECT_GE(reported, operations - 1) << c.name << ": at most the close after a read may fail untold";
    }
}

// Whatever stands at the name instead of a regular file is neither read nor
// replaced nor copied, and the login list says why.
TEST_F(UsersFileTest, ALinkOrAnythingButARegularFileIsLeftAlone) {
    for (const test::Intruder intruder : test::kIntruders) {
        SCOPED_TRACE(test::NameOf(intruder));
        EmptyFolder();
        const std::string secret = Header("1", "EVE") + Record("EVE", "1", "secret", "false") + FreeRecord();
        // The secret bytes sit in "private", so a link pointing there would let them be read if it
        // were followed.
        test::PlantIntruder(intruder, UsersPath(), dir_ / "private", secret);
        UsersFile users(dir_);
        const LoginNames names = users.ReadUserNames();
        const bool link = intruder == test::Intruder::kLinkToFile || intruder == test::Intruder::kDanglingLink;
        // Links report kLink; everything else that is not a regular file reports kNotRegular.
        EXPECT_EQ(names.problem, link ? FileProblem::kLink : FileProblem::kNotRegular);
        EXPECT_THAT(names.names, IsEmpty());
        EXPECT_FALSE(users.IsPasswordSaved("EVE"));
        EXPECT_FALSE(users.GetPassword("EVE").has_value());
        EXPECT_FALSE(users.SetPassword("EVE", "mine"));
        EXPECT_FALSE(HasBackup());
        // A link stays a link: nothing was written in its place.
        EXPECT_EQ(fs::is_symlink(UsersPath()), link);
        if (intruder == test::Intruder::kLinkToFile) {
            // The target behind the link is not overwritten either.
            EXPECT_EQ(ScratchDir::Read(dir_ / "private"), secret);
        }
    }
}

// A stored key is used only if it is all decimal digits; anything else, such as dots, slashes,
// spaces or signs, yields no key, so no file name is built from it.
TEST_F(UsersFileTest, OnlyDecimalKeysNameFiles) {
    struct Case {
        std::string stored;
        bool valid;
    };
    const Case cases[] = {
        {"1", true},     {"12", true},    {"007", true},   {"", false},
        {"..", false},   {"../x", false}, {"1/2", false},  {"/etc/x", false},
        {"abc", false},  {"1a", false},   {" 1", false},   {"-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteUsers(Header("1", "ALICE") + Record("ALICE", c.stored, "", "false") + FreeRecord());
        UsersFile users(dir_);
        const std::optional<std::string> expected =
            c.valid ? std::optional<std::string>(c.stored) : std::nullopt;
        EXPECT_EQ(users.GetUserFileKey("ALICE"), expected);
    }
}

}  // namespace
}  // namespace vendriks
