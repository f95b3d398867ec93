// The tick box: clicks on the box and on the caption, presses and releases
// that do not make a click, the space key with and without the focus, the
// third state, a disabled box, and what it draws (the tick, the focus mark,
// the greyed box).
#include <gtest/gtest.h>

#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "quorbutton.h"
#include "quortickbox.h"

namespace {

// A tick box at (20, 20), 120 x 20, captioned "Tick me"; its box is at
// {20, 23, 33, 36}. A button below it to take the focus elsewhere.
class TickBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    box.SetCaption("Tick me");
    box.SetZone(20, 20, 120, 20);
    other.SetZone(20, 100, 80, 24);
    window.AddObject(&box);
    window.AddObject(&other);
    box.SetEventHandler(&heard, HeardEvents::Record);
    host.Tick(600);
  }

  QuorTickBoxObj box;
  QuorButtonObj other;
  HeardEvents heard;
};

}  // namespace

TEST_F(TickBoxTest, WhatChangesItsState) {
  struct Step {
    int x, y;
    bool down;
    int key;  // a key instead of the mouse when not 0
  };
  struct Case {
    const char *what;
    bool threeState;
    QuorObj *focus;
    std::vector<Step> steps;
    std::vector<int> states;  // the events' word 0
  };
  Case cases[] = {
      {"a click on the box", false, nullptr, {{26, 29, true, 0}, {26, 29, false, 0}}, {1}},
      {"a click on the caption", false, nullptr, {{90, 30, true, 0}, {90, 30, false, 0}}, {1}},
      {"two clicks", false, nullptr,
       {{26, 29, true, 0}, {26, 29, false, 0}, {26, 29, true, 0}, {26, 29, false, 0}}, {1, 0}},
      {"pressed on it, released away", false, nullptr, {{26, 29, true, 0}, {200, 200, true, 0}, {200, 200, false, 0}},
       {}},
      {"pressed away, released on it", false, nullptr, {{200, 200, true, 0}, {26, 29, true, 0}, {26, 29, false, 0}},
       {}},
      {"space with the focus", false, &box, {{0, 0, false, ' '}}, {1}},
      {"space while the button has the focus", false, &other, {{0, 0, false, ' '}}, {}},
      {"return does not tick", false, &box, {{0, 0, false, QUORKEY_RETURN}}, {}},
      {"three states", true, &box, {{0, 0, false, ' '}, {0, 0, false, ' '}, {0, 0, false, ' '}}, {1, 2, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    box.SetThreeState(c.threeState);
    box.SetState(QuorTickBoxObj::TICK_OFF);
    if (c.focus) c.focus->SetCurrent();
    heard.Clear();
    for (const Step &s : c.steps) {
      if (s.key) {
        host.AddKey(s.key);
      } else {
        host.SetMouse(s.x, s.y, s.down);
      }
      host.Tick(300);
    }
    host.SetMouse(300, 230);
    host.Tick(600);
    EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), c.states);
    EXPECT_EQ(box.GetState(), c.states.empty() ? 0 : c.states.back());
    EXPECT_FALSE(box.IsArmed());
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  }
}

TEST_F(TickBoxTest, StatesSetByTheApplication) {
  box.SetState(QuorTickBoxObj::TICK_MIXED);
  EXPECT_EQ(box.GetState(), QuorTickBoxObj::TICK_ON);  // two states only
  box.SetThreeState(true);
  box.SetState(QuorTickBoxObj::TICK_MIXED);
  EXPECT_EQ(box.GetState(), QuorTickBoxObj::TICK_MIXED);
  box.SetThreeState(false);
  EXPECT_EQ(box.GetState(), QuorTickBoxObj::TICK_ON);
  box.SetState(7);
  EXPECT_EQ(box.GetState(), QuorTickBoxObj::TICK_OFF);
  EXPECT_TRUE(heard.events.empty());
}

TEST_F(TickBoxTest, DisabledTakesNothingAndIsPassedOverByTab) {
  box.SetEnabled(false);
  host.Click(26, 29);
  other.SetCurrent();
  host.AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(Quor::GetCurrentObj(), &other);
  host.AddKey(' ');
  host.Tick();
  EXPECT_EQ(box.GetState(), QuorTickBoxObj::TICK_OFF);
  EXPECT_TRUE(heard.events.empty());

  box.SetEnabled(true);
  host.AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(Quor::GetCurrentObj(), &box);
}

TEST_F(TickBoxTest, Drawing) {
  const QuorColor white = 0xFFFFFFFF;
  // The tick's middle pixel, and the focus mark's corner inside the box.
  const int tickX = 26, tickY = 29;
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(tickX, tickY), white);
  box.SetTicked(true);
  host.Draw();
  EXPECT_NE(host.Pixel(tickX, tickY), white);

  // The focus mark: dots inside the box, {22, 25} to {31, 34}.
  auto box13 = [&] {
    std::vector<QuorColor> pixels;
    for (int y = 23; y < 36; y++)
      for (int x = 20; x < 33; x++) pixels.push_back(host.Pixel(x, y));
    return pixels;
  };
  other.SetCurrent();
  host.Draw();
  const std::vector<QuorColor> unfocused = box13();
  box.SetCurrent();
  host.Draw();
  EXPECT_NE(box13(), unfocused);

  box.SetTicked(false);
  box.SetEnabled(false);
  host.Draw();
  EXPECT_NE(host.Pixel(30, 33), white);  // greyed inside
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/tickbox.png");
}
