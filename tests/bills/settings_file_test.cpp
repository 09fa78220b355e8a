/*
 * Tests how settings text is written and read, and how LoadSettings and SaveAll handle the two
 * files in one person's data folder. WriteSettings gives a fixed sectioned layout. ReadSettings
 * takes a bill file version that chooses between that layout and an older bare-number one, and it
 * changes only the values it reads. The last test runs SaveAll through a counting file layer, then
 * through layers that fail each operation in turn, and checks that every file stays whole.
 */
#include "bills/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/faulty_file_layer.h"
#include "tests/support/data_folder.h"

namespace vendriks {
namespace {

// The text WriteSettings gives for showDay 1 and the default column widths; it also serves as a
// current-layout file to read.
const char* const kDefaultFile =
    "[OPTIONS]\r\nshowDay=1\r\n\r\n[COLUMNS]\r\ncol0=135\r\ncol1=104\r\ncol2=73\r\ncol3=64\r\n";

// Widths a person had before the file was read, to show which ones it kept.
constexpr ColumnWidths kEarlierWidths = {11, 22, 33, 44};

TEST(SettingsFileWrite, EightLinesWithCrLf) {
    Settings settings;
    settings.showDay = 1;
    EXPECT_EQ(WriteSettings(settings), kDefaultFile);
    settings.showDay = 0;
    // Widths are written as stored, even 0 and 500; the range check happens on reading.
    settings.columnWidths = {0, 500, 90, 7};
    EXPECT_EQ(WriteSettings(settings),
              "[OPTIONS]\r\nshowDay=0\r\n\r\n[COLUMNS]\r\ncol0=0\r\ncol1=500\r\ncol2=90\r\ncol3=7\r\n");
}

TEST(SettingsFileRead, ValuesAndLayouts) {
    struct Case {
        const char* what;
        std::string file;
        FileVersion version;
        int showDay;
        ColumnWidths widths;
    };
    // The cases read sections for versions 105, 106 and 108, and bare numbers for 102 to 104. With
    // no version, 109, or a file in the other layout, the widths are left alone but showDay is
    // still read. In sections, key names are ignored and values are taken in order. Any showDay
    // that does not read as 1 gives 0, and a width outside 0 to 500 becomes 70.
    const Case cases[] = {
        {"current layout", kDefaultFile, 108, 1, {135, 104, 73, 64}},
        {"bare line feeds", "[OPTIONS]\nshowDay=1\n\n[COLUMNS]\ncol0=1\ncol1=2\ncol2=3\ncol3=4\n",
         105, 1, {1, 2, 3, 4}},
        {"widths outside 0 to 500 read as 70",
         "[OPTIONS]\r\nshowDay=0\r\n\r\n[COLUMNS]\r\ncol0=500\r\ncol1=-5\r\ncol2=900\r\ncol3=0\r\n",
         108, 0, {500, 70, 70, 0}},
        {"showDay 2 reads as 0", "[OPTIONS]\r\nshowDay=2\r\n", 108, 0, kEarlierWidths},
        {"showDay -1 reads as 0", "[OPTIONS]\r\nshowDay=-1\r\n", std::nullopt, 0, kEarlierWidths},
        {"keys are not looked at", "[OPTIONS]\r\nx=1\r\n[Y]\r\na=5\r\nb=6\r\nc=7\r\nd=8\r\n", 106,
         1, {5, 6, 7, 8}},
        {"older layout starts with a bare number", "1\r\n120 100 80 60\r\n", 103, 1,
         {120, 100, 80, 60}},
        {"older layout widths out of range", "0\r\n-1 501 500 3\r\n", 102, 0, {70, 70, 500, 3}},
        {"older layout word not a number", "abc\r\n1 2 3 4\r\n", 104, 0, {1, 2, 3, 4}},
        {"older layout with digits first", "1xyz 9 8 7 6", 104, 1, {9, 8, 7, 6}},
        {"no bill data version reads no widths", kDefaultFile, std::nullopt, 1, kEarlierWidths},
        {"unknown version reads no widths", kDefaultFile, 109, 1, kEarlierWidths},
        {"bare widths expected, sections found", kDefaultFile, 104, 1, kEarlierWidths},
        {"sections expected, none there", "1\r\n120 100 80 60\r\n", 108, 1, kEarlierWidths},
        // A width that does not read ends the reading: it and those after it
        // keep their values.
        {"width not a number", "[OPTIONS]\r\nshowDay=1\r\n[COLUMNS]\r\ncol0=9\r\ncol1=x\r\ncol2=8\r\n",
         108, 1, {9, 22, 33, 44}},
        {"width beyond int", "[OPTIONS]\r\nshowDay=1\r\n[COLUMNS]\r\ncol0=99999999999\r\ncol1=8\r\n",
         108, 1, kEarlierWidths},
        {"showDay not a number", "[OPTIONS]\r\nshowDay=yes\r\n[COLUMNS]\r\ncol0=9\r\n", 108, 0,
         kEarlierWidths},
        {"empty file", "", 108, 0, kEarlierWidths},
        {"long first word", "[OPTIONS][OPTIONS]\r\nshowDay=1\r\n", 108, 0, kEarlierWidths},
        // Only the start of a long first word is looked at.
        {"long number as first word", "00000000000000000000001 5 6 7 8", 103, 0, {5, 6, 7, 8}},
    };
    // In sections, a showDay that is not a number stops the reading before any width. The bare
    // layout still reads the widths after a bad first word.
    for (const Case& c : cases) {
        Settings settings;
        settings.showDay = 1;
        settings.columnWidths = kEarlierWidths;
        ReadSettings(c.file, c.version, settings);
        EXPECT_EQ(settings.showDay, c.showDay) << c.what;
        EXPECT_EQ(settings.columnWidths, c.widths) << c.what;
    }
}

// Reading resets the sort keys whatever they were before: after two toggles, each column's key is
// its index plus 4.
TEST(SettingsFileRead, SortKeysAreReset) {
    Settings settings;
    settings.sortKeys.Toggle(kNameColumn);
    settings.sortKeys.Toggle(kAmountColumn);
    ReadSettings(kDefaultFile, 108, settings);
    for (int column = 0; column < kBillColumnCount; ++column) {
        EXPECT_EQ(settings.sortKeys.Get(column), column + 4);
    }
}

// Each test builds its own data folder for person 3. dir_ and files_ are declared after folder_,
// so they bind to it only once it exists.
class SettingsFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    test::DataFolder folder_{"3"};
    const ScratchDir& dir_ = folder_.Dir();
    const UserFiles& files_ = folder_.Files();
};

// When neither file exists, LoadSettings creates both empty, clears fileVersion and sets showDay
// to 0, but keeps the widths already in force.
TEST_F(SettingsFileOnDisk, NewPersonKeepsTheWidthsInForceAndGetsBothFiles) {
    Settings settings;
    settings.showDay = 1;
    settings.columnWidths = kEarlierWidths;
    settings.fileVersion = 108;
    LoadSettings(files_, settings);
    EXPECT_EQ(settings.showDay, 0);
    EXPECT_EQ(settings.columnWidths, kEarlierWidths);
    EXPECT_FALSE(settings.fileVersion.has_value());
    EXPECT_EQ(dir_.Names(), (std::set<std::string>{"usr3.dat", "usr3.ini"}));
    EXPECT_EQ(ScratchDir::Read(files_.SettingsPath()), "");
    EXPECT_EQ(ScratchDir::Read(files_.BillsPath()), "");
}

TEST_F(SettingsFileOnDisk, DraggedWidthAndShowDaySurviveSaveAndLoad) {
    Settings saved;
    saved.showDay = 1;
    saved.columnWidths[kAmountColumn] = 90;
    const SaveAllResult result = SaveAll(files_, saved, BillTable{}, SystemFileLayer());
    EXPECT_TRUE(result.settingsSaved);
    EXPECT_TRUE(result.bills.saved);
    EXPECT_EQ(ScratchDir::Read(files_.SettingsPath()),
              "[OPTIONS]\r\nshowDay=1\r\n\r\n[COLUMNS]\r\ncol0=135\r\ncol1=104\r\ncol2=90\r\ncol3=64\r\n");

    Settings loaded;
    loaded.columnWidths = kEarlierWidths;
    LoadSettings(files_, loaded);
    // SaveAll also wrote the bills file, so LoadSettings reads kCurrentFileVersion from it and
    // then reads the widths in the sectioned layout.
    EXPECT_EQ(loaded.fileVersion, FileVersion{kCurrentFileVersion});
    EXPECT_EQ(loaded.showDay, 1);
    EXPECT_EQ(loaded.columnWidths, (ColumnWidths{135, 104, 90, 64}));
}

TEST_F(SettingsFileOnDisk, OlderBillFileVersionSelectsBareWidths) {
    // A bills file that starts with 103 selects the bare layout; here the widths sit one per line.
    ScratchDir::Write(files_.BillsPath(), "103\r\n");
    ScratchDir::Write(files_.SettingsPath(), "1\r\n140\r\n100\r\n80\r\n70\r\n");
    Settings settings;
    LoadSettings(files_, settings);
    EXPECT_EQ(settings.fileVersion, FileVersion{103});
    EXPECT_EQ(settings.showDay, 1);
    EXPECT_EQ(settings.columnWidths, (ColumnWidths{140, 100, 80, 70}));
}

// SaveAll replaces two files; a failure at any of its operations leaves each
// of them whole, old or new, with nothing else in the directory.
TEST_F(SettingsFileOnDisk, SaveAllFailingAnywhereLeavesEachFileOldOrNew) {
    const std::string oldSettings = kDefaultFile;
    const std::string oldBills = "108\r\nPhone\r\n1\r\n00\r\n5\r\n10\r\n1999\r\n0\r\n00\r\n";
    Settings settings;
    settings.columnWidths = {1, 2, 3, 4};
    BillTable table;
    table.AppendBill(Bill{"Gas", "May 10, 1999", "$2.00", "$0.00", BillStatus::NotPaidThisMonth});
    const std::string newSettings = WriteSettings(settings);
    const std::string newBills = WriteBills(table);

    // The counting run finds how many file operations SaveAll makes. The loop then restores the
    // old files and fails each operation once.
    FaultyFileLayer counting;
    ScratchDir::Write(files_.SettingsPath(), oldSettings);
    ScratchDir::Write(files_.BillsPath(), oldBills);
    SaveAll(files_, settings, table, counting);
    const int operations = counting.Operations();

    for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        ScratchDir::Write(files_.SettingsPath(), oldSettings);
        ScratchDir::Write(files_.BillsPath(), oldBills);
        FaultyFileLayer failing(FaultyFileLayer::Fault::kFailOne, n);
        const SaveAllResult result = SaveAll(files_, settings, table, failing);
        // A failure must show in the result, each file must hold its old or new text, and the
        // folder must hold no other file.
        EXPECT_FALSE(result.settingsSaved && result.bills.saved);
        const std::string settingsNow = ScratchDir::Read(files_.SettingsPath());
        const std::string billsNow = ScratchDir::Read(files_.BillsPath());
        EXPECT_TRUE(settingsNow == oldSettings || settingsNow == newSettings);
        EXPECT_TRUE(billsNow == oldBills || billsNow == newBills);
        EXPECT_EQ(dir_.Names(), (std::set<std::string>{"usr3.dat", "usr3.ini"}));
    }
}

}  // namespace
}  // namespace vendriks
