#include "commands/bill_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "bills/money.h"
#include "history/history_store.h"
#include "history/info_store.h"
#include "tests/support/data_folder.h"

namespace vendriks {
namespace {

const Date kToday{2031, 3, 1};

// A fresh data directory per test.
class RulesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Made()); }
    int Add(const std::string& name, const std::string& balance = "$0.00") {
        table.AppendBill(Bill{name, "January 05, 2031", "$10.00", balance, BillStatus::NotPaidThisMonth});
        return table.GetBillCount() - 1;
    }

    test::DataFolder folder{"3"};
    const ScratchDir& dir = folder.Dir();
    const UserFiles& files = folder.Files();
    BillTable table;
};

TEST(TrimLeadingBlanks, RemovesOnlyLeadingSpaces) {
    EXPECT_EQ(TrimLeadingBlanks("  GAS"), "GAS");
    EXPECT_EQ(TrimLeadingBlanks("GAS "), "GAS ");
    EXPECT_EQ(TrimLeadingBlanks(" A B "), "A B ");
    EXPECT_EQ(TrimLeadingBlanks("\tGAS"), "\tGAS");  // only character 32 is a blank here
    EXPECT_EQ(TrimLeadingBlanks("   "), "");
    EXPECT_EQ(TrimLeadingBlanks(""), "");
}

TEST_F(RulesTest, CheckNewBillNameGivesItsFourResultsInOrder) {
    Add("GAS");
    Add("Phone");
    const struct {
        const char* typed;
        NameCheck check;
        const char* stored;
    } cases[] = {
        {"", NameCheck::Empty, ""},
        {"   ", NameCheck::Blank, ""},
        {"GAS", NameCheck::Taken, ""},
        {"  GAS", NameCheck::Taken, ""},          // the stored name is what is looked for
        {"GAS ", NameCheck::Accepted, "GAS "},    // a trailing blank makes another name
        {"  WATER", NameCheck::Accepted, "WATER"},
        {"phone", NameCheck::Accepted, "phone"},  // case-sensitive
        {"[RENT] #2", NameCheck::Accepted, "[RENT] #2"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", NameCheck::Accepted, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"                         X", NameCheck::Blank, ""},  // the X is past the 25 taken
    };
    for (const auto& c : cases) {
        const NameCheckResult result = CheckNewBillName(table, c.typed);
        EXPECT_EQ(result.check, c.check) << '"' << c.typed << '"';
        EXPECT_EQ(result.storedName, c.stored) << '"' << c.typed << '"';
    }
}

TEST_F(RulesTest, AddNewBillAppendsAZeroBillForToday) {
    const int gas = Add("GAS");
    table.SelectBill(gas);
    EXPECT_EQ(AddNewBill(table, "WATER", kToday, true), 1);
    EXPECT_EQ(AddNewBill(table, "RENT", kToday, false), 2);

    const Bill& water = table.GetBill(1);
    EXPECT_EQ(water.name, "WATER");
    EXPECT_EQ(water.date, "Saturday, March 01, 2031");
    EXPECT_EQ(water.amount, "$0.00");
    EXPECT_EQ(water.balance, "$0.00");
    EXPECT_EQ(water.status, BillStatus::ZeroThisMonth);
    EXPECT_EQ(table.GetBillText(2, kDateColumn), "March 01, 2031");
    EXPECT_FALSE(table.IsBillSelected(1));
    EXPECT_EQ(table.GetSelectedRow(), gas);
}

TEST_F(RulesTest, RenameCarriesHistoryAndInformationOverAndKeepsTheRow) {
    const int row = Add("GAS", "$-3.00");
    table.SetBillStatus(row, BillStatus::PaidThisMonth);
    ASSERT_TRUE(UpdateBillRecords(files, RecordUpdate::AddPayment, "GAS", "$25.00", kToday));
    ASSERT_TRUE(AppendInfoRecord(files, "GAS", InfoRecord{"ACC-1", "555", "notes"}));

    EXPECT_TRUE(RenameSelectedBill(table, row, "GAS CO", files, kToday));

    EXPECT_EQ(table.GetBillText(row, kNameColumn), "GAS CO");
    EXPECT_EQ(table.GetBillText(row, kDateColumn), "January 05, 2031");
    EXPECT_EQ(table.GetBillText(row, kAmountColumn), "$10.00");
    EXPECT_EQ(table.GetBillText(row, kBalanceColumn), "$-3.00");
    EXPECT_EQ(table.GetBillStatus(row), BillStatus::PaidThisMonth);
    EXPECT_EQ(ReadPaymentLines(files, "GAS CO"), std::vector<std::string>{PaymentLine(kToday, "$25.00")});
    EXPECT_TRUE(ReadPaymentLines(files, "GAS").empty());
    EXPECT_EQ(ReadInfoRecord(files, "GAS CO").record.accountNumber, "ACC-1");
    EXPECT_FALSE(ReadInfoRecord(files, "GAS").found);
}

TEST_F(RulesTest, DeleteFreesTheRecordsSoANewBillOfThatNameStartsEmpty) {
    Add("RENT");
    const int gas = Add("GAS");
    ASSERT_TRUE(UpdateBillRecords(files, RecordUpdate::AddPayment, "GAS", "$25.00", kToday));
    ASSERT_TRUE(AppendInfoRecord(files, "GAS", InfoRecord{"ACC-1", "", ""}));

    EXPECT_TRUE(DeleteSelectedBill(table, gas, files, kToday));
    EXPECT_EQ(table.GetBillCount(), 1);
    EXPECT_FALSE(table.BillExists("GAS"));

    AddNewBill(table, "GAS", kToday, false);
    EXPECT_TRUE(ReadPaymentLines(files, "GAS").empty());
    EXPECT_FALSE(ReadInfoRecord(files, "GAS").found);
}

TEST_F(RulesTest, DeleteAllEmptiesTheListAndBothStores) {
    Add("RENT");
    Add("GAS");
    ASSERT_TRUE(UpdateBillRecords(files, RecordUpdate::AddPayment, "GAS", "$25.00", kToday));
    ASSERT_TRUE(AppendInfoRecord(files, "GAS", InfoRecord{"ACC-1", "", ""}));

    EXPECT_TRUE(DeleteAllBills(table, files));
    EXPECT_EQ(table.GetBillCount(), 0);
    ASSERT_TRUE(std::filesystem::exists(files.HistoryPath()));
    ASSERT_TRUE(std::filesystem::exists(files.InfoPath()));
    EXPECT_EQ(std::filesystem::file_size(files.HistoryPath()), 0u);
    EXPECT_EQ(std::filesystem::file_size(files.InfoPath()), 0u);
}

// A store that does not take a command's change leaves the list as it was,
// so that the list never shows what the stores do not hold; a rename that one
// store took is taken back.
TEST_F(RulesTest, CommandsWhoseStoreFailsChangeNoRow) {
    const int gas = Add("GAS", "$-3.00");
    ASSERT_TRUE(UpdateBillRecords(files, RecordUpdate::AddPayment, "GAS", "$25.00", kToday));
    // The information store cannot be written: a folder stands at its name.
    std::filesystem::create_directory(files.InfoPath());
    const BillTable before = table;

    EXPECT_FALSE(RenameSelectedBill(table, gas, "OIL", files, kToday));
    EXPECT_EQ(ReadPaymentLines(files, "GAS"), std::vector<std::string>{PaymentLine(kToday, "$25.00")})
        << "the history renamed back";
    EXPECT_FALSE(DeleteSelectedBill(table, gas, files, kToday));
    EXPECT_FALSE(DeleteAllBills(table, files));
    EXPECT_EQ(table.Bills(), before.Bills());

    std::filesystem::remove(files.InfoPath());
    std::filesystem::remove(files.HistoryPath());
    std::filesystem::create_directory(files.HistoryPath());
    EXPECT_EQ(PayBill(table, gas, 5.0, files, kToday, false, nullptr), PayResult::StoreFailed);
    EXPECT_EQ(table.Bills(), before.Bills());
}

TEST_F(RulesTest, RowsOutOfRangeChangeNothing) {
    Add("GAS", "$5.00");
    for (int row : {-1, 1, std::numeric_limits<int>::max()}) {
        EXPECT_FALSE(RenameSelectedBill(table, row, "X", files, kToday));
        EXPECT_FALSE(DeleteSelectedBill(table, row, files, kToday));
        EXPECT_EQ(PayBill(table, row, 5.0, files, kToday, false, nullptr), PayResult::NoBill);
        EXPECT_EQ(ChangeBalance(table, row, 5.0, BalanceDirection::Increase), BalanceChangeResult::NoBill);
        ResetBalance(table, row);
    }
    EXPECT_EQ(table.GetBillCount(), 1);
    EXPECT_EQ(table.GetBillText(0, kBalanceColumn), "$5.00");
    EXPECT_FALSE(std::filesystem::exists(files.HistoryPath()));
}

TEST(CheckAmountText, AcceptsDigitsWithAtMostOnePoint) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"", true},      {".", true},       {"0", true},     {"000", true},   {"0.00", true},
        {"12", true},    {"12.", true},     {".25", true},   {"2.999", true}, {"1234567", true},
        {"12.34.5", false}, {"..", false},  {" 5", false},   {"5 ", false},   {"-5", false},
        {"+5", false},   {"$5", false},     {"1,000", false}, {"1e3", false}, {"5\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckAmountText(c.text), c.accepted) << '"' << c.text << '"';
}

TEST(ReadAmountBox, TakesTheLimitThenChecksAndReads) {
    const struct {
        const char* box;
        std::size_t limit;
        bool accepted;
        double value;
    } cases[] = {
        {"12", kPayAmountTakeLength, true, 12.0},
        {"12.", kPayAmountTakeLength, true, 12.0},
        {".5", kPayAmountTakeLength, true, 0.5},
        {".", kPayAmountTakeLength, true, 0.0},
        {"", kPayAmountTakeLength, true, 0.0},
        {"0.00", kPayAmountTakeLength, true, 0.0},
        {"12345678", kPayAmountTakeLength, true, 1234567.0},    // the eighth digit is ignored
        {"1234567x", kPayAmountTakeLength, true, 1234567.0},    // so is what follows the seventh
        {"12345.678", kPayAmountTakeLength, true, 12345.6},
        {"1234567890123", kBalanceAmountTakeLength, true, 1234567890.0},
        {"12.34.5", kPayAmountTakeLength, false, 0.0},
        {"-5", kBalanceAmountTakeLength, false, 0.0},
    };
    for (const auto& c : cases) {
        const AmountInput input = ReadAmountBox(c.box, c.limit);
        EXPECT_EQ(input.accepted, c.accepted) << '"' << c.box << '"';
        EXPECT_DOUBLE_EQ(input.value, c.value) << '"' << c.box << '"';
    }
    EXPECT_EQ(AmountValue("5x"), 0.0);  // not an accepted text
}

TEST_F(RulesTest, PayBillFollowsTheWorkedExamples) {
    const struct {
        const char* balanceBefore;
        double typed;
        const char* amountAfter;
        const char* balanceAfter;
        bool warning;
    } cases[] = {
        {"$100.00", 25.0, "$25.00", "$75.00", false},
        {"$10.00", 25.5, "$25.50", "$-15.50", false},
        {"$0.00", 0.5, "$0.50", "$-0.50", false},
        {"$9999999.99", 1.0, "$1.00", "$9999998.99", false},
        {"$12345678.00", 5.0, "$5.00", "$-5.00", true},
        {"$-1000000.00", 5.0, "$5.00", "$-5.00", true},
        {"$-999999.99", 5.0, "$5.00", "$-1000004.99", false},
        {"$-1000004.99", 5.0, "$5.00", "$-5.00", true},  // the next payment on that bill warns
        {"$10.00", 2.999, "$3.00", "$7.00", false},      // 10 - 2.999 = 7.001
        {"$10.01", 2.999, "$3.00", "$7.01", false},      // not 10.01 - 3.00 computed from the text
        {"$5.00", 0.25, "$0.25", "$4.75", false},
        {"$9999999999", 5.0, "$5.00", "$-5.00", true},   // 11 characters, but beyond the money range
    };
    for (const auto& c : cases) {
        BillTable rows;
        rows.AppendBill(Bill{"GAS", "January 05, 2031", "$10.00", c.balanceBefore, BillStatus::NotPaidThisMonth});
        std::filesystem::remove(files.HistoryPath());
        int warnings = 0;
        Bill whenWarned;
        std::vector<std::string> historyWhenWarned;
        const PayResult result = PayBill(rows, 0, c.typed, files, kToday, false, [&] {
            ++warnings;
            whenWarned = rows.GetBill(0);
            historyWhenWarned = ReadPaymentLines(files, "GAS");
        });
        const std::string what = std::string(c.balanceBefore) + " - " + std::to_string(c.typed);
        EXPECT_EQ(result, c.warning ? PayResult::PaidFromZero : PayResult::Paid) << what;
        EXPECT_EQ(warnings, c.warning ? 1 : 0) << what;
        if (c.warning) {
            // The payment itself is already applied and recorded; only the
            // balance is still the old one.
            EXPECT_EQ(whenWarned.balance, c.balanceBefore) << what;
            EXPECT_EQ(whenWarned.amount, c.amountAfter) << what;
            EXPECT_EQ(whenWarned.status, BillStatus::PaidThisMonth) << what;
            EXPECT_EQ(historyWhenWarned, std::vector<std::string>{PaymentLine(kToday, c.amountAfter)}) << what;
        }
        EXPECT_EQ(rows.GetBillText(0, kAmountColumn), c.amountAfter) << what;
        EXPECT_EQ(rows.GetBillText(0, kBalanceColumn), c.balanceAfter) << what;
        EXPECT_EQ(rows.GetBillText(0, kDateColumn), "March 01, 2031") << what;
        EXPECT_EQ(rows.GetBillStatus(0), BillStatus::PaidThisMonth) << what;
    }
}

TEST_F(RulesTest, PayBillRecordsTheRoundedAmountInTheHistory) {
    const int row = Add("GAS", "$100.00");
    AddNewBill(table, "WATER", kToday, true);
    EXPECT_EQ(PayBill(table, row, 25.0, files, kToday, true, nullptr), PayResult::Paid);
    EXPECT_EQ(PayBill(table, row, 2.999, files, kToday, true, nullptr), PayResult::Paid);
    EXPECT_EQ(table.GetBillText(row, kDateColumn), "Saturday, March 01, 2031");
    EXPECT_EQ(ReadPaymentLines(files, "GAS"),
              (std::vector<std::string>{PaymentLine(kToday, "$25.00"), PaymentLine(kToday, "$3.00")}));
    EXPECT_TRUE(ReadPaymentLines(files, "WATER").empty());
}

TEST_F(RulesTest, PayBillRefusesPaymentsThatAreNotAPositiveMoneyValue) {
    const int row = Add("GAS", "$100.00");
    for (double payment : {0.0, -5.0, 3e9, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(PayBill(table, row, payment, files, kToday, false, nullptr), PayResult::RefusedAmount);
    }
    EXPECT_EQ(table.GetBillText(row, kAmountColumn), "$10.00");
    EXPECT_EQ(table.GetBillText(row, kBalanceColumn), "$100.00");
    EXPECT_EQ(table.GetBillStatus(row), BillStatus::NotPaidThisMonth);
    EXPECT_TRUE(ReadPaymentLines(files, "GAS").empty());
}

TEST_F(RulesTest, ChangeBalanceAddsOrSubtractsAndNeverWarns) {
    const struct {
        const char* before;
        double amount;
        BalanceDirection direction;
        const char* after;
    } cases[] = {
        {"$75.00", 20.0, BalanceDirection::Increase, "$95.00"},
        {"$75.00", 100.0, BalanceDirection::Decrease, "$-25.00"},
        {"$0.10", 0.2, BalanceDirection::Increase, "$0.30"},
        {"$12345678.00", 1.0, BalanceDirection::Increase, "$12345679.00"},  // no length check here
        {"$2147483646.00", 1.0, BalanceDirection::Increase, "$2147483647.00"},
        {"$-2147483646.00", 1.99, BalanceDirection::Decrease, "$-2147483647.99"},
        {"$99999999999.00", 99999999000.0, BalanceDirection::Decrease, "$999.00"},  // back into range
    };
    for (const auto& c : cases) {
        BillTable rows;
        rows.AppendBill(Bill{"GAS", "January 05, 2031", "$10.00", c.before, BillStatus::NotPaidThisMonth});
        EXPECT_EQ(ChangeBalance(rows, 0, c.amount, c.direction), BalanceChangeResult::Changed) << c.before;
        EXPECT_EQ(rows.GetBillText(0, kBalanceColumn), c.after) << c.before;
        EXPECT_EQ(rows.GetBillText(0, kAmountColumn), "$10.00");
        EXPECT_EQ(rows.GetBillText(0, kDateColumn), "January 05, 2031");
        EXPECT_EQ(rows.GetBillStatus(0), BillStatus::NotPaidThisMonth);
    }
}

// A result beyond the whole dollars the data file can hold is refused.
TEST_F(RulesTest, ChangeBalanceRefusesAResultBeyondTheMoneyRange) {
    const struct {
        const char* before;
        double amount;
        BalanceDirection direction;
    } cases[] = {
        {"$2147483647.00", 1.0, BalanceDirection::Increase},
        {"$2147483647.00", 0.996, BalanceDirection::Increase},  // the cents would carry over
        {"$-2147483647.00", 1.0, BalanceDirection::Decrease},
        {"$0.00", 9999999999.0, BalanceDirection::Increase},    // ten digits typed at once
        {"$0.00", 9999999999.0, BalanceDirection::Decrease},
        {"$99999999999.00", 1.0, BalanceDirection::Decrease},
    };
    for (const auto& c : cases) {
        BillTable rows;
        rows.AppendBill(Bill{"GAS", "January 05, 2031", "$10.00", c.before, BillStatus::NotPaidThisMonth});
        EXPECT_EQ(ChangeBalance(rows, 0, c.amount, c.direction), BalanceChangeResult::OutOfRange) << c.before;
        EXPECT_EQ(rows.GetBillText(0, kBalanceColumn), c.before);
    }
}

TEST_F(RulesTest, ResetBalanceSetsZeroOnly) {
    const int row = Add("GAS", "$-15.50");
    ResetBalance(table, row);
    EXPECT_EQ(table.GetBillText(row, kBalanceColumn), "$0.00");
    EXPECT_EQ(table.GetBillText(row, kAmountColumn), "$10.00");
}

}  // namespace
}  // namespace vendriks
