#pragma once
// Runs the built program from a shell in a test's folder, as a user or a job
// system would, for what only a whole process shows: its exit status, a
// signal, a limit on its address space, a pipe it waits on. A guard kills a
// run still going long after it should have ended, so that a run that hangs
// fails its test (status 137) instead of holding the whole suite.
#include <cstdlib>
#include <string>

#include "common/temp_folder.h"

namespace zelko::test {

// Seconds after which the guard kills a run; far beyond what any of these
// runs takes when it behaves.
constexpr int ShellGuardSeconds = 120;

struct ShellRun {
    int Status = -1;  // the program's exit status; 128 + N when signal N ended it
    std::string Out;
    std::string Err;
};

// Reads back what run.sh left: "status", "out" and "err".
inline ShellRun CollectShellRun(const TempFolder& folder) {
    ShellRun run;
    const std::string status = folder.Read("status");
    run.Status = status.empty() ? -1 : std::atoi(status.c_str());
    run.Out = folder.Read("out");
    run.Err = folder.Read("err");
    return run;
}

// Runs `zelko ARGUMENTS` in the folder after the shell lines `setup` (an
// ulimit, a pipe held open), its output in "out" and "err".
inline ShellRun RunZelkoIn(const TempFolder& folder, const std::string& arguments,
                           const std::string& setup = "") {
    folder.Write("run.sh", setup + "\ntimeout -s KILL " + std::to_string(ShellGuardSeconds) +
                               " " ZELKO_BIN " " + arguments +
                               " > out 2> err 3>&-\n"
                               "echo $? > status\n");
    std::system(("cd '" + folder.Dir() + "' && bash run.sh").c_str());
    return CollectShellRun(folder);
}

// Starts `zelko ARGUMENTS` in the folder, waits until the shell test `ready`
// holds ($pid is the program's process), sends it `signal` ("TERM", "INT")
// and waits for it to end. Job control is on, so that the background run
// takes SIGINT as a run in a terminal would.
inline ShellRun SignalZelkoIn(const TempFolder& folder, const std::string& arguments,
                              const std::string& ready, const std::string& signal,
                              const std::string& setup = "") {
    const std::string guard = std::to_string(ShellGuardSeconds);
    folder.Write("run.sh", "set -m\n" + setup + "\n" ZELKO_BIN " " + arguments +
                               " > out 2> err 3>&- &\n"
                               "pid=$!\n"
                               "for i in $(seq " +
                               std::to_string(ShellGuardSeconds * 10) +
                               "); do\n"
                               "  { " +
                               ready +
                               "; } && break\n"
                               "  kill -0 $pid 2>/dev/null || break\n"
                               "  sleep 0.1\n"
                               "done\n"
                               "kill -" +
                               signal +
                               " $pid 2>/dev/null\n"
                               "( sleep " +
                               guard +
                               "; kill -KILL $pid 2>/dev/null ) &\n"
                               "guard=$!\n"
                               "wait $pid\n"
                               "echo $? > status\n"
                               "kill -- -$guard 2>/dev/null\n"
                               "exit 0\n");
    // The shell's own notes on its background jobs are no part of the run.
    std::system(("cd '" + folder.Dir() + "' && bash run.sh 2>/dev/null").c_str());
    return CollectShellRun(folder);
}

}  // namespace zelko::test
