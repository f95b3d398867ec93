// Input scripts: the steps each line gives, their times, and the lines refused
// with the reason and line number.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "quorsdl_script.h"

namespace {

using Step = QuorSDLScriptStep;

TEST(QuorSDLScript, EachLineGivesItsSteps) {
  QuorSDLScript script;
  std::string error;
  // Times with a plus add to the time of the step before: 100, then 150 for the click and, with
  // +0, for the key, then five lines of 10 each up to 200 for the close. The quit's 400 has no
  // plus and stands as it is.
  ASSERT_TRUE(script.Parse("# a comment\n"
                           "\n"
                           "100 move 5 6\r\n"
                           "+50 click 7 8 right\n"
                           "+0 key ctrl+shift+Tab\n"
                           "+10 text héllo wörld \n"
                           "+10 wheel -2\n"
                           "+10 resize 320 200\n"
                           "+10 screenshot shot.png\n"
                           "+10 close\n"
                           "400 quit\n",
                           error))
      << error;
  const auto &steps = script.Steps();
  // Nine lines hold steps and the click gives two, which makes ten. The check is an ASSERT because
  // the lines below index into the list.
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(steps[0].kind, Step::STEP_MOVE);
  EXPECT_EQ(steps[0].time, 100);
  EXPECT_EQ(steps[0].x, 5);
  EXPECT_EQ(steps[0].y, 6);
  // A click is a press and a release at the same time and place.
  EXPECT_EQ(steps[1].kind, Step::STEP_PRESS);
  EXPECT_EQ(steps[2].kind, Step::STEP_RELEASE);
  EXPECT_EQ(steps[1].time, 150);
  EXPECT_EQ(steps[2].time, 150);
  EXPECT_TRUE(steps[2].right);
  EXPECT_EQ(steps[2].x, 7);
  EXPECT_EQ(steps[3].kind, Step::STEP_KEY);
  EXPECT_EQ(steps[3].key, SDLK_TAB);
  // In a script, ctrl and shift mean the left-hand keys; KMOD_CTRL and KMOD_SHIFT would include
  // the right-hand bits and not compare equal.
  EXPECT_EQ(steps[3].modifiers, unsigned(KMOD_LCTRL | KMOD_LSHIFT));
  // The rest of the line is typed, its inner and trailing blanks too.
  EXPECT_EQ(steps[4].text, "héllo wörld ");
  // The kinds of step share their fields: x carries the wheel's count, y the height of a resize
  // and text the file name of a screenshot.
  EXPECT_EQ(steps[5].x, -2);
  EXPECT_EQ(steps[6].kind, Step::STEP_RESIZE);
  EXPECT_EQ(steps[6].y, 200);
  EXPECT_EQ(steps[7].text, "shot.png");
  EXPECT_EQ(steps[8].kind, Step::STEP_CLOSE);
  EXPECT_EQ(steps[8].time, 200);
  EXPECT_EQ(steps[9].kind, Step::STEP_QUIT);
  EXPECT_EQ(steps[9].time, 400);
}

TEST(QuorSDLScript, ADragPressesMovesInStepsAndReleases) {
  QuorSDLScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("10 drag 0 0 100 -40\n+5 move 1 1\n", error)) << error;
  const auto &steps = script.Steps();
  // The press, four steps up to the end point, the release and the move of the second line.
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].kind, Step::STEP_PRESS);
  EXPECT_EQ(steps[4].kind, Step::STEP_MOVE);
  EXPECT_EQ(steps[4].x, 100);
  EXPECT_EQ(steps[4].y, -40);
  EXPECT_EQ(steps[5].kind, Step::STEP_RELEASE);
  EXPECT_EQ(steps[5].x, 100);
  // Unlike a click, whose press and release share one time, each step of a drag has a later time
  // than the one before.
  for (size_t i = 1; i < steps.size(); i++) EXPECT_GT(steps[i].time, steps[i - 1].time);
  // A relative time counts from the end of the drag.
  EXPECT_EQ(steps[6].time, steps[5].time + 5);
}

TEST(QuorSDLScript, StepsFallDueInOrder) {
  QuorSDLScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("0 move 1 1\n100 move 2 2\n100 move 3 3\n250 quit\n", error)) << error;
  EXPECT_EQ(script.TimeToNext(0), 0);
  EXPECT_EQ(script.TakeDue(0).size(), 1u);
  // The result is the wait from the given time, not the time of the step: 100 - 40 = 60.
  EXPECT_EQ(script.TimeToNext(40), 60);
  EXPECT_TRUE(script.TakeDue(99).empty());
  // Taking steps removes them, so the one from time 0 does not come back. Both steps of time 100
  // are overdue at 180 and come together, while the quit at 250 stays.
  EXPECT_EQ(script.TakeDue(180).size(), 2u);
  EXPECT_FALSE(script.Finished());
  EXPECT_EQ(script.TakeDue(1000).size(), 1u);
  EXPECT_TRUE(script.Finished());
  // With no step left the answer is -1, which differs from the 0 of a step that is due now.
  EXPECT_EQ(script.TimeToNext(1000), -1);
}

TEST(QuorSDLScript, BadLinesAreRefusedWithTheirNumber) {
  // Each error is the beginning of the expected message, so the wording after it may change
  // freely.
  struct Case {
    const char *text;
    const char *error;
  } cases[] = {
      {"move 1 2\n", "line 1: a step starts with its time"},
      {"10\n", "line 1: the time has no step after it"},
      {"0 move 1\n", "line 1: move X Y"},
      {"0 move 1 2 3\n", "line 1: more than the step takes"},
      {"0 click 1 2 middle\n", "line 1: click X Y [right]"},
      {"# fine\n0 key NoSuchKey\n", "line 2: key"},
      {"0 key hyper+a\n", "line 1: key"},
      {"0 text\n", "line 1: text needs something"},
      {"0 resize 0 10\n", "line 1: resize W H"},
      {"0 screenshot\n", "line 1: screenshot FILE.png"},
      {"0 jump\n", "line 1: unknown step \"jump\""},
      {"100 move 1 1\n50 move 2 2\n", "line 2: a step may not come before"},
      {"-5 move 1 1\n", "line 1: a step starts with its time"},
      {"99999999999 move 1 1\n", "line 1: a step starts with its time"},
  };
  for (const Case &c : cases) {
    QuorSDLScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
    // Searching backwards from position 0 can match only at the start of the message, so a line
    // number further in does not count.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    // A refused script keeps nothing, not even the good lines before the bad one, such as "100
    // move 1 1" ahead of the step that goes back to 50.
    EXPECT_TRUE(script.Empty()) << c.text;
  }
}

TEST(QuorSDLScript, AMissingFileIsAnError) {
  QuorSDLScript script;
  std::string error;
  EXPECT_FALSE(script.Load("no-such-script.txt", error));
  EXPECT_NE(error.find("no-such-script.txt"), std::string::npos);
}

}  // namespace
