#pragma once

#include <string>
#include <vector>

#include "online/CloudRequests.h"
#include "online/LeaderBoardEntry.h"
#include "platform/BackendService.h"
#include "platform/Component.h"

namespace jw {

class CloudLoginModule;

// The façade that screens use for everything online. Each operation starts the work of CloudLoginModule,
// raises busy flags and returns at once; a wait routine checks the module's flags once a frame and lowers
// the busy flags when the work has finished. Screens poll these flags; nothing ever waits for the network.
// One per engine, on an object that survives screen changes, made on first use.
class CloudModule : public Component {
  public:
    // The engine's façade, made with its login module on first use; the stored credentials are loaded
    // before it is returned.
    static CloudModule& Of(Engine& engine);

    CloudLoginModule* LoginMod = nullptr;

    bool IsValidData() const { return _dataValid; }
    void SetIsValidData(bool value) { _dataValid = value; }
    bool ProcessCompleted() const { return _processCompleted; }
    void SetProcessCompleted(bool value) { _processCompleted = value; }
    bool IsLeaderBoardRequestSuccessFull() const { return _leaderboardsuccessfull; }
    void SetIsLeaderBoardRequestSuccessFull(bool value) { _leaderboardsuccessfull = value; }
    bool IsLeaderBoardRequestCompleted() const { return _leaderboardcompleted; }
    void SetIsLeaderBoardRequestCompleted(bool value) { _leaderboardcompleted = value; }
    bool IsLeaderBoardRequesting() const { return _requestingleaderboard; }
    void SetIsLeaderBoardRequesting(bool value) { _requestingleaderboard = value; }
    bool IsLeaderBoardUpdating() const { return _isLeaderboardupdating; }
    void SetIsLeaderBoardUpdating(bool value) { _isLeaderboardupdating = value; }
    BackendClock::time_point EntityTokenExpiresIn() const;

    // The instance is let go also by an object destroyed before its first frame, which gets no OnDestroy.
    ~CloudModule() override;
    void Awake() override;
    void OnDestroy() override;

    void checkIsCloudConnected();
    void SilentMahjongLeaderboardsCloudLogin();
    void GetUserTitleData();
    void UpdateUserTournamentData(CloudState state, const TournamentDataUpdate& update);
    void SilentUpdateLeaderBoardWeeklyTournament(int points, std::string leaderboard);
    // The points of a finished puzzle, on the session there is, or after a fresh login.
    void UpdateLeaderBoardManhjongAndChapter(const PointsUpdate& points);
    void UpdateEntitytokenAndUpdateLeaderBoardManhjongAndChapter(const PointsUpdate& points);
    void GetLeaderBoardSelected(const LeaderboardFetch& fetch);
    // An update that LoginMod ended by itself, before anything was sent: the screen waiting for updates
    // learns its outcome as it learns that of a write.
    void ReportEndedUpdate();
    bool IsLeaderBoardUpdate() const;
    bool IsConnectedToCloud() const;
    std::vector<LeaderBoardEntry> getLeaderBoarEntries() const;

  private:
    // The wait routines.
    void AfterCheckData();
    void GetCurrentWeeklyTournament();
    void GetUpdateLeaderBoards();
    void WaitLeaderBoardSelected();
    void WaitForLogin(const char* name);

    bool _dataValid = false;
    bool _processCompleted = false;
    bool _leaderboardsuccessfull = false;
    bool _leaderboardcompleted = false;
    bool _requestingleaderboard = false;
    bool _isLeaderboardupdating = false;
};

}  // namespace jw
