// control_host.h: a framework with fonts and one frameless window filling the
// screen, so that a control added to the window has the same coordinates on
// the root surface as in its window. Tests of the controls drive them through
// it: host.Click, host.Tick, host.Draw, host.Pixel.
#pragma once

#include <gtest/gtest.h>

#include "quorobj_window.h"
#include "test_host.h"

class ControlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(host.LoadFonts());
    window.SetFramed(false);
    window.SetZone(0, 0, kWidth, kHeight);
    Quor::AddWindow(&window);
    host.SetMouse(kWidth - 1, kHeight - 1);
    host.Tick();
  }
  void TearDown() override { Quor::CloseWindow(&window); }

  TestHost host{kWidth, kHeight, kWidth, kHeight};
  QuorWindowObj window;
};
