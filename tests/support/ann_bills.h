#pragma once

// ANN, a person with bills in the states the program shows, made by the
// program's own commands, for the tests of what goes out and comes in.

#include <filesystem>
#include <string>

#include "core/file_layer.h"
#include "history/history_store.h"
#include "session/session.h"
#include "tests/support/committed_change.h"
#include "tests/support/people.h"

namespace vendriks::test {

inline constexpr const char* kAnnName = "ANN";
inline constexpr const char* kAnnPassword = "Secret pw";
// The day ANN's last commands were made.
inline constexpr Date kAnnToday{2026, 12, 13};

// ANN's bills as the program makes them: RENT paid last month and this one,
// GAS paid in October with its balance raised since, CAFÉ added today and
// never paid, and "=1+1" too; information with commas, quotes, line breaks,
// accented letters, an account number of digits and a phone number a
// spreadsheet would take for a formula; and history of a bill that is gone,
// which no export shows.
inline UserFiles MakeAnn(const std::filesystem::path& dir, bool savePassword) {
    const UserFiles files = UserFiles{dir, AddPerson(dir, kAnnName, kAnnPassword, savePassword)};
    Session ann(dir, SystemFileLayer());
    ann.Open(files.fileKey, kAnnToday);
    const auto done = [](const Outcome& outcome) { EXPECT_TRUE(outcome.done); };
    // Each command on the day it was made; the row a bill added takes.
    const auto add = [&](const std::string& name, const Date& day) {
        done(ann.AddBill(name, day));
        return ann.Table().GetBillCount() - 1;
    };
    const Date rentPaid{2026, 11, 2};
    const Date gasPaid{2026, 10, 5};
    const int rent = add("RENT", rentPaid);
    done(ann.Pay(rent, 500.0, rentPaid, rentPaid));
    done(ann.Pay(rent, 525.5, kAnnToday, kAnnToday));
    const int gas = add("GAS", gasPaid);
    done(ann.Pay(gas, 40.1, gasPaid, gasPaid));
    done(ann.ChangeBalance(gas, 100.0, BalanceDirection::Increase));
    done(ann.SaveBillInfo("GAS", InfoRecord{"00071234", "+1-555-0100", "Meter, back door\r\nSay \"gas\""}, false));
    add("CAF\xC9", kAnnToday);
    done(ann.SaveBillInfo("CAF\xC9", InfoRecord{"", "", "cr\xE8me, \"br\xFBl\xE9" "e\""}, false));
    add("=1+1", kAnnToday);
    EXPECT_TRUE(Committed(
        files, [&](Transaction& change) { return AddPaymentRecord(change, files, "OLD", "$1.00", kAnnToday); }));
    return files;
}

}  // namespace vendriks::test
