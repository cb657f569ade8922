/*
 * Feeds times into the game clock and checks the text, whole seconds, stars and points it derives
 * from them. The table tests set the timer and call RunTimer directly, while the later tests go
 * through Update, which also looks at the game state and the running flag. The score rules are
 * tested on their own as well, since they must cope with values that the clock would have limited
 * first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "progress/GameClock.h"
#include "progress/ScoreRules.h"

namespace jw {
namespace {

// One timer value with its two display and rating options, followed by everything the clock should
// show for it.
struct ClockCase {
    float timer;
    bool displayHours;
    bool speedPlay;
    const char* text;
    int seconds;
    int stars;
    const char* points;
};

class ClockForms : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockForms, ShowTextPointsAndStarsOfTheTime) {
    const ClockCase& c = GetParam();
    GameClock clock;
    clock.DisplayHours = c.displayHours;
    clock.timer = c.timer;
    // A step of zero refreshes all derived values without moving the timer, so the results belong
    // to exactly the time set above.
    clock.RunTimer(0, c.speedPlay);
    EXPECT_EQ(clock.TimerText, c.text);
    EXPECT_EQ(clock.GameTime, c.text);
    EXPECT_EQ(clock.GameTime_secs, c.seconds);
    EXPECT_EQ(clock.litStars, c.stars);
    EXPECT_EQ(clock.ScoreText, c.points);
}

// Fractions are cut, and points are 6000 - 10 per whole second, never below 0: 245 s give 3550,
// 600 s and more give 0. Four stars last up to 240 s, then one is lost after every further 60 s;
// in speed play the first limit is 180 s and the steps are 30 s. Most rows sit on a limit or one
// second past it. Times stop at 359999 s, which is 99:59:59 or 5999:59. As a float, 2147483647
// rounds up to 2147483648, too large for a 32-bit int, so the limit has to be applied before the
// conversion.
INSTANTIATE_TEST_SUITE_P(TimesAndLimits, ClockForms,
                         ::testing::Values(ClockCase{0, false, false, "0:00", 0, 4, "6000"},
                                           ClockCase{1.9f, false, false, "0:01", 1, 4, "5990"},
                                           ClockCase{245, false, false, "4:05", 245, 3, "3550"},
                                           ClockCase{245, true, false, "00:04:05", 245, 3, "3550"},
                                           ClockCase{4502, false, false, "75:02", 4502, 0, "0"},
                                           ClockCase{4502, true, false, "01:15:02", 4502, 0, "0"},
                                           ClockCase{36000, true, false, "10:00:00", 36000, 0, "0"},
                                           ClockCase{200, false, false, "3:20", 200, 4, "4000"},
                                           ClockCase{200, false, true, "3:20", 200, 3, "4000"},
                                           ClockCase{240, false, false, "4:00", 240, 4, "3600"},
                                           ClockCase{241, false, false, "4:01", 241, 3, "3590"},
                                           ClockCase{300, false, false, "5:00", 300, 3, "3000"},
                                           ClockCase{301, false, false, "5:01", 301, 2, "2990"},
                                           ClockCase{360, false, false, "6:00", 360, 2, "2400"},
                                           ClockCase{361, false, false, "6:01", 361, 1, "2390"},
                                           ClockCase{420, false, false, "7:00", 420, 1, "1800"},
                                           ClockCase{421, false, false, "7:01", 421, 0, "1790"},
                                           ClockCase{180, false, true, "3:00", 180, 4, "4200"},
                                           ClockCase{181, false, true, "3:01", 181, 3, "4190"},
                                           ClockCase{210, false, true, "3:30", 210, 3, "3900"},
                                           ClockCase{211, false, true, "3:31", 211, 2, "3890"},
                                           ClockCase{240, false, true, "4:00", 240, 2, "3600"},
                                           ClockCase{241, false, true, "4:01", 241, 1, "3590"},
                                           ClockCase{270, false, true, "4:30", 270, 1, "3300"},
                                           ClockCase{271, false, true, "4:31", 271, 0, "3290"},
                                           ClockCase{599, false, false, "9:59", 599, 0, "10"},
                                           ClockCase{600, false, false, "10:00", 600, 0, "0"},
                                           ClockCase{601, false, false, "10:01", 601, 0, "0"},
                                           ClockCase{2147483647.0f, false, false, "5999:59", 359999, 0, "0"},
                                           ClockCase{2147483647.0f, true, false, "99:59:59", 359999, 0, "0"},
                                           ClockCase{-5, false, false, "0:00", 0, 4, "6000"}));

TEST(ScoreRules, StayInRangeForAnyStoredTime) {
    EXPECT_EQ(PointsForTime(INT_MAX), 0);
    // The plain formula would overflow at both ends, so the result is held at 0 or INT_MAX. A
    // negative time isn't raised to zero here, unlike in the clock, where -5 gives 6000 points.
    EXPECT_EQ(PointsForTime(INT_MIN), INT_MAX);
    EXPECT_EQ(StarsForTime(INT_MAX, false), 0);
    EXPECT_EQ(StarsForTime(INT_MAX, true), 0);
}

TEST(GameClock, StartsAtTheSetUpTextAndRunning) {
    GameClock clock;
    clock.timer = 99;
    // Pausing first shows that StopTimer also switches the clock back to running, besides clearing
    // the time.
    clock.PauseTimer();
    clock.StopTimer();
    // The text after a stop is "0:0", not the "0:00" that RunTimer writes for zero seconds, so it
    // also shows whether the clock has been refreshed since.
    EXPECT_EQ(clock.TimerText, "0:0");
    EXPECT_TRUE(clock.isRunning);
    EXPECT_EQ(clock.timer, 0);
    EXPECT_EQ(clock.GameTime_secs, 0);
}

TEST(GameClock, AdvancesOnlyWhilePlayingAndRunning) {
    GameClock clock;
    for (States state : {States::starting, States::repositioning, States::paused, States::levelcleared,
                         States::helpscreen, States::positioning})
        clock.Update(10, state, false);
    EXPECT_EQ(clock.timer, 0);
    EXPECT_EQ(clock.TimerText, "0:0");

    // Eight steps of 0.25 add up to exactly 2 in binary floating point, so no rounding can leave
    // the clock at 0:01.
    for (int frame = 0; frame < 8; ++frame) clock.Update(0.25f, States::playing, false);
    EXPECT_EQ(clock.TimerText, "0:02");

    clock.PauseTimer();
    // The state is still playing, so only the pause can hold back these 30 seconds.
    clock.Update(30, States::playing, false);
    EXPECT_EQ(clock.TimerText, "0:02");
    EXPECT_EQ(clock.GameTime_secs, 2);

    clock.ResumeTimer();
    clock.Update(1, States::playing, false);
    EXPECT_EQ(clock.TimerText, "0:03");
}

TEST(GameClock, RestoredTimeContinuesFromTheStoredSeconds) {
    GameClock normal;
    // Setting `timer` is enough to restore a time: the next update adds to it, and 200.5 s still
    // show as 3:20. The same 200 s earn one star less in speed play.
    normal.timer = 200;
    normal.Update(0.5f, States::playing, false);
    EXPECT_EQ(normal.TimerText, "3:20");
    EXPECT_EQ(normal.litStars, 4);

    GameClock speed;
    speed.timer = 200;
    speed.Update(0.5f, States::playing, true);
    EXPECT_EQ(speed.litStars, 3);
}

}  // namespace
}  // namespace jw
