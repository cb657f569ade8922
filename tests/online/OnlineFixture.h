/*
 * Starts a server process and a game engine that talks to it over HTTP, and turns the game's
 * frame-driven requests into calls that a test can wait on. A test starts the server, then the
 * game with Address(), and then signs up, logs in, posts points or reads a board. Those helpers
 * start a request and run frames through RunUntil until a flag or callback reports the end,
 * because answers come in real time while the game moves by frames. cloud_ and login_ point into
 * the engine and are set anew by StartGame.
 */
#pragma once

// The online modules in a real engine against a real jadewell-server on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "board/GameModes.h"
#include "board/TournamentWeek.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/HttpBackendService.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "server/tests/ServerHarness.h"

namespace jw::online_testing {

using server::testing::CommandResult;
using server::testing::RunCommand;
using server::testing::ServerProcess;
using server::testing::TempFolder;

constexpr float kFrameSeconds = 1.0f / 60;

inline EngineConfig ConfigIn(const std::filesystem::path& dataDir) {
    EngineConfig config;
    config.dataDir = dataDir;
    return config;
}

inline LoginRequest LoginRequestFor(const std::string& email, const std::string& password) {
    LoginRequest request;
    request.email = email;
    request.password = password;
    return request;
}

class OnlineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is one for the whole process, and tests look for lines in it, so an earlier
        // test's lines must go.
        Log::Get().SetEcho(false);
        Log::Get().Clear();
    }
    // The engine goes first, while the server process object and both folders still exist.
    void TearDown() override { engine_.reset(); }

    void StartServer(std::vector<std::string> extra = {}) {
        // Port 0 lets the system pick a free port; Address() then asks the process which one it
        // got.
        std::vector<std::string> arguments = {"--port", "0",      "--workers",
                                              "8",      "--data", serverData_.path().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        server_ = std::make_unique<ServerProcess>(arguments);
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }
    // Runs the server program's admin command on the same data folder as the server, so a test can
    // use it to set things up before StartServer.
    CommandResult Admin(const std::vector<std::string>& command) {
        std::vector<std::string> arguments = {JADEWELL_SERVER_BINARY, "admin", "--data",
                                              serverData_.path().string()};
        arguments.insert(arguments.end(), command.begin(), command.end());
        return RunCommand(arguments);
    }

    // A game engine whose service client speaks to `address`.
    void StartGame(const std::string& address,
                   std::chrono::milliseconds requestTimeout = std::chrono::seconds(10)) {
        // The old engine must be gone before the new one is built, as both use the same data
        // folder; assigning over it would build the new one first.
        engine_.reset();
        engine_ = std::make_unique<Engine>(ConfigIn(gameData_.path()));
        HttpBackendConfig config;
        config.address = address;
        config.requestTimeout = requestTimeout;
        config.connectTimeout = std::chrono::milliseconds(2000);
        engine_->SetBackend(MakeHttpBackendService(config));
        cloud_ = &CloudModule::Of(*engine_);
        login_ = cloud_->LoginMod;
        engine_->Frame(kFrameSeconds);
    }

    // The engine the game runs in, whose session parts the tests read and set.
    virtual Engine& game() { return *engine_; }
    // Asks game() rather than engine_, so it also works in a fixture that keeps its engine
    // elsewhere. RunUntil and the helpers built on it need engine_ to be set.
    OnlineSession& onlineSession() { return game().session().Get<OnlineSession>(); }
    TournamentWeek& tournamentWeek() { return game().session().Get<TournamentWeek>(); }

    // Runs frames until `done` holds; false after `wallSeconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 20) {
        // Measured on the real clock, since the server does not wait for the game's frames. done
        // is asked first, so a condition that holds already costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine_->Frame(kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Runs frames until no request is in flight and none starts in the next half second of frames: an answer
    // may chain a further request a few frames later.
    void SettleRequests() {
        // Thirty quiet frames of 1/60 s make the half second. A request seen after 29 of them sets
        // the count back to 0.
        for (int quietFrames = 0; quietFrames < 30;) {
            ASSERT_TRUE(RunUntil([&] { return engine_->backend().PendingRequests() == 0; }));
            engine_->Frame(kFrameSeconds);
            quietFrames = engine_->backend().PendingRequests() == 0 ? quietFrames + 1 : 0;
        }
    }

    int SignUp(const std::string& email, const std::string& password = "correct horse") {
        int code = 0;
        bool done = false;
        // Ties the callbacks to this call, because they write to its local variables and an answer
        // could come after the wait has given up. The result is 0 on success, else the service's
        // error code.
        Lifetime asking;
        engine_->backend().RegisterUser("", email, password, false,
                                        Guard(asking, [&](const std::string&) { done = true; }),
                                        Guard(asking, [&](const BackendError& error) {
                                            code = error.code;
                                            done = true;
                                        }));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return code;
    }

    // A login as the account dialogs make it, waited for to its end.
    bool LogIn(const std::string& email, const std::string& password = "correct horse") {
        // Cleared first, or the flag left by an earlier login would end the wait at once.
        login_->SetLoginProcesComplete(false);
        login_->OnLoginWithEmail(email, password, false);
        EXPECT_TRUE(RunUntil([&] { return login_->LoginProcesComplete(); }));
        return login_->LoginSuccesful();
    }

    bool PostPoints(int total, int chapter, int chapterPoints) {
        cloud_->UpdateLeaderBoardManhjongAndChapter(
            {.overallPoints = total,
             .overallLeaderboard = OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT,
             .chapterPoints = chapterPoints,
             .chapterLeaderboard = WithNumber(OnlineSession::CHAPTER_LEADERBOARD_TOURNAMENT, chapter)});
        EXPECT_TRUE(RunUntil([&] { return cloud_->ProcessCompleted(); }));
        return cloud_->IsLeaderBoardUpdate();
    }

    // The leaderboard as the leaderboard button asks for it.
    std::vector<LeaderBoardEntry> Leaderboard(const std::string& statistic, int version, bool prior = false) {
        onlineSession().IsRequestingLeaderBoard = true;
        cloud_->GetLeaderBoardSelected({.version = version, .leaderboard = statistic, .prior = prior});
        EXPECT_TRUE(RunUntil([&] { return cloud_->IsLeaderBoardRequestCompleted(); }));
        onlineSession().IsRequestingLeaderBoard = false;
        EXPECT_TRUE(cloud_->IsLeaderBoardRequestSuccessFull());
        return cloud_->getLeaderBoarEntries();
    }

    TempFolder serverData_;
    TempFolder gameData_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<Engine> engine_;
    CloudModule* cloud_ = nullptr;
    CloudLoginModule* login_ = nullptr;
};

}  // namespace jw::online_testing
