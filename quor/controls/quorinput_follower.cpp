// The input box's scroll follower: the shown scroll position gliding toward
// the real one, one step per input tick.
#include "quorinput_follower.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kJumpBeyond = 180;  // pixels: a longer way is cut to this at once
constexpr int kMinStep = 3;
// Degrees to radians and the step's scale, both as the single-precision values
// the glide was tuned with; changing them changes every glide by a pixel here
// and there.
constexpr double kRadiansPerDegree = 0.017453292522222223;
constexpr double kStepScale = 0.3499999940395355;

void MoveToward(int &current, int target, int tickTime, bool &moved) {
  int distance = std::abs(target - current);
  if (distance == 0) return;
  int step = QuorScrollFollower::Step(distance, tickTime);
  current += target > current ? step : -step;
  moved = true;
}

}  // namespace

QuorScrollFollower::~QuorScrollFollower() {
  // The framework may have closed, and dropped every callback, before the
  // box that owns the follower is deleted.
  if (registered && Quor::HasUpdateCallback(this, OnTick)) Quor::DelUpdateCallback(this, OnTick);
}

int QuorScrollFollower::Step(int distance, int tickTime) {
  if (distance > kJumpBeyond) return distance - kJumpBeyond;
  // The half distance is whole degrees (integer division), then the sine.
  int step = int(double(tickTime) * std::sin(double(distance / 2) * kRadiansPerDegree) * kStepScale);
  if (step <= 2) step = kMinStep;
  return step < distance ? step : distance;
}

void QuorScrollFollower::Set(int x, int y) {
  currentX = targetX = x;
  currentY = targetY = y;
  Register();
}

void QuorScrollFollower::SetTarget(int x, int y) {
  targetX = x;
  targetY = y;
  Register();
}

void QuorScrollFollower::Register() {
  if (registered && !Quor::HasUpdateCallback(this, OnTick)) registered = false;
  bool resting = currentX == targetX && currentY == targetY;
  if (!resting && !registered) {
    Quor::AddUpdateCallback(this, OnTick);
    registered = true;
  } else if (resting && registered) {
    Quor::DelUpdateCallback(this, OnTick);
    registered = false;
  }
}

void QuorScrollFollower::OnTick(void *follower) { static_cast<QuorScrollFollower *>(follower)->Tick(); }

void QuorScrollFollower::Tick() {
  const int tickTime = Quor::GetTickTime();
  bool moved = false;
  MoveToward(currentX, targetX, tickTime, moved);
  MoveToward(currentY, targetY, tickTime, moved);
  if (!moved) return;
  // Arrived: off the callbacks, even when the box is hidden and not redrawn
  // (its next draw would otherwise be what notices).
  if (currentX == targetX && currentY == targetY) Register();
  QuorEvent event;
  event.SetEvent(nullptr, EVENT_CURSORMOVED);
  handler.Call(event);
}
