#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "board/GamePlay.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/HttpBackendService.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "screens/flow/GameSetup.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// A loopback port that takes connections and never answers, as a server that hangs.
class SilentPort {
  public:
    SilentPort() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(socket_, 16);
        socklen_t length = sizeof(address);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(socket_); }
    int port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = 0;
};

// One frame of the classic game screen (headless, without drawing) while the game plays offline (0), or
// while a login, a leaderboard fetch and a points update hang on a server that never answers (1).
void BM_GameScreenFrameWhileRequestsHang(benchmark::State& state) {
    const bool hanging = state.range(0) != 0;
    Log::Get().SetEcho(false);
    GamePlay::ResetToDefaults();
    EngineConfig config;
    config.dataDir = fs::temp_directory_path() / "jadewell-bench-online-data";
    fs::remove_all(config.dataDir);
    config.packDirs = {JADEWELL_SOURCE_DATA_DIR, JADEWELL_GENERATED_DATA_DIR};
    config.screenSize = {1920, 1080};
    config.seed = 5;
    SilentPort silent;
    {
        Engine engine(config);
        if (hanging) {
            HttpBackendConfig backend;
            backend.address = "http://127.0.0.1:" + std::to_string(silent.port());
            backend.requestTimeout = std::chrono::minutes(10);
            engine.SetBackend(MakeHttpBackendService(backend));
        }
        RegisterGame(engine, nullptr);
        engine.LoadScreen("ClassicMahjongGameScene");
        for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0f / 60.0f);
        CloudModule* cloud = CloudModule::Instance();
        cloud->LoginMod->Cloud_Email = "player@example.org";
        cloud->LoginMod->Cloud_Password = "correct horse";
        cloud->checkIsCloudConnected();
        GamePlay::IsRequestingLeaderBoard = true;
        cloud->GetLeaderBoardSelected(CloudState::GET_LEADERBOARD_SELECTED, 0, "JadewellTournament", false);
        cloud->UpdateLeaderBoardManhjongAndChapter(CloudState::UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER, 100,
                                                   "JadewellTournament", 100, "Chapter1Tournament");
        for (auto _ : state) engine.Frame(1.0f / 60.0f);
        state.counters["requests_in_flight"] = static_cast<double>(engine.backend().PendingRequests());
    }
    GamePlay::ResetToDefaults();
}
BENCHMARK(BM_GameScreenFrameWhileRequestsHang)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jw
