// Start-up as a whole process: gridz-sim on a fresh data folder with a script that quits as soon
// as the game scene has drawn its first frame; timed from spawn to exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

extern char** environ;

namespace {

// The simulator runs frames until the game scene runs (and has drawn) before the first command.
int runSimulator(const std::string& dataDir, const std::string& script) {
    std::vector<std::string> args = {GRIDZ_SIM_PROGRAM, "--data", dataDir, script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void startUp(benchmark::State& state) {
    host::TempFolder scratch = testing_support::scratchFolder();
    const std::string script = (scratch.path() / "quit.sim").string();
    std::ofstream(script) << "quit\n";
    int run = 0;
    for (auto _ : state) {
        const std::string dataDir = (scratch.path() / ("data" + std::to_string(++run))).string();
        const auto start = std::chrono::steady_clock::now();
        const int status = runSimulator(dataDir, script);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (status != 0) state.SkipWithError("gridz-sim failed");
    }
}

BENCHMARK(startUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true);

}  // namespace
