// What is due at 100,000 bills of which 10,000 are scheduled, with a history
// of 100,000 payments: the schedule file read, and each scheduled bill's
// state and text computed from its payment dates. The payments are spread
// over every bill, or over the scheduled ones alone (ten each). The caller
// turns the history's payment lines into dates; the second case does that
// here as well, from the lines of the scheduled bills as the history store's
// one-pass reading gives them (that reading is measured with the stores).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bills/bill_date.h"
#include "bills/money.h"
#include "bills/schedule.h"
#include "bills/schedule_file.h"
#include "core/calendar.h"
#include "history/history_store.h"

namespace vendriks {
namespace {

constexpr int kBills = 100000;
constexpr int kScheduledBills = 10000;
constexpr int kPayments = 100000;
constexpr int kBillsPerScheduled = kBills / kScheduledBills;
const Date kToday{2026, 12, 12};

// Where the history's payments go.
enum Spread : int { kOverEveryBill = 0, kOverScheduledBills = 1 };

struct Person {
    std::string scheduleBytes;
    // The payment lines of each scheduled bill, in the order of the file,
    // and the dates they start with.
    std::vector<std::vector<std::string>> scheduledLines;
    std::vector<std::vector<Date>> scheduledDates;
};

Person MakePerson(Spread spread) {
    Person person;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    std::vector<std::string> names;
    std::vector<ScheduledBill> schedules;
    for (int i = 0; i < kBills; ++i) {
        names.push_back("Bill " + std::to_string(i));
        if (i % kBillsPerScheduled != 0) continue;
        Schedule schedule;
        schedule.dueDay = 1 + next(kMaxDueDay);
        schedule.periodMonths = kSchedulePeriods[static_cast<std::size_t>(next(kSchedulePeriods.size()))];
        schedule.remindDays = next(kMaxRemindDays + 1);
        schedule.setOn = Date{2024 + next(3), 1 + next(12), 1 + next(28)};
        if (next(2) == 0) schedule.expectedCents = 1 + next(100000);
        schedules.push_back({names.back(), schedule});
    }
    person.scheduleBytes = WriteSchedules(schedules);

    std::vector<std::vector<std::string>> lines(kBills);
    for (int i = 0; i < kPayments; ++i) {
        const int bill = spread == kOverEveryBill ? next(kBills) : next(kScheduledBills) * kBillsPerScheduled;
        const Date date{2024 + next(3), 1 + next(12), 1 + next(28)};
        lines[static_cast<std::size_t>(bill)].push_back(PaymentLine(date, FormatMoney(next(100000) / 100.0)));
    }
    for (int bill = 0; bill < kBills; bill += kBillsPerScheduled) {
        std::vector<Date>& dates = person.scheduledDates.emplace_back();
        for (const std::string& line : lines[static_cast<std::size_t>(bill)]) dates.push_back(*ParseHistoryDate(line));
        person.scheduledLines.push_back(std::move(lines[static_cast<std::size_t>(bill)]));
    }
    return person;
}

const Person& PersonFor(Spread spread) {
    static const Person everyBill = MakePerson(kOverEveryBill);
    static const Person scheduledBills = MakePerson(kOverScheduledBills);
    return spread == kOverEveryBill ? everyBill : scheduledBills;
}

// Where a bill's payment dates come from.
enum Source : int { kFromDates = 0, kFromLines = 1 };

void BM_Schedule_WhatIsDue(benchmark::State& state) {
    const Person& person = PersonFor(static_cast<Spread>(state.range(0)));
    const bool fromLines = state.range(1) == kFromLines;
    std::size_t reminders = 0;
    for (auto _ : state) {
        const ReadSchedulesResult read = ReadSchedules(person.scheduleBytes);
        std::vector<std::string> texts;
        texts.reserve(read.schedules.size());
        std::vector<Date> parsed;
        reminders = 0;
        for (std::size_t bill = 0; bill < read.schedules.size(); ++bill) {
            if (fromLines) {
                parsed.clear();
                for (const std::string& line : person.scheduledLines[bill]) {
                    if (const std::optional<Date> date = ParseHistoryDate(line)) parsed.push_back(*date);
                }
            }
            const std::vector<Date>& payments = fromLines ? parsed : person.scheduledDates[bill];
            const DueStatus status = ComputeDueStatus(read.schedules[bill].schedule, payments, kToday);
            texts.push_back(DueStatusText(status));
            if (status.remind) ++reminders;
        }
        if (texts.size() != static_cast<std::size_t>(kScheduledBills)) state.SkipWithError("schedules lost");
        benchmark::DoNotOptimize(texts.data());
    }
    state.counters["reminders"] = static_cast<double>(reminders);
}
BENCHMARK(BM_Schedule_WhatIsDue)
    ->ArgsProduct({{kOverEveryBill, kOverScheduledBills}, {kFromDates, kFromLines}})
    ->ArgNames({"spread", "lines"})
    ->Unit(benchmark::kMillisecond);

// The schedule file of 10,000 bills alone, read and written.
void BM_Schedule_ReadFile(benchmark::State& state) {
    const std::string& bytes = PersonFor(kOverEveryBill).scheduleBytes;
    for (auto _ : state) {
        const ReadSchedulesResult read = ReadSchedules(bytes);
        if (!read.readToEnd) state.SkipWithError("not read to end");
        benchmark::DoNotOptimize(read.schedules.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Schedule_ReadFile)->Unit(benchmark::kMillisecond);

void BM_Schedule_WriteFile(benchmark::State& state) {
    const std::vector<ScheduledBill> schedules = ReadSchedules(PersonFor(kOverEveryBill).scheduleBytes).schedules;
    for (auto _ : state) {
        const std::string bytes = WriteSchedules(schedules);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Schedule_WriteFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
