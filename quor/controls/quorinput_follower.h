// quorinput_follower.h: the scroll follower an input box owns while it edits.
// It holds the scroll position drawing shows and moves it toward the box's
// real scroll position a little on every tick, so that a scroll glides rather
// than jumps. Plumbing of quorinput; not installed.
#pragma once

#include "quorobj.h"

class QuorScrollFollower {
 public:
  // handler receives EVENT_CURSORMOVED whenever the shown position moved.
  QuorScrollFollower() = default;
  QuorScrollFollower(const QuorScrollFollower &) = delete;
  QuorScrollFollower &operator=(const QuorScrollFollower &) = delete;
  // Leaves the tick's callbacks.
  ~QuorScrollFollower();

  EventHandler &GetHandler() { return handler; }
  // Shown position and target := (x, y): no glide.
  void Set(int x, int y);
  // Where the shown position is to go.
  void SetTarget(int x, int y);
  int GetX() const { return currentX; }
  int GetY() const { return currentY; }
  int GetTargetX() const { return targetX; }
  int GetTargetY() const { return targetY; }
  bool IsRegistered() const { return registered; }

  // One step of an axis toward its target over a tick of tickTime ms: beyond
  // 180 pixels away all but 180 at once, closer a step that shrinks with the
  // distance, at least 3 pixels and never past the target.
  static int Step(int distance, int tickTime);

 private:
  static void OnTick(void *follower);
  void Tick();
  // Joins the tick's callbacks while the shown position differs from the
  // target, and leaves them once it does not.
  void Register();

  bool registered = false;
  int currentX = 0, currentY = 0;
  int targetX = 0, targetY = 0;
  EventHandler handler;
};
