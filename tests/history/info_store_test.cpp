/*
 * Tests the info store, which keeps one fixed-size record per bill in the info file: a bracketed
 * name field, then account, contacts and notes fields, each cut short enough to keep its closing
 * zero. The tests change the file through Committed transactions or write raw bytes with
 * WriteBytes. They then compare the exact bytes with Info() and the texts with ReadInfoRecord.
 * Scans act on the first record whose name matches, a removed bill leaves a "[]" record of zeros
 * in its place, and a short fragment at the end never counts as a record.
 */
#include "history/info_store.h"

#include <gtest/gtest.h>

#include <string>

#include "history/history_store.h"
#include "tests/history/store_fixture.h"

namespace vendriks {
namespace {

// The date handed to each UpdateRecords call for removals and renames.
const Date kToday{2024, 2, 29};

class InfoStoreTest : public StoreFixture {
protected:
    // Builds the bytes of one whole record: three fields of the fixture's default size, then the
    // 320-byte notes field; the offsets used in ReadingIgnoresBytesAfterTheZero put the fields at
    // 0, 80, 160 and 240.
    static std::string Record(std::string_view header, std::string_view account, std::string_view contacts,
                              std::string_view notes) {
        return Field(header) + Field(account) + Field(contacts) + Field(notes, 320);
    }
    // The header is not compared here; found must still be true even when every expected text is
    // empty, so an empty record counts as present.
    static void ExpectTexts(const InfoLookup& lookup, const InfoRecord& expected) {
        EXPECT_TRUE(lookup.found);
        EXPECT_EQ(lookup.record.accountNumber, expected.accountNumber);
        EXPECT_EQ(lookup.record.contactNumbers, expected.contactNumbers);
        EXPECT_EQ(lookup.record.additionalInfo, expected.additionalInfo);
    }
};

TEST_F(InfoStoreTest, AppendReadAndRewriteInPlace) {
    const InfoRecord first{"AC-1001", "555-0100\r\n555-0199", "Paid by check.\r\nDue on the 1st."};
    // The first append creates the file holding exactly this one record.
    ASSERT_TRUE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Rent", first); }));
    EXPECT_EQ(Info(), Record("[Rent]", "AC-1001", "555-0100\r\n555-0199", "Paid by check.\r\nDue on the 1st."));
    ExpectTexts(ReadInfoRecord(files_, "Rent"), first);

    // An empty InfoRecord still takes a full record, so the file grows by kInfoRecordSize.
    ASSERT_TRUE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Gas", InfoRecord{}); }));
    EXPECT_EQ(Info().size(), 2 * kInfoRecordSize);
    ExpectTexts(ReadInfoRecord(files_, "Gas"), InfoRecord{});

    const InfoRecord second{"AC-2", "", "Short"};
    // The rewrite keeps Rent in its first place and zeroes out the tail of its older, longer
    // texts; the Gas record is left untouched.
    ASSERT_TRUE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, "Rent", second); }));
    EXPECT_EQ(Info(), Record("[Rent]", "AC-2", "", "Short") + Record("[Gas]", "", "", ""));
    ExpectTexts(ReadInfoRecord(files_, "Rent"), second);
}

TEST_F(InfoStoreTest, BillWithoutRecordIsNotFound) {
    // Reading a store that does not exist yet creates the info file empty and reports not found
    // with empty texts.
    const InfoLookup missingStore = ReadInfoRecord(files_, "Rent");
    EXPECT_FALSE(missingStore.found);
    EXPECT_TRUE(missingStore.record.accountNumber.empty());
    EXPECT_TRUE(std::filesystem::exists(files_.InfoPath()));
    EXPECT_EQ(Info(), "");

    // "[Rent]]" only starts like Rent's header, and "[]" is a freed record; neither matches Rent,
    // and an empty name must not match the freed one.
    WriteBytes(files_.InfoPath(), Record("[Rent]]", "x", "y", "z") + Record("[]", "", "", ""));
    EXPECT_FALSE(ReadInfoRecord(files_, "Rent").found);
    EXPECT_FALSE(ReadInfoRecord(files_, "").found) << "an empty name must not find a freed record";
}

TEST_F(InfoStoreTest, TextsLongerThanTheirFieldsAreCutKeepingTheZero) {
    // Each field keeps room for its zero: 100 account characters become 79 in the 80-byte field,
    // 80 contact characters become 79, and 400 notes characters become 319 of 320.
    const InfoRecord tooLong{std::string(100, 'a'), std::string(80, 'c'), std::string(400, 'n')};
    ASSERT_TRUE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Rent", tooLong); }));
    EXPECT_EQ(Info(), Record("[Rent]", std::string(79, 'a'), std::string(79, 'c'), std::string(319, 'n')));
    ExpectTexts(ReadInfoRecord(files_, "Rent"), InfoRecord{std::string(79, 'a'), std::string(79, 'c'), std::string(319, 'n')});

    // A zero byte inside a text ends it, so "12\0" "34" is stored as "12" and the rest of the
    // field is zeros.
    const InfoRecord withZero{std::string("12\0" "34", 5), "", ""};
    ASSERT_TRUE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, "Rent", withZero); }));
    EXPECT_EQ(Info(), Record("[Rent]", "12", "", ""));
}

TEST_F(InfoStoreTest, ReadingIgnoresBytesAfterTheZero) {
    // Bytes after a field's zero are not part of its text: "[Rent]" has its zero at offset 6,
    // "acct" starting at 80 ends at 84, and "notes" starting at 240 ends at 245, so the bytes put
    // after them change nothing read.
    std::string record = Record("[Rent]", "acct", "phone", "notes");
    record.replace(7, 3, "xyz");         // after the header's zero
    record.replace(80 + 5, 4, "more");   // after the account number's zero
    record.replace(240 + 6, 3, "end");   // after the notes' zero
    WriteBytes(files_.InfoPath(), record);
    ExpectTexts(ReadInfoRecord(files_, "Rent"), InfoRecord{"acct", "phone", "notes"});
}

TEST_F(InfoStoreTest, EveryScanActsOnTheFirstMatchingRecord) {
    // With two records named Rent, the read returns r1, and the rewrite replaces r1 and leaves r2
    // as it was.
    WriteBytes(files_.InfoPath(), Record("[Gas]", "g", "", "") + Record("[Rent]", "r1", "", "") +
                                      Record("[Rent]", "r2", "", ""));
    ExpectTexts(ReadInfoRecord(files_, "Rent"), InfoRecord{"r1", "", ""});
    ASSERT_TRUE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, "Rent", InfoRecord{"new", "", ""}); }));
    EXPECT_EQ(Info(), Record("[Gas]", "g", "", "") + Record("[Rent]", "new", "", "") + Record("[Rent]", "r2", "", ""));
}

TEST_F(InfoStoreTest, ListOfBillsReadInOnePassFindsWhatEachFindsAlone) {
    // A freed "[]" record sits between Gas and the Rent records, and the names asked for repeat
    // and include one with no record.
    WriteBytes(files_.InfoPath(), Record("[Gas]", "g", "", "") + Field("[]", kInfoRecordSize) +
                                      Record("[Rent]", "r1", "c", "n") + Record("[Rent]", "r2", "", ""));
    const std::vector<std::string> names = {"Rent", "Water", "Gas", "Rent"};
    std::vector<InfoLookup> records;
    // One pass fills one lookup per name, in the order of names; Water finds nothing and both Rent
    // entries get the first Rent record, as separate ReadInfoRecord calls would.
    ASSERT_TRUE(ReadBillsInfoRecords(files_, names, StoreFile::Access::ReadExisting, records));
    ASSERT_EQ(records.size(), names.size());
    ExpectTexts(records[0], InfoRecord{"r1", "c", "n"});
    EXPECT_FALSE(records[1].found);
    ExpectTexts(records[2], InfoRecord{"g", "", ""});
    ExpectTexts(records[3], InfoRecord{"r1", "c", "n"});
}

TEST_F(InfoStoreTest, RecordsBeyondTheFirstReadBlockAreFound) {
    std::string store;
    // A thousand records of kInfoRecordSize each run far into the file, so the scans must read on
    // past their first block to reach the last ones.
    for (int i = 0; i < 1000; ++i) store += Record("[Bill " + std::to_string(i) + "]", std::to_string(i), "", "");
    WriteBytes(files_.InfoPath(), store);
    ExpectTexts(ReadInfoRecord(files_, "Bill 999"), InfoRecord{"999", "", ""});
    ASSERT_TRUE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, "Bill 998", InfoRecord{"x", "y", "z"}); }));
    // RemoveBill turns the whole record into "[]" followed by zeros at the same offset;
    // UpdateRecords does not pass the "$0.00" text on for a removal.
    ASSERT_TRUE(UpdateRecords(files_, RecordUpdate::RemoveBill, "Bill 997", "$0.00", kToday));
    // The expected file is the one written, with only records 998 and 997 replaced at their
    // offsets; every other record stays byte for byte the same.
    store.replace(998 * kInfoRecordSize, kInfoRecordSize, Record("[Bill 998]", "x", "y", "z"));
    store.replace(997 * kInfoRecordSize, kInfoRecordSize, Field("[]", kInfoRecordSize));
    EXPECT_EQ(Info(), store);
}

// When the record went away while the window was open (the bill's history
// was cleared, or it was deleted), saving appends the texts anew rather than
// losing them; the freed record keeps its place and is not reused.
TEST_F(InfoStoreTest, RewritingARecordThatIsGoneAppendsItAnew) {
    ASSERT_TRUE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Rent", InfoRecord{"old", "", ""}); }));
    ASSERT_TRUE(UpdateRecords(files_, RecordUpdate::RemoveBill, "Rent", "$0.00", kToday));
    // The removed bill's record stays in place as "[]" followed by zeros.
    EXPECT_EQ(Info(), Field("[]", kInfoRecordSize));
    EXPECT_FALSE(ReadInfoRecord(files_, "Rent").found);

    // The rewrite finds no Rent record and appends one after the freed record instead of reusing
    // it.
    ASSERT_TRUE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, "Rent", InfoRecord{"typed", "", ""}); }));
    EXPECT_EQ(Info(), Field("[]", kInfoRecordSize) + Record("[Rent]", "typed", "", ""));
    ExpectTexts(ReadInfoRecord(files_, "Rent"), InfoRecord{"typed", "", ""});
}

TEST_F(InfoStoreTest, RenamedBillKeepsItsTexts) {
    ASSERT_TRUE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Rent", InfoRecord{"a", "b", "c"}); }));
    // Only the header changes: the texts stay, and the old name no longer finds anything.
    ASSERT_TRUE(UpdateRecords(files_, RecordUpdate::RenameBill, "Rent", "Lease", kToday));
    EXPECT_FALSE(ReadInfoRecord(files_, "Rent").found);
    ExpectTexts(ReadInfoRecord(files_, "Lease"), InfoRecord{"a", "b", "c"});
    EXPECT_EQ(Info(), Record("[Lease]", "a", "b", "c"));
}

// A fragment cut short at the end is never taken for a record; a new record
// is written over it, after a copy of the file is kept.
TEST_F(InfoStoreTest, RecordCutShortAtTheEndIsNoRecord) {
    // The first 300 bytes of a Gas record: its header names Gas, but the record is cut short.
    const std::string fragment = Record("[Gas]", "g", "", "").substr(0, 300);
    const std::string stored = Record("[Rent]", "r", "", "") + fragment;
    WriteBytes(files_.InfoPath(), stored);
    // The fragment is not read as Gas's record, even though its header matches.
    EXPECT_FALSE(ReadInfoRecord(files_, "Gas").found);
    ASSERT_TRUE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, "Rent", InfoRecord{"r2", "", ""}); }));
    // Neither the rewrite of Rent nor the rename of Gas touches the fragment.
    ASSERT_TRUE(UpdateRecords(files_, RecordUpdate::RenameBill, "Gas", "Water", kToday));
    EXPECT_EQ(Info(), Record("[Rent]", "r2", "", "") + fragment);

    const std::string beforeAppend = Info();
    // The append writes its record where the fragment began, so the file holds whole records
    // again, and the bytes from before the append are kept in the file ending in ".backup-1".
    ASSERT_TRUE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Gas", InfoRecord{"g2", "", ""}); }));
    EXPECT_EQ(Info(), Record("[Rent]", "r2", "", "") + Record("[Gas]", "g2", "", ""));
    std::filesystem::path backup = files_.InfoPath();
    backup += ".backup-1";
    EXPECT_EQ(ReadBytes(backup), beforeAppend);
}

TEST_F(InfoStoreTest, RefusedNamesAndUnusableStoresWriteNothing) {
    // Refused names: an empty one, one holding a zero byte, and one of 78 characters, which with
    // its two brackets fills all 80 header bytes and leaves no room for the zero.
    for (const std::string& name : {std::string(), std::string("a\0b", 3), std::string(78, 'n')}) {
        EXPECT_FALSE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, name, InfoRecord{}); }));
        EXPECT_FALSE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, name, InfoRecord{}); }));
        EXPECT_FALSE(ReadInfoRecord(files_, name).found);
    }
    // None of the refused calls created the info file, not even the reads.
    EXPECT_FALSE(std::filesystem::exists(files_.InfoPath()));

    // A directory at the info path makes the store unusable: appends and rewrites fail their
    // transactions and reads find nothing.
    std::filesystem::create_directory(files_.InfoPath());
    EXPECT_FALSE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Rent", InfoRecord{}); }));
    EXPECT_FALSE(Committed([&](Transaction& t) { return RewriteInfoRecord(t, files_, "Rent", InfoRecord{}); }));
    EXPECT_FALSE(ReadInfoRecord(files_, "Rent").found);
}

}  // namespace
}  // namespace vendriks
