// The framework's mouse cursor shape. The system object reads it back in
// ChangeMouseCursor and shows the matching platform cursor.
#include "quor.h"
#include "quorpc.h"

namespace {
int cursorShape = QUORCURSOR_ARROW;
int cursorCounter = 0;
bool cursorFlag = false;  // nothing in the framework sets it yet
}  // namespace

void Quor::SetMouseCursor(int shape) {
  cursorShape = shape;
  cursorCounter = 3;
  if (QuorSystem *system = GetSystem()) system->ChangeMouseCursor();
}

int Quor::GetMouseCursor() { return cursorShape; }

int Quor::GetCursorCounter() { return cursorCounter; }

bool Quor::GetCursorFlag() { return cursorFlag; }

void Quor::ResetMouseCursor() {
  cursorShape = QUORCURSOR_ARROW;
  cursorCounter = 0;
  cursorFlag = false;
}
