#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/BackendService.h"

namespace jw::testing {

// The game's server on a free loopback port with its own data folder, ended when the object goes.
class ServerProcess {
  public:
    explicit ServerProcess(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // A test that crashes takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string data = dataDir_.string();
            execl(JADEWELL_SERVER_BINARY, JADEWELL_SERVER_BINARY, "--port", "0", "--data", data.c_str(),
                  "--access-log", "/dev/null", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* output = fdopen(out[0], "r");
        char line[256] = {};
        // "listening on http://127.0.0.1:PORT"
        if (output && fgets(line, sizeof line, output)) {
            std::string text(line);
            if (size_t at = text.find("http://"); at != std::string::npos)
                address_ = text.substr(at, text.find_first_of("\r\n", at) - at);
        }
        if (output) fclose(output);
    }
    ~ServerProcess() { Stop(); }

    const std::string& address() const { return address_; }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // An operator command such as "statistic rollover WeeklyTournament"; its exit status.
    int Admin(const std::string& command) const {
        const std::string line = std::string(JADEWELL_SERVER_BINARY) + " admin --data '" + dataDir_.string() +
                                 "' " + command + " > /dev/null 2>&1";
        return std::system(line.c_str());
    }

  private:
    std::filesystem::path dataDir_;
    pid_t pid_ = -1;
    std::string address_;
};

// Runs `step` until `done` holds, on the real clock, for at most `seconds`.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      double seconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits for one request of a service client of its own, as a second player's game would send it; `start`
// gets the request's two callbacks (the first takes any answer).
template <typename Start>
bool Answered(BackendService& service, Start start) {
    bool finished = false, succeeded = false;
    Lifetime asking;
    start(Guard(asking, [&](const auto&...) { finished = succeeded = true; }),
          Guard(asking, [&](const BackendError&) { finished = true; }));
    PumpUntil([&] { service.DeliverAnswers(); }, [&] { return finished; });
    return succeeded;
}

}  // namespace jw::testing
