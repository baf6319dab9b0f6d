// pelvane daily, run as a process: the day's budget in the form solve --letters takes, which
// solve proves; today by default; a date that does not exist is a usage error.
#include <gtest/gtest.h>

#include <string>

#include "tests/pelvane/cli/ProgramRun.h"

TEST(DailyCommand, PrintsTheBudgetThatSolveTakes) {
  const ProgramRun Daily = RunPelvane({"daily", "--date", "2027-01-04"});
  ASSERT_EQ(Daily.Status, 0) << Daily.Err;
  EXPECT_EQ(Daily.Out, "7,11,9,9\n");
  EXPECT_EQ(Daily.Err, "");
  const ProgramRun Solved =
      RunPelvane({"solve", "--letters", Daily.Out.substr(0, Daily.Out.size() - 1)});
  ASSERT_EQ(Solved.Status, 0) << Solved.Err;
  EXPECT_NE(Solved.Out.find("proven"), std::string::npos) << Solved.Out;
}

TEST(DailyCommand, TheDefaultIsTodayInLocalTime) {
  // Kiritimati is 14 hours ahead of UTC, so its date is most of the day not UTC's.
  const ProgramRun Today = RunShell("TZ=Pacific/Kiritimati \"$P\" daily");
  const ProgramRun Dated =
      RunShell("TZ=Pacific/Kiritimati \"$P\" daily --date \"$(TZ=Pacific/Kiritimati date +%F)\"");
  ASSERT_EQ(Today.Status, 0) << Today.Err;
  EXPECT_EQ(Today.Out, Dated.Out);
}

TEST(DailyCommand, RefusesDatesThatDoNotExistAndStrayArguments) {
  for (const std::string Bad :
       {"2027-02-30", "2027-02-29", "2027-13-01", "yesterday", "", "2027-1-4", "2027-01-04x"}) {
    const ProgramRun Run = RunPelvane({"daily", "--date", Bad});
    EXPECT_EQ(Run.Status, 2) << Bad;
    EXPECT_EQ(Run.Out, "") << Bad;
    EXPECT_NE(Run.Err.find("pelvane: daily: --date needs a day YYYY-MM-DD that exists"),
              std::string::npos)
        << Run.Err;
  }
  EXPECT_EQ(RunPelvane({"daily", "extra"}).Status, 2);
  EXPECT_EQ(RunPelvane({"daily", "--date"}).Status, 2);
  EXPECT_EQ(RunShell("\"$P\" daily --date 2027-01-04 > /dev/full").Status, 2);
}
