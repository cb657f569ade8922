/*
 * Runs the player's cloud account: login, the state of the weekly tournament, score updates and
 * leaderboard fetches. Answers arrive in callbacks, and a pair of flags each for logins, updates
 * and leaderboard fetches tells whether the work has ended and how. A full login leads on to a
 * lookup of the weekly versions, which starts the week and asks for its title data. Versions and
 * the player's id live in OnlineSession and the week's scores in TournamentWeek, both reached
 * through the engine's session. LoadCredentials has to run before a request can rely on the stored
 * e-mail and password.
 */
#include "online/CloudLoginModule.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "board/SettingsKeys.h"
#include "board/TournamentWeek.h"
#include "online/CloudModule.h"
#include "online/OnlineSession.h"
#include "online/StringCipher.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace jw {

namespace {

constexpr int kRowsAroundPlayer = 10;
// How many top rows stay in the list when the player is not among them; the rows around the player
// are then added behind them.
constexpr int kTopRowsBeforeOwn = 10;
// Chapter leaderboards are numbered from 1 up to and including this count.
constexpr int kChapters = 6;

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsWeekly(std::string_view leaderboard) {
    return SameText(leaderboard, OnlineSession::WEEKLY_LEADERBOARD_TOURNAMENT);
}

// The whole text has to be a number that fits an int: "12" gives 12, while "", "12a", " 12" and
// "+12" give nothing, because from_chars skips neither white space nor a plus sign.
std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void LogReport(const BackendError& error) {
    DebugLog(error.report);
}

// Relies on the newest version being the last entry, so the prior week is the entry before it:
// versions 3, 4, 5 give 4. With fewer than two entries the result is 0.
int PreviousVersion(const std::vector<StatisticVersion>& versions) {
    return versions.size() > 1 ? versions[versions.size() - 2].version : 0;
}

// Whether a weekly version answer (not empty) shows a week other than the stored one. With a single version
// the week is the one the login found, although the login left the prior version unknown: taking that for a
// new week would drop the player's first result and reset the scores of the week that is running.
bool IsNewWeek(const std::vector<StatisticVersion>& versions, OnlineSession& session) {
    if (versions.back().version != session.CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT) return true;
    if (versions.size() == 1) {
        // A negative value means that the prior version is still unknown. It becomes 0, the value
        // PreviousVersion gives for a single entry.
        if (session.PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT < 0) session.PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = 0;
        return false;
    }
    return PreviousVersion(versions) != session.PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT;
}

}  // namespace

// Replaces the first "{0}" only, so "a{0}" with 3 becomes "a3"; a pattern without the placeholder
// comes back unchanged.
std::string WithNumber(std::string_view pattern, int number) {
    std::string text(pattern);
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

// OnLoginFailed keeps the credentials in memory for these codes, so that a later login can use
// them again; any other code clears them.
bool CloudLoginModule::IsTransientLoginError(int code) {
    static constexpr int kTransient[] = {1, 500, 1039, 2, 1110, 1439, 1137, 1214};
    return std::find(std::begin(kTransient), std::end(kTransient), code) != std::end(kTransient);
}

// The codes for which SendRenewingSession logs in again and repeats the request instead of
// reporting the failure at once.
bool CloudLoginModule::IsSessionExpiryError(int code) {
    return code == BackendErrors::kNotAuthenticated || code == BackendErrors::kExpiredAuthToken ||
           code == BackendErrors::kAuthTokenExpired || code == BackendErrors::kLoginRateLimited;
}

// Asked for with each login built by StoredLoginRequest and again by GetUserTitleData.
// WriteUserTournamentData writes the same two names and the readers look them up as literals, so a
// renamed key has to change in all these places.
const std::vector<std::string>& CloudLoginModule::TournamentUserDataKeys() {
    static const std::vector<std::string> keys = {"LastTournamentPlayed", "TournamentScores"};
    return keys;
}

// The list is created on first use. GetSelectedLeaderboard only clears a list that exists, so the
// optional can stay empty until the first rows arrive.
std::vector<LeaderBoardEntry>& CloudLoginModule::leaderBoardEntries() {
    if (!lstLeaderBoardEntries) lstLeaderBoardEntries.emplace();
    return *lstLeaderBoardEntries;
}

void CloudLoginModule::Start() {
    LoadCredentials();
}

void CloudLoginModule::LoadCredentials() {
    // Only the first call reads the settings. Later calls return here, so they cannot overwrite
    // credentials that a login has replaced or cleared in the meantime.
    if (std::exchange(credentialsLoaded_, true)) return;
    const SettingsStore& settings = engine().settings();
    Cloud_Email = StringCipher::Decrypt(settings.Get(setting::Email));
    Cloud_Password = StringCipher::Decrypt(settings.Get(setting::Password));
}

OnlineSession& CloudLoginModule::session() const {
    return engine().session().Get<OnlineSession>();
}

TournamentWeek& CloudLoginModule::week() const {
    return engine().session().Get<TournamentWeek>();
}

BackendService& CloudLoginModule::backend() const {
    return engine().backend();
}

// Compares the known expiry time with the backend's clock and sends nothing; a session that
// expires exactly now no longer counts as valid.
bool CloudLoginModule::IsSessionValid() const {
    return EntityTokenExpiresIn() > backend().Now();
}

BackendClock::time_point CloudLoginModule::EntityTokenExpiresIn() const {
    return backend().SessionExpiresAt();
}

LoginRequest CloudLoginModule::StoredLoginRequest() const {
    LoginRequest request;
    // The title id is set only when the backend has none, so one that was set earlier stays in
    // force.
    if (backend().TitleId().empty()) backend().SetTitleId(JADEWELL_TITLE_ID);
    request.titleId = backend().TitleId();
    request.email = Cloud_Email;
    request.password = Cloud_Password;
    request.userDataKeys = TournamentUserDataKeys();
    return request;
}

// Sends the request and, if it fails because the session has run out, logs in with the stored
// credentials and sends it once more. The second attempt gets the plain failure callback, so
// another expiry ends in onError and not in a loop. With mayRenew false the first failure is
// already final.
void CloudLoginModule::SendRenewingSession(SessionRequest request, BackendFailure onError, bool mayRenew) {
    BackendFailure failed = WhileAlive(std::move(onError));
    if (!mayRenew) {
        request(std::move(failed));
        return;
    }
    request(WhileAlive([this, request, failed](const BackendError& error) {
        // Without both credentials no login is possible, so the caller gets the original error.
        // This can happen after OnLoginFailed has cleared them.
        if (!IsSessionExpiryError(error.code) || Cloud_Email.empty() || Cloud_Password.empty()) {
            failed(error);
            return;
        }
        LogReport(error);
        DebugLog("The session has run out: one fresh login, then the request once more");
        // A failed login goes to the same callback, so onError then receives the login's error
        // instead of the request's. The user data in the answer is not taken over here, which
        // leaves the tournament members as they are.
        backend().LoginWithEmailAddress(
            StoredLoginRequest(), WhileAlive([request, failed](const LoginAnswer&) { request(failed); }),
            failed);
    }));
}

// A failure goes to FailureCallback, which ends the update as failed; what a success does is left
// to onResult. Resetting the update flags beforehand is the caller's task.
void CloudLoginModule::UpdateStatistics(std::vector<StatisticValue> values, std::function<void()> onResult,
                                        bool mayRenew) {
    SendOwnRequest(
        [this, values = std::move(values),
         onResult = WhileAlive(std::move(onResult))](BackendFailure onError) {
            // The values and the callback are passed on without being moved out, so the lambda
            // still holds them if it is called a second time.
            backend().UpdatePlayerStatistics(values, onResult, std::move(onError));
        },
        [this](const BackendError& error) { FailureCallback(error); }, mayRenew);
}

void CloudLoginModule::OnLoginWithEmail(std::string email, std::string password, bool autologin) {
    // Credentials given for a login that is not automatic replace the ones in memory before the
    // service has accepted them. OnLoginSuccess writes them to the settings, and OnLoginFailed
    // clears them again unless the error is transient.
    if (!autologin) {
        Cloud_Email = email;
        Cloud_Password = password;
    }
    LoginRequest request = StoredLoginRequest();
    request.email = std::move(email);
    request.password = std::move(password);
    backend().LoginWithEmailAddress(std::move(request),
                                    WhileAlive([this](const LoginAnswer& answer) { OnLoginSuccess(answer); }),
                                    WhileAlive([this](const BackendError& error) { OnLoginFailed(error); }));
}

// The counterpart of LoadCredentials: both use StringCipher under the same two settings keys, so a
// change on one side needs the same change on the other. Saving comes after both values are set,
// so the e-mail and password are saved as a pair.
void CloudLoginModule::StoreCredentials() {
    SettingsStore& settings = engine().settings();
    settings.Set(setting::Email, StringCipher::Encrypt(Cloud_Email));
    settings.Set(setting::Password, StringCipher::Encrypt(Cloud_Password));
    settings.Save();
}

// A value that is missing, or a tournament number that does not parse, leaves the earlier member
// as it was. The profile is dereferenced without a check, so the caller has to make sure that it
// is there, as OnLoginSuccess does.
void CloudLoginModule::TakeOverLoginAnswer(const LoginAnswer& answer) {
    if (auto last = answer.userData.find("LastTournamentPlayed"); last != answer.userData.end())
        if (std::optional<int> number = ParseDecimal(last->second)) LastTournamentPlayed = *number;
    if (auto scores = answer.userData.find("TournamentScores"); scores != answer.userData.end())
        TournamentScores = scores->second;
    if (answer.profile->playerId) session().CloudPlayerId = *answer.profile->playerId;
    if (answer.profile->displayName) session().CloudDisplayName = *answer.profile->displayName;
}

void CloudLoginModule::OnLoginSuccess(const LoginAnswer& answer) {
    // The service has accepted the credentials at this point, so they are stored even if the
    // answer has no profile and the login is then counted as failed.
    StoreCredentials();
    if (!answer.profile) {
        DebugLog("The login answer has no player profile");
        loginSuccesful = false;
        loginProcesComplete = true;
        return;
    }
    // The user data has to be in place before the weekly lookup, because StartWeeklyTournament
    // compares LastTournamentPlayed with the running tournament and may publish TournamentScores.
    TakeOverLoginAnswer(answer);
    // Completion is left to the callbacks of this chain, so a caller that waits for
    // loginProcesComplete also waits for an answer to the lookups begun here.
    GetCurrentWeeklyTournament();
    loginSuccesful = true;
}

void CloudLoginModule::OnLoginFailed(const BackendError& error) {
    DebugLog("ERROR: Login Failed. Verify Title ID is set correctly.");
    LogReport(error);
    // Clearing affects only memory; the settings keep what was stored last. With the members
    // empty, CheckIsDataValid and getUpdateCloudData end as failed without sending anything.
    if (!IsTransientLoginError(error.code)) {
        Cloud_Email.clear();
        Cloud_Password.clear();
        Cloud_UserName.clear();
    }
    loginProcesComplete = true;
    loginSuccesful = false;
}

// Starts a login with the credentials in memory, or ends at once as a completed failure when one
// of them is missing. The silent flag is read later by GetCurrentWeeklyTournament, which then
// leaves out the weekly tournament.
void CloudLoginModule::CheckIsDataValid(bool silent) {
    silentCloudLogin = silent;
    loginSuccesful = false;
    loginProcesComplete = false;
    if (!Cloud_Email.empty() && !Cloud_Password.empty()) {
        OnLoginWithEmail(Cloud_Email, Cloud_Password, true);
        return;
    }
    loginSuccesful = false;
    loginProcesComplete = true;
}

// The success flag means something only once the completed flag is set: while an update is
// running, false merely says that no result is known yet.
void CloudLoginModule::EndUpdate(bool successful) {
    leaderboardUpdateCompleted = true;
    leaderboardUpdatesuccessfull = successful;
}

void CloudLoginModule::EndLeaderboardRequest(bool successful) {
    leaderboardRequestCompleted = true;
    leaderboardRequestsuccessfull = successful;
}

// Ends the wait that belongs to the state. Score updates and leaderboard fetches have their own
// flags; a plain write of the tournament data has none and is only logged.
void CloudLoginModule::EndProcessAsFailed(CloudState state) {
    switch (state) {
        case CloudState::UPDATE_USER_TOURNAMENT_DATA: DebugLog("UpdateUserDataResult failed."); break;
        case CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD:
        case CloudState::UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER: EndUpdate(false); break;
        case CloudState::GET_LEADERBOARD_SELECTED:
        case CloudState::FILL_LEADERBOARD_SELECTED: EndLeaderboardRequest(false); break;
        case CloudState::NONE: break;
    }
}

// Logs in first and then carries out the request of the state through ActAfterFreshLogin. The
// flags are reset before the credentials are checked, so the result of an earlier request cannot
// pass for this one, and missing credentials still end the wait.
void CloudLoginModule::getUpdateCloudData(CloudState state, CloudRequest request) {
    if (state == CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD ||
        state == CloudState::UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER) {
        leaderboardUpdateCompleted = false;
        leaderboardUpdatesuccessfull = false;
    }
    if (state == CloudState::GET_LEADERBOARD_SELECTED || state == CloudState::FILL_LEADERBOARD_SELECTED) {
        leaderboardRequestCompleted = false;
        leaderboardRequestsuccessfull = false;
    }
    if (Cloud_Email.empty() || Cloud_Password.empty()) {
        EndProcessAsFailed(state);
        return;
    }
    // The callback owns the request, because the login may be answered after this method has
    // returned.
    auto act = [this, state, request = std::move(request)](const LoginAnswer&) {
        ActAfterFreshLogin(state, request);
    };
    backend().LoginWithEmailAddress(StoredLoginRequest(), WhileAlive(act),
                                    WhileAlive([this, state](const BackendError& error) {
                                        LogReport(error);
                                        EndProcessAsFailed(state);
                                    }));
}

// The first request of each branch is sent with renewal off: the login has only just succeeded, so
// another expiry is reported as a failure instead of causing one more login.
void CloudLoginModule::ActAfterFreshLogin(CloudState state, const CloudRequest& request) {
    const PointsUpdate& points = request.points;
    const LeaderboardFetch& fetch = request.leaderboard;
    switch (state) {
        case CloudState::UPDATE_USER_TOURNAMENT_DATA:
        case CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD:
            WriteUserTournamentData(state, request.tournamentData, false);
            break;
        case CloudState::UPDATE_LEADERBOARD_MAHJONG_AND_CHAPTER:
            UpdateStatistics(
                {{points.overallLeaderboard, points.overallPoints},
                 {points.chapterLeaderboard, points.chapterPoints}},
                [this] { OnStatisticsUpdated(); }, false);
            break;
        case CloudState::GET_LEADERBOARD_SELECTED:
            getVersionLeaderboard(CloudState::GET_LEADERBOARD_SELECTED, fetch, false);
            break;
        // Takes the version from the request as it is, whereas GET_LEADERBOARD_SELECTED first
        // looks up which weekly version applies.
        case CloudState::FILL_LEADERBOARD_SELECTED:
            GetSelectedLeaderboard(CloudState::FILL_LEADERBOARD_SELECTED, fetch.version, fetch.leaderboard,
                                   false);
            break;
        case CloudState::NONE: break;
    }
}

void CloudLoginModule::FailureCallback(const BackendError& error) {
    EndUpdate(false);
    DebugLog("Something went wrong with your API call. Here's some debug information:");
    LogReport(error);
}

void CloudLoginModule::OnStatisticsUpdated() {
    EndUpdate(true);
    DebugLog("Successfully submitted high score");
}

// Overall and chapter points travel in one request, so a single answer settles the flags for both.
void CloudLoginModule::SaveScoreMahjongAndChapter(const PointsUpdate& points) {
    leaderboardUpdateCompleted = false;
    leaderboardUpdatesuccessfull = false;
    UpdateStatistics({{points.overallLeaderboard, points.overallPoints},
                      {points.chapterLeaderboard, points.chapterPoints}},
                     [this] { OnStatisticsUpdated(); });
}

// A success is only logged and leaves the update flags alone; a failure still passes through
// FailureCallback, which sets them.
void CloudLoginModule::SilentSaveScoreWeeklyTournament(int score, std::string leaderboard) {
    UpdateStatistics({{leaderboard, score}}, [] { DebugLog("Successfully submitted high score"); });
}

// Sends all zeros in one request: the overall leaderboard plus chapters 1 to 6, seven values with
// kChapters at 6.
void CloudLoginModule::ResetScoresMahjongAndChapter() {
    std::vector<StatisticValue> zeros = {{OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT, 0}};
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        zeros.push_back({WithNumber(OnlineSession::CHAPTER_LEADERBOARD_TOURNAMENT, chapter), 0});
    UpdateStatistics(std::move(zeros), [this] { OnStatisticsUpdated(); });
}

// Fetches a leaderboard after settling which version to show. A leaderboard other than the weekly
// one goes straight to GetSelectedLeaderboard with the version from the request. For the weekly
// one that version is ignored: the lookup refreshes the session's versions, and the prior flag
// chooses between them.
void CloudLoginModule::getVersionLeaderboard(CloudState state, const LeaderboardFetch& fetch,
                                             bool recursive) {
    // The outcome of an earlier fetch must not end the wait for this one while the version lookup runs.
    leaderboardRequestCompleted = false;
    leaderboardRequestsuccessfull = false;
    const bool weekly = IsWeekly(fetch.leaderboard);
    // A session known to have run out is renewed before the lookup rather than after its failure.
    if (recursive && weekly && !IsSessionValid()) {
        // For GET_LEADERBOARD_SELECTED the login leads back to this method with recursive false,
        // so the validity check is not repeated and cannot cause a second login.
        getUpdateCloudData(state, {.leaderboard = fetch});
        return;
    }
    if (!weekly) {
        GetSelectedLeaderboard(CloudState::NONE, fetch.version, fetch.leaderboard, true);
        return;
    }
    auto onVersions = [this, state, prior = fetch.prior,
                       leaderboard = fetch.leaderboard](const std::vector<StatisticVersion>& versions) {
        if (versions.empty()) {
            // Without any version there is no week to start. The session's versions stay as they
            // are and the fetch below still goes ahead with them.
            session().CURRENT_CLOUD_TOURNAMENT = 1;
        } else {
            if (IsNewWeek(versions, session()))
                StartWeeklyTournament(versions.back().version, PreviousVersion(versions));
        }
        // The version is read only now because StartWeeklyTournament may just have moved both on.
        // With 4 and 3 stored and an answer ending in 4, 5, the session now holds 5 and 4, so a
        // fetch of the prior week asks for 4.
        GetSelectedLeaderboard(state,
                               prior ? session().PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT
                                     : session().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT,
                               leaderboard, true);
    };
    SendOwnRequest(
        [this, onVersions = WhileAlive(onVersions)](BackendFailure onError) {
            backend().GetPlayerStatisticVersions(OnlineSession::WEEKLY_LEADERBOARD_TOURNAMENT, onVersions,
                                                 std::move(onError));
        },
        [this](const BackendError& error) {
            LogReport(error);
            EndLeaderboardRequest(false);
        },
        recursive);
}

void CloudLoginModule::GetSelectedLeaderboard(CloudState, int leaderboardVersion, std::string leaderboard,
                                              bool recursive) {
    // The rows are appended by fillLeaderBoardCollection, so entries of an earlier fetch have to
    // go first.
    if (lstLeaderBoardEntries) lstLeaderBoardEntries->clear();
    leaderboardRequestCompleted = false;
    leaderboardRequestsuccessfull = false;
    auto onRows = [=, this](const std::vector<LeaderboardRow>& rows) {
        fillLeaderBoardCollection(rows, leaderboardVersion, leaderboard, false, true);
    };
    SendOwnRequest(
        [=, this, onRows = WhileAlive(onRows)](BackendFailure onError) {
            // Starts at position 0, the top of the leaderboard, and asks for as many rows as the
            // list may hold.
            backend().GetLeaderboard(leaderboard, leaderboardVersion, 0, MaxLeaderboardEntries, onRows,
                                     std::move(onError));
        },
        [this](const BackendError& error) { LeaderboardRequestFailed(error); }, recursive);
}

// Fills the list in one or two passes. If the top rows contain the player, all are taken and the
// fetch ends. Otherwise only the first 10 are kept, and a second request brings the rows around
// the player, which return here with aroundPlayer true. Of 20 top rows without the player, 10 stay
// and the player's surroundings follow.
void CloudLoginModule::fillLeaderBoardCollection(const std::vector<LeaderboardRow>& entries, int version,
                                                 std::string leaderboard, bool aroundPlayer, bool recursive) {
    std::vector<LeaderBoardEntry>& list = leaderBoardEntries();
    auto takeOver = [&list](const LeaderboardRow& row) {
        // Positions count from 0 and the stored rank from 1, so position 0 becomes 1. A row
        // without a display name gets a placeholder.
        list.emplace_back(row.position + 1, row.displayName.value_or("[No Name]"), row.statValue,
                          row.playerId);
    };
    auto listed = [&list](const std::string& playerId) {
        // The rows around the player can overlap the top rows already taken, so a player id that
        // is in the list is not added twice.
        return std::any_of(list.begin(), list.end(),
                           [&](const LeaderBoardEntry& entry) { return SameText(entry.CloudId, playerId); });
    };
    bool ownRowFound = false;
    if (aroundPlayer) {
        for (const LeaderboardRow& row : entries)
            if (!listed(row.playerId)) takeOver(row);
    } else {
        const std::string& ownId = session().CloudPlayerId;
        ownRowFound = std::any_of(entries.begin(), entries.end(), [&ownId](const LeaderboardRow& row) {
            return SameText(row.playerId, ownId);
        });
        // The minimum covers a short leaderboard: 4 rows without the player give 4, not 10.
        const size_t count =
            ownRowFound ? entries.size() : std::min<size_t>(entries.size(), kTopRowsBeforeOwn);
        for (size_t i = 0; i < count; ++i) takeOver(entries[i]);
    }
    if (static_cast<int>(list.size()) == MaxLeaderboardEntries || ownRowFound || aroundPlayer) {
        // The rows are in the list either way, but the outcome is reported only while the session
        // says that a leaderboard is being requested.
        if (session().IsRequestingLeaderBoard) EndLeaderboardRequest(true);
        return;
    }
    auto onRows = [=, this](const std::vector<LeaderboardRow>& rows) {
        // Passing aroundPlayer as true makes the next pass the last one, whether or not the
        // player's own row is in it.
        fillLeaderBoardCollection(rows, version, leaderboard, true, true);
    };
    SendOwnRequest(
        [=, this, onRows = WhileAlive(onRows)](BackendFailure onError) {
            backend().GetLeaderboardAroundPlayer(leaderboard, version, kRowsAroundPlayer, onRows,
                                                 std::move(onError));
        },
        [this](const BackendError& error) { LeaderboardRequestFailed(error); }, recursive);
}

void CloudLoginModule::LeaderboardRequestFailed(const BackendError& error) {
    DebugLog("GetLeaderboard failed.");
    LogReport(error);
    EndLeaderboardRequest(false);
}

// Asks for the versions of the overall leaderboard and of chapter 1. Both answers go to the same
// handler, which stores the version it gets for the overall and the chapter leaderboards alike.
void CloudLoginModule::RequestOverallAndChapterVersions() {
    auto onVersions = WhileAlive(
        [this](const std::vector<StatisticVersion>& versions) { OnLeaderBoardsTournamentSucceed(versions); });
    for (const std::string& statistic : {std::string(OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT),
                                         WithNumber(OnlineSession::CHAPTER_LEADERBOARD_TOURNAMENT, 1)}) {
        SendOwnRequest(
            [this, statistic, onVersions](BackendFailure onError) {
                backend().GetPlayerStatisticVersions(statistic, onVersions, std::move(onError));
            },
            [this](const BackendError& error) { OnLeaderBoardsTournamentFailed(error); });
    }
}

void CloudLoginModule::GetCurrentWeeklyTournament() {
    // A silent login needs no weekly data, so neither the week nor its title data is touched.
    if (silentCloudLogin) {
        RequestOverallAndChapterVersions();
        return;
    }
    SendOwnRequest(
        [this](BackendFailure onError) {
            backend().GetPlayerStatisticVersions(
                OnlineSession::WEEKLY_LEADERBOARD_TOURNAMENT,
                WhileAlive([this](const std::vector<StatisticVersion>& versions) {
                    OnWeeklyTournamentSucceed(versions);
                }),
                std::move(onError));
        },
        [this](const BackendError& error) { OnWeeklyTournamentFailed(error); });
    // A negative version means that none has been stored yet. An empty answer is stored as 0, so a
    // player without any result does not cause the lookup again at each login.
    if (session().CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT < 0) RequestOverallAndChapterVersions();
}

void CloudLoginModule::OnLeaderBoardsTournamentSucceed(const std::vector<StatisticVersion>& versions) {
    const int version = versions.empty() ? 0 : versions.back().version;
    session().CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT = version;
    session().CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT = version;
    loginProcesComplete = true;
}

void CloudLoginModule::OnLeaderBoardsTournamentFailed(const BackendError& error) {
    DebugLog("GetLeaderboards failed.");
    LogReport(error);
    // A failed lookup completes the login process too, so that a caller waiting for it is
    // released; the versions in the session stay as they were.
    loginProcesComplete = true;
}

void CloudLoginModule::OnWeeklyTournamentSucceed(const std::vector<StatisticVersion>& versions) {
    if (versions.empty()) {
        session().CURRENT_CLOUD_TOURNAMENT = 1;
        // No title data is requested on this path, so the process has to be completed here. On the
        // other path the title data callbacks do it.
        loginProcesComplete = true;
        return;
    }
    // With a single version the prior one is passed as unknown and the session keeps its value;
    // IsNewWeek later turns a negative one into 0.
    std::optional<int> previous;
    if (versions.size() > 1) previous = versions[versions.size() - 2].version;
    StartWeeklyTournament(versions.back().version, previous);
}

void CloudLoginModule::OnWeeklyTournamentFailed(const BackendError& error) {
    DebugLog("GetLeaderboard failed.");
    LogReport(error);
    loginProcesComplete = true;
}

// Maps tournament numbers onto levels 1 to 100 in a cycle: 100 stays 100, 101 gives 100 % 100 + 1
// = 1, and 200 gives 199 % 100 + 1 = 100. Subtracting 1 before the remainder keeps multiples of
// 100 from becoming 0.
int CloudLoginModule::getTitleDataLevel(int currentLevel) {
    return currentLevel <= 100 ? currentLevel : (currentLevel - 1) % 100 + 1;
}

// Makes newestVersion the running week, settles the player's scores for it and asks for its title
// data. Versions count from 0 and tournaments from 1: version 0 is tournament 1, and version 100
// is tournament 101, which uses level 1.
void CloudLoginModule::StartWeeklyTournament(int newestVersion, std::optional<int> previousVersion,
                                             std::optional<std::string> finishedScores) {
    session().CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT = newestVersion;
    if (previousVersion) session().PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT = *previousVersion;
    currentTournamentNumber = newestVersion + 1;
    session().CURRENT_CLOUD_TOURNAMENT = getTitleDataLevel(currentTournamentNumber);
    if (currentTournamentNumber == LastTournamentPlayed) {
        // The player has already taken part in this tournament, so the scores are kept, with those
        // of a puzzle just finished replacing them if they were handed in.
        if (finishedScores) TournamentScores = *finishedScores;
        week().PlayerTournamentScores = TournamentScores;
    } else {
        // The player's last tournament was another one, so the scores start from the default and
        // any handed-in scores are dropped. Writing the new number to the cloud lets the next
        // login recognise this tournament and keep its scores.
        week().PlayerTournamentScores = TournamentScoresDefault;
        UpdateUserTournamentData(
            CloudState::UPDATE_USER_TOURNAMENT_DATA,
            {.lastTournamentPlayed = currentTournamentNumber, .tournamentScores = TournamentScoresDefault});
    }
    week().LastTournamentPlayed = currentTournamentNumber;
    // The key has to be set before the request, because OnGetTitleDataSucced finds its value by
    // this member. It is built from the level in the cycle, not from the running tournament
    // number.
    keyCurrentTournamentNumber =
        WithNumber(OnlineSession::CURRENT_KEY_TOURNAMENT, session().CURRENT_CLOUD_TOURNAMENT);
    SendOwnRequest(
        [this, key = keyCurrentTournamentNumber](BackendFailure onError) {
            backend().GetTitleData({key}, WhileAlive([this](const std::map<std::string, std::string>& data) {
                                       OnGetTitleDataSucced(data);
                                   }),
                                   std::move(onError));
        },
        [this](const BackendError& error) { OnGetTitleDataFailed(error); });
}

void CloudLoginModule::OnGetTitleDataSucced(const std::map<std::string, std::string>& data) {
    // An answer without the key leaves the earlier title data in place, and the login process
    // still completes.
    if (auto found = data.find(keyCurrentTournamentNumber); found != data.end())
        week().CURRENT_WEEKLY_TITLEDATA_TOURNAMENT = found->second;
    loginProcesComplete = true;
}

void CloudLoginModule::OnGetTitleDataFailed(const BackendError& error) {
    LogReport(error);
    loginProcesComplete = true;
}

void CloudLoginModule::GetUserTitleData() {
    loginProcesComplete = false;
    // Turned off so that GetCurrentWeeklyTournament, called once the data has arrived, looks up
    // the week even after a silent login.
    silentCloudLogin = false;
    auto onData = [this](const std::map<std::string, std::string>& data) {
        if (auto last = data.find("LastTournamentPlayed"); last != data.end())
            if (std::optional<int> number = ParseDecimal(last->second)) LastTournamentPlayed = *number;
        if (auto scores = data.find("TournamentScores"); scores != data.end())
            TournamentScores = scores->second;
        loginProcesComplete = true;
        loginSuccesful = true;
        GetCurrentWeeklyTournament();
    };
    SendOwnRequest(
        [this, onData = WhileAlive(onData)](BackendFailure onError) {
            backend().GetUserData(TournamentUserDataKeys(), onData, std::move(onError));
        },
        [this](const BackendError& error) {
            LogReport(error);
            loginSuccesful = false;
            loginProcesComplete = true;
        });
}

void CloudLoginModule::SendWeeklyPoints(int totalPointsWeeklyTournament,
                                        const std::string& weeklyLeaderboard) {
    UpdateStatistics({{weeklyLeaderboard, totalPointsWeeklyTournament}}, [this] { EndUpdate(true); });
}

// Writes the tournament number and scores, then sends the weekly points if the state asks for
// them. The points go out only after the write has succeeded, so a failed write sends none and
// ends the update as failed.
void CloudLoginModule::WriteUserTournamentData(CloudState state, const TournamentDataUpdate& update,
                                               bool mayRetry) {
    const bool withWeeklyPoints = state == CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD;
    auto onWritten = [this, withWeeklyPoints, points = update.weeklyPoints,
                      leaderboard = update.weeklyLeaderboard] {
        DebugLog("UpdateUserDataResult succeed.");
        if (!withWeeklyPoints) return;
        // The points are a second request, so the update counts as running until SendWeeklyPoints
        // has its answer.
        leaderboardUpdateCompleted = false;
        leaderboardUpdatesuccessfull = false;
        SendWeeklyPoints(points, leaderboard);
    };
    auto onError = [=, this](const BackendError& error) {
        LogReport(error);
        DebugLog("UpdateUserDataResult failed.");
        if (withWeeklyPoints) EndUpdate(false);
    };
    // The number is written as plain decimal text, the form that ParseDecimal accepts when a login
    // or GetUserTitleData reads it back.
    const std::map<std::string, std::string> data = {
        {"LastTournamentPlayed", std::to_string(update.lastTournamentPlayed)},
        {"TournamentScores", update.tournamentScores}};
    SendOwnRequest(
        [this, data, onWritten = WhileAlive(onWritten)](BackendFailure onFailure) {
            backend().UpdateUserData(data, true, onWritten, std::move(onFailure));
        },
        onError, mayRetry);
}

// The entry for a write that may renew the session. After a fresh login, ActAfterFreshLogin calls
// WriteUserTournamentData directly, since getUpdateCloudData has already reset the flags.
void CloudLoginModule::UpdateUserTournamentData(CloudState state, const TournamentDataUpdate& update) {
    if (state == CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD) {
        leaderboardUpdateCompleted = false;
        leaderboardUpdatesuccessfull = false;
    }
    WriteUserTournamentData(state, update, true);
}

void CloudLoginModule::WeeklyVersionsForEndOfPuzzle(CloudState state, const TournamentDataUpdate& result,
                                                    const std::vector<StatisticVersion>& versions) {
    if (versions.empty()) return;
    if (IsNewWeek(versions, session())) {
        // The finished puzzle belongs to the week that has ended: its time is not sent.
        StartWeeklyTournament(versions.back().version, PreviousVersion(versions), result.tournamentScores);
        return;
    }
    // Kept up to date in memory as well, because StartWeeklyTournament copies this member into the
    // week when it meets the same tournament again.
    TournamentScores = result.tournamentScores;
    if (facade_) facade_->UpdateUserTournamentData(state, result);
}

// Makes sure that the week has not changed before the result of a finished puzzle is written; a
// result for a leaderboard other than the weekly one is ignored. With needLogin a login comes
// first, otherwise the lookup may renew the session itself.
void CloudLoginModule::checkVersionLeaderboard(CloudState state, const TournamentDataUpdate& result,
                                               bool needLogin) {
    if (!IsWeekly(result.weeklyLeaderboard)) return;
    // After a login of its own the lookup has a fresh session, which is not renewed again.
    auto lookUpWeek = [this, state, result](bool mayRenew) {
        auto onVersions = WhileAlive([this, state, result](const std::vector<StatisticVersion>& versions) {
            WeeklyVersionsForEndOfPuzzle(state, result, versions);
        });
        SendOwnRequest(
            [this, onVersions](BackendFailure onError) {
                backend().GetPlayerStatisticVersions(OnlineSession::WEEKLY_LEADERBOARD_TOURNAMENT, onVersions,
                                                     std::move(onError));
            },
            [this, state](const BackendError& error) {
                DebugLog("CheckLeaderboard failed.");
                LogReport(error);
                EndWeeklyCheckAsFailed(state);
            },
            mayRenew);
    };
    if (!needLogin) {
        lookUpWeek(true);
        return;
    }
    if (Cloud_Email.empty() || Cloud_Password.empty()) {
        EndWeeklyCheckAsFailed(state);
        return;
    }
    backend().LoginWithEmailAddress(StoredLoginRequest(),
                                    WhileAlive([lookUpWeek](const LoginAnswer&) { lookUpWeek(false); }),
                                    WhileAlive([this, state](const BackendError& error) {
                                        LogReport(error);
                                        if (state == CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD)
                                            EndWeeklyCheckAsFailed(state);
                                        else
                                            DebugLog("UpdateUserDataResult failed.");
                                    }));
}

// Only the state with weekly points has an update to end; for the others this does nothing. The
// flags are set first, so they already hold the failure when the facade is told that the update
// has ended.
void CloudLoginModule::EndWeeklyCheckAsFailed(CloudState state) {
    if (state != CloudState::UPDATE_USER_WIH_WEEKLY_LEADERBOARD) return;
    EndUpdate(false);
    if (facade_) facade_->ReportEndedUpdate();
}

}  // namespace jw
