// The Upcoming Bills window through the real main window (offscreen), at
// 100,000 bills of which 10,000 are scheduled, with a 100,000-entry history:
// opening counts everything up to a shown window, the command, the reading
// of the history, filling the list, showing and the events that follow.
// Closing is left out of the times.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/due_data.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/people.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks {
namespace {

struct Data {
    bench::DueFolder folder;
    std::unique_ptr<bench::DueData> data;
    Data() { data = std::make_unique<bench::DueData>(folder.Path(), test::AddPerson(folder.Path(), "ANNA", "pw", true), true); }
};

const Data& TheData() {
    static const Data data;
    return data;
}

void CloseUpcoming() {
    if (fw::Dialog* open = test::OpenWindow(res::kDlgUpcoming)) {
        open->SendCommand(fw::kIdCancel);
        test::ProcessEvents();
    }
}

void BM_UpcomingWindow_Open(benchmark::State& state) {
    test::ScriptedUser user;
    CMainDlg main(TheData().folder.Path());
    user.ExpectDialog(res::kDlgLogin).Type(res::login::kNameCombo, "ANNA").Click(res::kIdOk);
    main.Create();
    main.show();
    test::ProcessEvents();  // the first paint logs in; overdue bills open the window
    if (!user.Done() || main.Table().GetBillCount() != bench::kDueBills) std::abort();
    CloseUpcoming();
    for (auto _ : state) {
        main.SendCommand(res::cmd::kUpcomingBills);
        test::ProcessEvents();
        state.PauseTiming();
        if (test::OpenWindow(res::kDlgUpcoming) == nullptr) std::abort();
        CloseUpcoming();
        state.ResumeTiming();
    }
    user.ExpectHelp(fw::HelpCommand::Quit);
    main.SendCommand(fw::kIdCancel);
    test::ProcessEvents();
}
BENCHMARK(BM_UpcomingWindow_Open)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
