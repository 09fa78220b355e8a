/*
 * Tests the payment history store: a file of 80-byte records in which an entry is a bill header
 * record "[name]" followed by a payment line record, and a "[]" header marks a free record.
 * Payments, removals and renames go through UpdateRecords, or through Transaction callbacks run by
 * Committed, and the tests read the raw bytes back with History and Info. Removals and renames
 * also change the information store, and neither store changes when one of them cannot be used.
 * StoreModel restates the record rules in memory, and the random tests check the real store and
 * the batch operations byte for byte against it or against one-by-one calls.
 */
#include "history/history_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "history/info_store.h"
#include "tests/history/store_fixture.h"

namespace vendriks {
namespace {

// Every payment made through Pay or Update is dated this day, so expected lines can be built with
// Line.
const Date kToday{1999, 1, 15};
// What PaymentLine gives for kToday and $12.34.
const char* const kLine = "01/15/1999    Payment made ------- $12.34";

class HistoryStoreTest : public StoreFixture {
protected:
    // The day defaults to kToday; the batch test passes each payment's own date.
    bool Pay(std::string_view bill, std::string_view amount, const Date& day = kToday) {
        return UpdateRecords(files_, RecordUpdate::AddPayment, bill, amount, day);
    }
    bool Update(RecordUpdate mode, std::string_view bill, std::string_view text) {
        return UpdateRecords(files_, mode, bill, text, kToday);
    }
    // An entry is two fields, header then payment line, each padded by Field to one record.
    static std::string Entry(std::string_view header, std::string_view line) { return Field(header) + Field(line); }
    static std::string Line(std::string_view amount) { return std::string("01/15/1999    Payment made ------- ") + std::string(amount); }
    static std::string Free() { return Field("[]"); }
    // A freed entry is a "[]" header followed by an empty line record, as RemoveBill and
    // RemovePayment leave it.
    static std::string FreedEntry() { return Field("[]") + Field(""); }
};

TEST_F(HistoryStoreTest, HeaderAndPaymentLineTexts) {
    EXPECT_EQ(BillHeader("Rent"), "[Rent]");
    EXPECT_EQ(BillHeader("Rent]"), "[Rent]]");
    EXPECT_EQ(PaymentLine(kToday, "$12.34"), kLine);
    // 10 date characters, 4 spaces, "Payment made", a space, 7 dashes, a space and 6 amount
    // characters: 41.
    EXPECT_EQ(std::string(kLine).size(), 41u);
    EXPECT_EQ(PaymentLine(Date{2041, 12, 3}, "$-5.00"), "12/03/2041    Payment made ------- $-5.00");
}

TEST_F(HistoryStoreTest, FirstPaymentOnMissingOrEmptyStoreMakesOneEntry) {
    for (bool existsEmpty : {false, true}) {
        SCOPED_TRACE(existsEmpty ? "empty store" : "missing store");
        // The file is removed at the start of each round, so the second round starts from an
        // existing empty file rather than from the first round's entry.
        std::filesystem::remove(files_.HistoryPath());
        if (existsEmpty) WriteBytes(files_.HistoryPath(), "");
        ASSERT_TRUE(Pay("Rent", "$12.34"));
        EXPECT_EQ(History(), Entry("[Rent]", kLine));
        // A payment touches only the history store; no information store is created.
        EXPECT_FALSE(std::filesystem::exists(files_.InfoPath()));
    }
}

// The earliest free record is reused; the record appended on each payment
// stays behind as a free record at the end until a payment takes it.
TEST_F(HistoryStoreTest, FreedEntryIsReusedAndAppendedFreeRecordTakenLater) {
    ASSERT_TRUE(Pay("Rent", "$1.00"));
    ASSERT_TRUE(Pay("Rent", "$2.00"));
    ASSERT_TRUE(Pay("Rent", "$3.00"));
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", Line("$2.00")));
    // The freed entry keeps its place: the entries after it do not move.
    EXPECT_EQ(History(), Entry("[Rent]", Line("$1.00")) + FreedEntry() + Entry("[Rent]", Line("$3.00")));

    // This payment appends a free record as the seventh, then writes into the earliest free
    // record, the freed second entry, so the appended one is left at the end: seven records of 80
    // bytes, 560.
    ASSERT_TRUE(Pay("Rent", "$4.00"));
    EXPECT_EQ(History(), Entry("[Rent]", Line("$1.00")) + Entry("[Rent]", Line("$4.00")) +
                             Entry("[Rent]", Line("$3.00")) + Free());
    EXPECT_EQ(History().size(), 560u);

    // Gas's payment appends an eighth record; the earliest free record is now the seventh, so the
    // entry fills the seventh and eighth: 640 bytes and no free record left.
    ASSERT_TRUE(Pay("Gas", "$5.00"));
    EXPECT_EQ(History(), Entry("[Rent]", Line("$1.00")) + Entry("[Rent]", Line("$4.00")) +
                             Entry("[Rent]", Line("$3.00")) + Entry("[Gas]", Line("$5.00")));
    EXPECT_EQ(History().size(), 640u);
    // Lines come back in file order, so $4.00 reads before $3.00.
    EXPECT_EQ(ReadPaymentLines(files_, "Rent"),
              (std::vector<std::string>{Line("$1.00"), Line("$4.00"), Line("$3.00")}));
}

// Two bills' entries interleaved, a freed entry between them, and two
// information records of the same bill.
class SharedStoresTest : public HistoryStoreTest {
protected:
    void SetUp() override {
        HistoryStoreTest::SetUp();
        // Records: [Rent] a, [Gas] b, [Rent] c, a freed entry, [Rent] d, then a lone free record.
        WriteBytes(files_.HistoryPath(), Entry("[Rent]", "a") + Entry("[Gas]", "b") + Entry("[Rent]", "c") +
                                             FreedEntry() + Entry("[Rent]", "d") + Free());
        WriteBytes(files_.InfoPath(), InfoRec("[Gas]", "g") + InfoRec("[Rent]", "r1") + InfoRec("[Rent]", "r2"));
    }
    static std::string InfoRec(std::string_view header, std::string_view account) {
        // Header, account and "c" fields plus a 320-byte field: 560 bytes per information record.
        return Field(header) + Field(account) + Field("c") + Field("n", 320);
    }
};

TEST_F(SharedStoresTest, RemoveBillFreesEveryEntryAndTheFirstInformationRecord) {
    ASSERT_TRUE(Update(RecordUpdate::RemoveBill, "Rent", "$0.00"));
    EXPECT_EQ(History(), FreedEntry() + Entry("[Gas]", "b") + FreedEntry() + FreedEntry() + FreedEntry() + Free());
    // Only the first Rent information record is freed, as one 560-byte field holding "[]"; the
    // second keeps its bytes.
    EXPECT_EQ(Info(), InfoRec("[Gas]", "g") + Field("[]", 560) + InfoRec("[Rent]", "r2"));
}

TEST_F(SharedStoresTest, RenameBillRewritesEveryHeaderAndTheFirstInformationHeader) {
    ASSERT_TRUE(Update(RecordUpdate::RenameBill, "Rent", "Water bill"));
    EXPECT_EQ(History(), Entry("[Water bill]", "a") + Entry("[Gas]", "b") + Entry("[Water bill]", "c") +
                             FreedEntry() + Entry("[Water bill]", "d") + Free());
    EXPECT_EQ(Info(), InfoRec("[Gas]", "g") + InfoRec("[Water bill]", "r1") + InfoRec("[Rent]", "r2"));
}

TEST_F(SharedStoresTest, RemovePaymentFreesOnlyAMatchingEntryOfTheBill) {
    const std::string before = History();
    const std::string info = Info();
    // "b" belongs to Gas, "x" is nowhere, "" is the freed entry's line under a "[]" header, "c "
    // differs by a trailing space, and "[Rent]" and "[]" are header texts; none matches a Rent
    // entry's line, so each call succeeds and changes nothing.
    for (const char* line : {"b", "x", "", "c ", "[Rent]", "[]"}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", line));
        EXPECT_EQ(History(), before);
    }
    // Only the entry "c" is freed; the Rent entries a and d stay.
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", "c"));
    EXPECT_EQ(History(), Entry("[Rent]", "a") + Entry("[Gas]", "b") + FreedEntry() + FreedEntry() +
                             Entry("[Rent]", "d") + Free());
    EXPECT_EQ(Info(), info);
}

// The two stores change together or not at all: a history store that
// cannot be opened keeps the information store as it was.
TEST_F(SharedStoresTest, NeitherStoreChangesWhenOneCannotBeUsed) {
    const std::string info = Info();
    std::filesystem::remove(files_.HistoryPath());
    // A folder in place of the history file makes opening it fail.
    std::filesystem::create_directory(files_.HistoryPath());
    EXPECT_FALSE(Update(RecordUpdate::RenameBill, "Rent", "Lease"));
    // Both calls would change the information store too; returning false means it must still hold
    // its old bytes.
    EXPECT_FALSE(Update(RecordUpdate::RemoveBill, "Rent", "$0.00"));
    EXPECT_EQ(Info(), info);
}

TEST_F(HistoryStoreTest, RemovePaymentFreesOnlyTheFirstOfIdenticalLines) {
    ASSERT_TRUE(Pay("Rent", "$9.00"));
    ASSERT_TRUE(Pay("Rent", "$9.00"));
    // The first of two equal entries is freed and the second stays for a later removal.
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", Line("$9.00")));
    EXPECT_EQ(History(), FreedEntry() + Entry("[Rent]", Line("$9.00")));
}

TEST_F(HistoryStoreTest, ClearAllRecordsLeavesBothStoresEmpty) {
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled stores" : "missing stores");
        if (filled) {
            ASSERT_TRUE(Pay("Rent", "$1.00"));
            // Fills the information store too, so the second round clears two non-empty files.
            ASSERT_TRUE(Committed([&](Transaction& t) { return AppendInfoRecord(t, files_, "Rent", InfoRecord{"1", "2", "3"}); }));
        }
        // For missing stores, clearing creates both files empty.
        ASSERT_TRUE(Committed([&](Transaction& t) { return ClearAllRecords(t, files_); }));
        EXPECT_TRUE(std::filesystem::exists(files_.HistoryPath()));
        EXPECT_TRUE(std::filesystem::exists(files_.InfoPath()));
        EXPECT_EQ(std::filesystem::file_size(files_.HistoryPath()), 0u);
        EXPECT_EQ(std::filesystem::file_size(files_.InfoPath()), 0u);
    }
}

// A change that finds nothing to change in missing stores writes nothing,
// not even an empty file.
TEST_F(HistoryStoreTest, ChangesOnMissingStoresThatFindNothingWriteNothing) {
    for (const auto& [mode, text] : {std::pair{RecordUpdate::RemoveBill, "$0.00"}, std::pair{RecordUpdate::RenameBill, "Gas"},
                                     std::pair{RecordUpdate::RemovePayment, kLine}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each change succeeds although neither store exists.
        ASSERT_TRUE(Update(mode, "Rent", text));
        EXPECT_FALSE(std::filesystem::exists(files_.HistoryPath()));
        EXPECT_FALSE(std::filesystem::exists(files_.InfoPath()));
    }
    EXPECT_TRUE(ReadPaymentLines(files_, "Rent").empty());
}

// Fields are compared as whole zero-terminated texts: what follows the zero
// is never looked at, and a header matches only its own bill.
TEST_F(HistoryStoreTest, FieldsCompareAsWholeZeroTerminatedTexts) {
    std::string junkHeader = Field("[Rent]");
    // "[Rent]" takes bytes 0 to 5 and its zero byte 6, so "junk" at bytes 7 to 10 lies after the
    // terminator and the header still reads as [Rent].
    junkHeader.replace(7, 4, "junk");
    std::string junkLine = Field("L1");
    // "L1" ends with a zero at byte 2, so "[Gas]" from byte 3 on is never read and gives Gas no
    // header.
    junkLine.replace(3, 5, "[Gas]");
    WriteBytes(files_.HistoryPath(), junkHeader + junkLine + Entry("[Rent]]", "L2") + Entry("[Ren]", "L3"));
    EXPECT_EQ(ReadPaymentLines(files_, "Rent"), std::vector<std::string>{"L1"});
    // "[Rent]]" is the header of a bill named "Rent]", not of Rent.
    EXPECT_EQ(ReadPaymentLines(files_, "Rent]"), std::vector<std::string>{"L2"});
    EXPECT_TRUE(ReadPaymentLines(files_, "Gas").empty());

    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", "L1"));
    EXPECT_EQ(History(), FreedEntry() + Entry("[Rent]]", "L2") + Entry("[Ren]", "L3"));
}

// A damaged field with no zero at all reads as the whole field, never past
// it; as a header it matches no bill, as a line it can still be removed.
TEST_F(HistoryStoreTest, FieldWithoutTerminatingZeroReadsAsTheWholeField) {
    const std::string full(80, 'x');
    // Two 80-byte records of x with no zero form an entry whose header is 80 x's, naming no bill;
    // the line after "[Rent]" is read whole as 80 x's.
    WriteBytes(files_.HistoryPath(), full + full + Entry("[Rent]", full));
    EXPECT_EQ(ReadPaymentLines(files_, "Rent"), std::vector<std::string>{full});
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", full));
    // Only the Rent entry is freed; the unterminated pair stays as written.
    EXPECT_EQ(History(), full + full + FreedEntry());
}

TEST_F(HistoryStoreTest, LongAmountIsCutSoTheLineKeepsItsTerminatingZero) {
    const std::string amount(60, '9');
    ASSERT_TRUE(Pay("Rent", amount));
    // The line's prefix is 35 characters, so with 60 amount digits the line is 95 long; it is
    // stored as its first 79 characters so the record's 80th byte stays zero.
    const std::string stored = Line(amount).substr(0, 79);
    EXPECT_EQ(History(), Entry("[Rent]", stored));
    EXPECT_EQ(ReadPaymentLines(files_, "Rent"), std::vector<std::string>{stored});
    // Removal compares against the stored text, so the 95-character line matches nothing and
    // succeeds without freeing.
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", Line(amount)));
    EXPECT_EQ(History(), Entry("[Rent]", stored)) << "the uncut line is not the stored one";
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", stored));
    EXPECT_EQ(History(), FreedEntry());
}

// An empty name's header would be the free marker, a name with a zero byte
// would be cut, and a header that does not fit would be cut into another
// bill's: such names are refused and nothing is written.
TEST_F(HistoryStoreTest, NamesThatCannotBeStoredAreRefused) {
    ASSERT_TRUE(Pay("Rent", "$1.00"));
    const std::string before = History();
    const std::string tooLong(78, 'n');
    // The 78-character name makes an 80-character header with no room for a zero; the zero-byte
    // name keeps all five bytes because its length is given.
    for (const std::string& name : {std::string(), std::string("Re\0nt", 5), tooLong}) {
        for (RecordUpdate mode : {RecordUpdate::AddPayment, RecordUpdate::RemoveBill, RecordUpdate::RenameBill,
                                  RecordUpdate::RemovePayment}) {
            // Every mode refuses each such name, whatever text follows.
            EXPECT_FALSE(Update(mode, name, "$1.00"));
        }
        // Such a name is refused as a rename target too.
        EXPECT_FALSE(Update(RecordUpdate::RenameBill, "Rent", name));
        EXPECT_TRUE(ReadPaymentLines(files_, name).empty());
    }
    EXPECT_EQ(History(), before);
    EXPECT_FALSE(std::filesystem::exists(files_.InfoPath()));

    // 77 characters plus the two brackets is 79, which fits with its zero.
    const std::string longest(77, 'n');
    ASSERT_TRUE(Update(RecordUpdate::RenameBill, "Rent", longest));
    EXPECT_EQ(History(), Entry("[" + longest + "]", Line("$1.00")));
}

// The history window's reading looks at every record: a header is followed
// by its line wherever it lies, and a header with no record after it gives
// nothing.
TEST_F(HistoryStoreTest, ReadingLooksAtEveryRecordInFileOrder) {
    // Records: [Rent], L1, [Gas], G1, [Gas], [Rent], L2, [Rent], L3, [Rent]. Reading does not keep
    // to pairs: Gas's second header takes the following "[Rent]" as its line, Rent's reading still
    // sees that "[Rent]" as a header and takes L2, and the last [Rent] has no record after it.
    WriteBytes(files_.HistoryPath(), Entry("[Rent]", "L1") + Entry("[Gas]", "G1") + Field("[Gas]") + Field("[Rent]") +
                                         Field("L2") + Entry("[Rent]", "L3") + Field("[Rent]"));
    EXPECT_EQ(ReadPaymentLines(files_, "Rent"), (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(ReadPaymentLines(files_, "Gas"), (std::vector<std::string>{"G1", "[Rent]"}));

    // A list of bills read in one pass gives each bill what it gets alone,
    // names that repeat and names that cannot be stored too.
    const std::vector<std::string> names = {"Rent", "Gas", "Water", "Rent", ""};
    std::vector<std::vector<std::string>> lines;
    // The names hold Rent twice and an empty name; each slot must get that name's own result.
    ASSERT_TRUE(ReadBillsPaymentLines(files_, names, StoreFile::Access::ReadExisting, lines));
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(lines[i], ReadPaymentLines(files_, names[i])) << names[i];
}

TEST_F(HistoryStoreTest, ReadingOnlyExistingStoresCreatesNone) {
    std::vector<std::vector<std::string>> lines;
    // ReadExisting fails on a missing store rather than creating it.
    EXPECT_FALSE(ReadBillsPaymentLines(files_, {"Rent"}, StoreFile::Access::ReadExisting, lines));
    std::vector<InfoLookup> records;
    // The same holds for information records.
    EXPECT_FALSE(ReadBillsInfoRecords(files_, {"Rent"}, StoreFile::Access::ReadExisting, records));
    EXPECT_FALSE(std::filesystem::exists(files_.HistoryPath()));
    EXPECT_FALSE(std::filesystem::exists(files_.InfoPath()));
}

TEST_F(HistoryStoreTest, ShortPaymentLineLeavesOutCharacters12To31) {
    struct Case {
        const char* line;
        const char* shortLine;
    };
    // Characters at positions 12 to 31 are dropped and the rest kept: kLine's 41 characters become
    // 21, a 21- or 32-character line keeps its first 12, and a 33-character line its first 12 plus
    // the last.
    for (const Case& c : {Case{kLine, "01/15/1999  -- $12.34"},
                          Case{"12/31/2030    Payment made ------- $-1234567.89", "12/31/2030  -- $-1234567.89"},
                          Case{"", ""}, Case{"01/15/1999", "01/15/1999"},
                          Case{"01/15/1999    Payment", "01/15/1999  "},
                          Case{"0123456789abcdefghijklmnopqrstuv", "0123456789ab"},
                          Case{"0123456789abcdefghijklmnopqrstuvw", "0123456789abw"}}) {
        EXPECT_EQ(ShortPaymentLine(c.line), c.shortLine) << c.line;
    }
    EXPECT_EQ(ShortPaymentLine(kLine).size(), 21u);
}

// A record cut short at the end of the file is never read nor written over by
// the scans; a payment is written over it, after a copy of the file is kept.
TEST_F(HistoryStoreTest, RecordCutShortAtTheEndIsNoRecord) {
    // 30 bytes, too short to make a record.
    const std::string fragment = std::string("[Rent]") + std::string(24, 'x');
    const std::string stored = Entry("[Rent]", "L1") + Entry("[Gas]", "G1") + fragment;
    WriteBytes(files_.HistoryPath(), stored);

    EXPECT_EQ(ReadPaymentLines(files_, "Rent"), std::vector<std::string>{"L1"});
    ASSERT_TRUE(Update(RecordUpdate::RenameBill, "Rent", "Water"));
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Gas", "G1"));
    ASSERT_TRUE(Update(RecordUpdate::RemoveBill, "Water", "$0.00"));
    // The rename and the three removals leave both entries freed and the 30 bytes after them
    // unchanged.
    EXPECT_EQ(History(), FreedEntry() + FreedEntry() + fragment);

    // A bill found nowhere changes no bytes, so beforePayment still holds the fragment.
    ASSERT_TRUE(Update(RecordUpdate::RemoveBill, "Nothing", "$0.00"));
    const std::string beforePayment = History();
    ASSERT_TRUE(Pay("Rent", "$1.00"));
    // The payment fills the first freed entry, and the free record it appends starts at byte 320,
    // over the fragment: 400 bytes in all.
    EXPECT_EQ(History(), Entry("[Rent]", Line("$1.00")) + FreedEntry() + Free());
    std::filesystem::path backup = files_.HistoryPath();
    backup += ".backup-1";
    // The copy next to the store, with suffix ".backup-1", holds the bytes from before the
    // payment, fragment included.
    EXPECT_EQ(ReadBytes(backup), beforePayment);
}

// A damaged file ending in a header without its line: the new entry goes
// after it, so entries stay paired and can be removed again.
TEST_F(HistoryStoreTest, PaymentAfterALoneHeaderKeepsEntriesPaired) {
    WriteBytes(files_.HistoryPath(), Entry("[Rent]", "L1") + Field("[Gas]"));
    ASSERT_TRUE(Pay("Water", "$1.00"));
    // The store is three records. The free record appended as the fourth stays free, and the entry
    // goes to the fifth and sixth, so headers keep to the first, third, fifth record and so on.
    EXPECT_EQ(History(), Entry("[Rent]", "L1") + Field("[Gas]") + Free() + Entry("[Water]", Line("$1.00")));
    ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Water", Line("$1.00")));
    // The Water entry is found as a pair and freed.
    EXPECT_EQ(History(), Entry("[Rent]", "L1") + Field("[Gas]") + Free() + FreedEntry());
}

TEST_F(HistoryStoreTest, StoreThatCannotBeOpenedOrReadFails) {
    // Folders in place of both store files make every open fail.
    std::filesystem::create_directory(files_.HistoryPath());
    std::filesystem::create_directory(files_.InfoPath());
    for (RecordUpdate mode :
         {RecordUpdate::AddPayment, RecordUpdate::RemoveBill, RecordUpdate::RenameBill, RecordUpdate::RemovePayment}) {
        EXPECT_FALSE(Update(mode, "Rent", "Gas")) << static_cast<int>(mode);
    }
    // A failed read gives no lines.
    EXPECT_TRUE(ReadPaymentLines(files_, "Rent").empty());
    EXPECT_FALSE(Committed([&](Transaction& t) { return ClearAllRecords(t, files_); }));

    // The data folder does not exist, so neither store can be created in it.
    UserFiles nowhere{files_.dataDir / "missing-folder", "7"};
    EXPECT_FALSE(UpdateRecords(nowhere, RecordUpdate::AddPayment, "Rent", "$1.00", kToday));
    EXPECT_FALSE(test::Committed(nowhere, [&](Transaction& t) { return ClearAllRecords(t, nowhere); }));
}

// Lowers the file size limit for one scope, so that writes past it fail short.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // With SIGXFSZ ignored, a write past the limit comes back short or with an error instead
        // of ending the process with that signal.
        signal(SIGXFSZ, SIG_IGN);
        // The old limits are kept so the destructor can put them back when the scope ends.
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// A payment whose entry cannot be written in full leaves the store as it
// was, journal and all, and the next payment puts things right.
TEST_F(HistoryStoreTest, ShortWriteLeavesTheStoreAsItWas) {
    ASSERT_TRUE(Pay("Rent", "$1.00"));
    ASSERT_TRUE(Pay("Rent", "$2.00"));
    const std::string before = History();
    {
        // Two entries fill 320 bytes; the third payment needs records up to byte 480, and 420
        // bytes lets its last record be written only 20 bytes in.
        FileSizeLimit limit(2 * 160 + 80 + 20);
        EXPECT_FALSE(Pay("Rent", "$3.00"));
    }
    EXPECT_EQ(History(), before);
    // The failed transaction leaves no journal file behind.
    EXPECT_FALSE(std::filesystem::exists(files_.JournalPath()));

    // With the limit gone the next payment is written where the third would have gone, and no
    // trace of $3.00 remains.
    ASSERT_TRUE(Pay("Rent", "$4.00"));
    EXPECT_EQ(History(), Entry("[Rent]", Line("$1.00")) + Entry("[Rent]", Line("$2.00")) +
                             Entry("[Rent]", Line("$4.00")));
}

// The operations against the store's rules written out record by record,
// on a store large enough to take many read blocks.
class StoreModel {
public:
    // Each element is one 80-byte record; Bytes joins them into the file's contents.
    std::vector<std::string> records;

    static std::string_view Text(const std::string& record) {
        // A record's text ends at its first zero, or is the whole record when it has none.
        return std::string_view(record.data(), std::min(record.find('\0'), record.size()));
    }
    static std::string Field80(std::string_view text) {
        std::string field(text);
        // Longer text is cut to 80 bytes, shorter text padded with zeros.
        field.resize(80, '\0');
        return field;
    }
    std::string Bytes() const {
        std::string bytes;
        bytes.reserve(records.size() * 80);
        for (const auto& r : records) bytes += r;
        return bytes;
    }
    void AddPayment(const std::string& header, const std::string& line) {
        // A free record is appended first and then the earliest free record taken; when the one
        // found is the last record, another is appended for the line.
        records.push_back(Field80("[]"));
        std::size_t k = 0;
        while (Text(records[k]) != "[]") ++k;
        if (k + 1 == records.size()) records.push_back(Field80(""));
        records[k + 1] = Field80(line);
        records[k] = Field80(header);
    }
    void RemoveBill(const std::string& header) {
        // Bill and payment removal step over whole pairs only, so a lone last record is never
        // freed as a header.
        for (std::size_t k = 0; k + 1 < records.size(); k += 2) {
            if (Text(records[k]) == header) {
                records[k] = Field80("[]");
                records[k + 1] = Field80("");
            }
        }
    }
    void Rename(const std::string& header, const std::string& newHeader) {
        // Renaming steps over header positions up to the last record, so a lone last header is
        // renamed too.
        for (std::size_t k = 0; k < records.size(); k += 2) {
            if (Text(records[k]) == header) records[k] = Field80(newHeader);
        }
    }
    void RemovePayment(const std::string& header, const std::string& line) {
        for (std::size_t k = 0; k + 1 < records.size(); k += 2) {
            if (Text(records[k]) == header && Text(records[k + 1]) == line) {
                records[k] = Field80("[]");
                records[k + 1] = Field80("");
                // Only the first matching entry is freed.
                return;
            }
        }
    }
    std::vector<std::string> Lines(const std::string& header) const {
        std::vector<std::string> lines;
        // Reading looks at every record, not only header positions, and skips the line it has just
        // taken.
        for (std::size_t k = 0; k + 1 < records.size(); ++k) {
            if (Text(records[k]) == header) lines.emplace_back(Text(records[++k]));
        }
        return lines;
    }
};

TEST_F(HistoryStoreTest, LargeStoreFollowsTheRecordByRecordRules) {
    const std::vector<std::string> bills = {"Rent", "Gas", "Water", "Phone"};
    StoreModel model;
    // Fixed seeds make every run draw the same operations.
    std::mt19937 random(12345);
    // 4000 entries are 8000 records, 640000 bytes, so the store spans many read blocks.
    for (int i = 0; i < 4000; ++i) {
        const std::string& bill = bills[random() % bills.size()];
        model.records.push_back(StoreModel::Field80(BillHeader(bill)));
        model.records.push_back(StoreModel::Field80(Line("$" + std::to_string(random() % 50) + ".00")));
    }
    WriteBytes(files_.HistoryPath(), model.Bytes());

    for (int step = 0; step < 120; ++step) {
        const std::string& bill = bills[random() % bills.size()];
        const std::string header = BillHeader(bill);
        const std::string amount = "$" + std::to_string(random() % 50) + ".00";
        // Out of eight draws: one removes the bill, one renames it, three remove a payment and
        // three pay.
        switch (random() % 8) {
        case 0:
            ASSERT_TRUE(Update(RecordUpdate::RemoveBill, bill, "$0.00"));
            model.RemoveBill(header);
            break;
        case 1: {
            const std::string& other = bills[random() % bills.size()];
            // The new name may be the same bill or another in the list, so a rename can merge two
            // bills' entries under one header.
            ASSERT_TRUE(Update(RecordUpdate::RenameBill, bill, other));
            model.Rename(header, BillHeader(other));
            break;
        }
        case 2:
        case 3:
        case 4:
            ASSERT_TRUE(Update(RecordUpdate::RemovePayment, bill, Line(amount)));
            model.RemovePayment(header, Line(amount));
            break;
        default:
            ASSERT_TRUE(Pay(bill, amount));
            model.AddPayment(header, Line(amount));
            break;
        }
        // The ASSERT stops at the first step where file and model differ, and the message names
        // that step.
        ASSERT_EQ(History(), model.Bytes()) << "step " << step;
        ASSERT_EQ(ReadPaymentLines(files_, bill), model.Lines(header)) << "step " << step;
    }
    std::vector<std::vector<std::string>> lines;
    // One pass over the final store must give each bill what the model reads for it.
    ASSERT_TRUE(ReadBillsPaymentLines(files_, bills, StoreFile::Access::Read, lines));
    for (std::size_t i = 0; i < bills.size(); ++i) EXPECT_EQ(lines[i], model.Lines(BillHeader(bills[i])));
}

// Freeing many lines at once leaves the store exactly as freeing them one by
// one does: random stores of interleaved bills, freed entries and a trailing
// free record, and random line sets with repeats and lines found nowhere.
TEST_F(HistoryStoreTest, RemovePaymentsFreesWhatRemovePaymentOncePerLineFrees) {
    const std::vector<std::string> bills = {"Rent", "Gas"};
    std::mt19937 random(2026);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StoreModel model;
        // 1 to 300 entries, about one in six freed; stored amounts run $0 to $5 and removed lines
        // $0 to $7, so some lines match no entry.
        const int entries = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < entries; ++i) {
            const bool freed = random() % 6 == 0;
            model.records.push_back(StoreModel::Field80(freed ? "[]" : BillHeader(bills[random() % 2])));
            model.records.push_back(StoreModel::Field80(freed ? "" : Line("$" + std::to_string(random() % 6) + ".00")));
        }
        // Half of the rounds end with a lone free record.
        if (random() % 2 == 0) model.records.push_back(StoreModel::Field80("[]"));
        const std::string store = model.Bytes();

        std::vector<std::string> lines;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) lines.push_back(Line("$" + std::to_string(random() % 8) + ".00"));

        WriteBytes(files_.HistoryPath(), store);
        // The one-by-one result is the reference the batch must reproduce from the same starting
        // bytes.
        for (const std::string& line : lines) ASSERT_TRUE(Update(RecordUpdate::RemovePayment, "Rent", line));
        const std::string oneByOne = History();

        WriteBytes(files_.HistoryPath(), store);
        ASSERT_TRUE(Committed([&](Transaction& t) { return RemovePayments(t, files_, "Rent", lines); }));
        ASSERT_EQ(History(), oneByOne);
    }
}

TEST_F(HistoryStoreTest, RemovePaymentsOfEqualLinesFreesAsManyEntriesAsLinesGiven) {
    for (const char* amount : {"$9.00", "$9.00", "$9.00", "$1.00"}) ASSERT_TRUE(Pay("Rent", amount));
    const std::string nine = Line("$9.00");
    // Three $9.00 entries exist; two equal lines free the first two of them.
    ASSERT_TRUE(Committed([&](Transaction& t) { return RemovePayments(t, files_, "Rent", {nine, nine}); }));
    EXPECT_EQ(History(), FreedEntry() + FreedEntry() + Entry("[Rent]", nine) + Entry("[Rent]", Line("$1.00")));
    const std::string before = History();
    // An empty list and a bill with no matching entry both succeed and change nothing.
    ASSERT_TRUE(Committed([&](Transaction& t) { return RemovePayments(t, files_, "Rent", {}); }));
    ASSERT_TRUE(Committed([&](Transaction& t) { return RemovePayments(t, files_, "Gas", {nine}); }));
    EXPECT_EQ(History(), before);
    // An empty bill name is refused.
    EXPECT_FALSE(Committed([&](Transaction& t) { return RemovePayments(t, files_, "", {nine}); }));
}

// Stores with free entries, free records at the end, a lone header and a
// record cut short: the batch leaves every byte as payments one by one do.
TEST_F(HistoryStoreTest, AddPaymentRecordsWritesWhatAddPaymentRecordOneByOneWrites) {
    std::mt19937 random(24);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StoreModel model;
        // Up to 49 entries, one in four freed, then up to two more records, the first of which may
        // be a lone "[Gas]" header and the rest free; one round in five also ends with a 30-byte
        // fragment.
        const int entries = static_cast<int>(random() % 50);
        for (int i = 0; i < entries; ++i) {
            const bool freed = random() % 4 == 0;
            model.records.push_back(StoreModel::Field80(freed ? "[]" : "[Rent]"));
            model.records.push_back(StoreModel::Field80(freed ? "" : Line("$1.00")));
        }
        const int tail = static_cast<int>(random() % 3);
        for (int i = 0; i < tail; ++i) model.records.push_back(StoreModel::Field80(i == 0 && random() % 2 ? "[Gas]" : "[]"));
        std::string store = model.Bytes();
        if (random() % 5 == 0) store += std::string(30, 'x');

        std::vector<NewPaymentRecord> payments;
        const int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            // Amounts follow the payment's position, $0.00, $1.00 and on, so each entry in the
            // result can be told apart.
            payments.push_back({random() % 2 ? "Rent" : "Gas", "$" + std::to_string(i) + ".00", kToday});
        }
        WriteBytes(files_.HistoryPath(), store);
        for (const NewPaymentRecord& p : payments) ASSERT_TRUE(Pay(p.billName, p.amountText, p.date));
        const std::string oneByOne = History();

        WriteBytes(files_.HistoryPath(), store);
        ASSERT_TRUE(Committed([&](Transaction& t) { return AddPaymentRecords(t, files_, payments); }));
        ASSERT_EQ(History(), oneByOne);
    }
    const std::string before = History();
    // A batch with one refused name fails as a whole: the valid Rent payment before it is not
    // written either.
    EXPECT_FALSE(Committed([&](Transaction& t) {
        return AddPaymentRecords(t, files_, {{"Rent", "$1.00", kToday}, {"", "$1.00", kToday}});
    }));
    EXPECT_EQ(History(), before);
}

}  // namespace
}  // namespace vendriks
