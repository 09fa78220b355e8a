// What the login adds for what is due, at 100,000 bills of which 10,000 are
// scheduled, with a 100,000-entry history: the person's files opened without
// and with the schedule file, and the check of what is due (the scheduled
// bills' states from one reading of the history), which runs only for a
// person with schedules.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/due_data.h"
#include "core/file_layer.h"
#include "session/session.h"

namespace vendriks {
namespace {

struct Person {
    bench::DueFolder folder;
    bench::DueData data;
    Session session;
    explicit Person(bool schedules)
        : data(folder.Path(), "1", schedules), session(folder.Path(), SystemFileLayer()) {}
};

Person& PersonWith(bool schedules) {
    static Person without(false);
    static Person with(true);
    return schedules ? with : without;
}

// The login's reading of the person's files; with schedules, the check of
// what is due too.
void BM_Due_Login(benchmark::State& state) {
    const bool schedules = state.range(0) != 0;
    Person& person = PersonWith(schedules);
    std::size_t listed = 0;
    for (auto _ : state) {
        person.session.Open("1", bench::kDueToday);
        if (!person.session.Schedules().empty()) listed = person.session.UpcomingBills(bench::kDueToday).size();
    }
    if (schedules && listed != static_cast<std::size_t>(bench::kDueScheduled)) state.SkipWithError("bills lost");
    state.SetLabel(schedules ? "10,000 scheduled" : "no schedules");
}
BENCHMARK(BM_Due_Login)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The check alone, as the Upcoming Bills window fills.
void BM_Due_UpcomingBills(benchmark::State& state) {
    Person& person = PersonWith(true);
    person.session.Open("1", bench::kDueToday);
    for (auto _ : state) benchmark::DoNotOptimize(person.session.UpcomingBills(bench::kDueToday).data());
}
BENCHMARK(BM_Due_UpcomingBills)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
