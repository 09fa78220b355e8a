// A person's bills reaching the screen: from the press of Log In to the
// main window drawn with its list, at 1,000, 10,000 and 100,000 bills, beside
// the core's own load of the same file. The difference is the window's share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "accounts/users_file.h"
#include "bills/bill_file.h"
#include "bills/bill_table.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/people.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ui_scripted_user.h"
#include "tests/support/ui_test_support.h"

namespace vendriks {
namespace {

constexpr const char* kName = "ANNA";

// A data folder holding one person, whose password is saved, with count
// bills of varied names, dates and amounts.
class PersonWithBills {
public:
    explicit PersonWithBills(int count) {
        key_ = test::AddPerson(dir_.Path(), kName, "pw", true);

        BillTable table;
        for (int i = 0; i < count; ++i) {
            const std::string cents = std::to_string(i % 100 + 100).substr(1);
            table.AppendBill(Bill{"BILL " + std::to_string(i), "March " + std::to_string(i % 28 + 10) + ", 2026",
                                  "$" + std::to_string(i % 500) + "." + cents,
                                  "$-" + std::to_string(i % 9000) + "." + cents, BillStatus::NotPaidThisMonth});
        }
        ScratchDir::Write(dir_.Path() / ("usr" + key_ + ".dat"), WriteBills(table));
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }
    UserFiles Files() const { return UserFiles{dir_.Path(), key_}; }

private:
    ScratchDir dir_;
    std::string key_;
};

void BM_LoginLoad_Window(benchmark::State& state) {
    const PersonWithBills person(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<CMainDlg>(person.Path());
        test::ScriptedUser user;
        user.ExpectDialog(res::kDlgLogin).Type(res::login::kNameCombo, kName).Click(res::kIdOk);
        window->Create();
        window->show();
        state.ResumeTiming();

        test::ProcessEvents();  // the first paint logs in
        benchmark::DoNotOptimize(window->grab());  // the window drawn, list and totals

        state.PauseTiming();
        if (window->Table().GetBillCount() != state.range(0)) state.SkipWithError("the bills did not all load");
        window.reset();  // leaves without saving
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginLoad_Window)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoginLoad_CoreOnly(benchmark::State& state) {
    const PersonWithBills person(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BillTable table;
        LoadBills(person.Files(), table, test::kTestToday, 0);
        benchmark::DoNotOptimize(table.GetBillCount());
    }
}
BENCHMARK(BM_LoginLoad_CoreOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
