/*
 * Times one engine frame of the classic game screen at a fixed step of 1/60 second. The screen is
 * loaded and run for 30 frames before timing, then a login, a leaderboard fetch and a points
 * update are started through the cloud module. Both arguments make these calls; argument 1 alone
 * first gives the engine an HTTP backend pointed at a local port.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "board/GameModes.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/HttpBackendService.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "screens/flow/GameSetup.h"
#include "tests/online/SilentPort.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// One frame of the classic game screen (headless, without drawing) while the game plays offline (0), or
// while a login, a leaderboard fetch and a points update hang on a server that never answers (1).
void BM_GameScreenFrameWhileRequestsHang(benchmark::State& state) {
    const bool hanging = state.range(0) != 0;
    Log::Get().SetEcho(false);
    EngineConfig config;
    config.dataDir = fs::temp_directory_path() / "jadewell-bench-online-data";
    // Deleted before the engine is built, so that nothing stored by an earlier run changes the
    // measured screen.
    fs::remove_all(config.dataDir);
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR, JADEWELL_GENERATED_DATA_DIR};
    config.screenSize = {1920, 1080};
    config.seed = 5;
    // Declared outside the inner block so that the port outlives the engine and its open requests.
    online_testing::SilentPort silent;
    {
        Engine engine(config);
        if (hanging) {
            HttpBackendConfig backend;
            backend.address = "http://127.0.0.1:" + std::to_string(silent.port());
            // Long enough that the requests do not time out, and so stop hanging, while frames are
            // measured.
            backend.requestTimeout = std::chrono::minutes(10);
            engine.SetBackend(MakeHttpBackendService(backend));
        }
        RegisterGame(engine, nullptr);
        engine.LoadScreen("ClassicMahjongGameScene");
        for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0f / 60.0f);
        CloudModule* cloud = &CloudModule::Of(engine);
        cloud->LoginMod->Cloud_Email = "player@example.org";
        cloud->LoginMod->Cloud_Password = "correct horse";
        cloud->checkIsCloudConnected();
        engine.session().Get<OnlineSession>().IsRequestingLeaderBoard = true;
        cloud->GetLeaderBoardSelected({.leaderboard = "JadewellTournament"});
        cloud->UpdateLeaderBoardManhjongAndChapter({.overallPoints = 100,
                                                    .overallLeaderboard = "JadewellTournament",
                                                    .chapterPoints = 100,
                                                    .chapterLeaderboard = "Chapter1Tournament"});
        for (auto _ : state) engine.Frame(1.0f / 60.0f);
        // Read after the last timed frame, while the engine still lives, to show whether the
        // requests were still pending.
        state.counters["requests_in_flight"] = static_cast<double>(engine.backend().PendingRequests());
    }
}
BENCHMARK(BM_GameScreenFrameWhileRequestsHang)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jw
