// Start-up: what the program does behind the splash picture (the main
// window made, the first login dialog made and its names read), and what is
// left once the splash's second is over (the main window shown and painted,
// the login dialog up). Only the second part keeps the person waiting; it
// must stay close to what any window of the toolkit needs to show.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "mainwnd/main_window.h"
#include "res/resource_ids.h"
#include "tests/support/people.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks {
namespace {

// A data folder whose users file lists count people.
class Folder {
public:
    explicit Folder(int count) {
        for (int i = 0; i < count; ++i) {
            test::AddPerson(dir_.Path(), "PERSON " + std::to_string(i), "pw", false);
        }
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    ScratchDir dir_;
};

void BM_Startup_BehindTheSplash(benchmark::State& state) {
    const Folder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<fw::Dialog> window = MakeMainWindow(folder.Path());
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup_BehindTheSplash)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// From the end of the splash's second to the login dialog on the screen:
// the person leaves it with Exit, which ends the main window too.
void BM_Startup_AfterTheSplash(benchmark::State& state) {
    const Folder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<fw::Dialog> window = MakeMainWindow(folder.Path());
        test::ScriptedUser user;
        user.ExpectDialog(res::kDlgMain).ExpectDialog(res::kDlgLogin).Click(res::kIdCancel).ExpectHelp(fw::HelpCommand::Quit);
        state.ResumeTiming();
        window->DoModal();
        state.PauseTiming();
        if (!user.Done()) state.SkipWithError("the login dialog did not come");
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup_AfterTheSplash)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendriks
