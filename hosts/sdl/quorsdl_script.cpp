// Reading the SDL host's input scripts.
#include "quorsdl_script.h"

#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A drag moves the pointer in this many steps, this far apart in time, so that
// the framework sees the movement over several ticks as from a real hand.
constexpr int kDragSteps = 4;
constexpr int kDragStepTime = 30;
// One day, 86400000 ms. Parse adds a relative time to the previous one before it checks the sum,
// and this limit on each keeps that sum well inside an int.
constexpr int kLongestTime = 24 * 60 * 60 * 1000;

// Takes one whole word as a decimal number: "12px" fails, and so does a number outside low to
// high. The value is left alone on failure.
bool ReadInt(std::istringstream &words, int &value, int low, int high) {
  std::string word;
  if (!(words >> word)) return false;
  char *end = nullptr;
  const long number = strtol(word.c_str(), &end, 10);
  if (end == word.c_str() || *end != '\0' || number < low || number > high) return false;
  value = int(number);
  return true;
}

// "ctrl+shift+Tab" -> the key code of "Tab" and the modifier bits.
bool ReadKey(const std::string &name, int &key, unsigned &modifiers) {
  std::string rest = name;
  modifiers = 0;
  for (;;) {
    const size_t plus = rest.find('+');
    // A plus sign at the start or end belongs to the key name, not to a modifier: "ctrl++" loses
    // "ctrl+" and leaves "+" as the key.
    if (plus == std::string::npos || plus == 0 || plus + 1 == rest.size()) break;
    const std::string modifier = rest.substr(0, plus);
    if (SDL_strcasecmp(modifier.c_str(), "ctrl") == 0) {
      modifiers |= KMOD_LCTRL;
    } else if (SDL_strcasecmp(modifier.c_str(), "shift") == 0) {
      modifiers |= KMOD_LSHIFT;
    } else if (SDL_strcasecmp(modifier.c_str(), "alt") == 0) {
      modifiers |= KMOD_LALT;
    } else {
      return false;
    }
    rest.erase(0, plus + 1);
  }
  key = SDL_GetKeyFromName(rest.c_str());
  return key != SDLK_UNKNOWN;
}

}  // namespace

// Replaces the steps held before and starts again at the first. The first bad line ends the
// reading with no steps kept; a text without steps is a valid, empty script.
bool QuorSDLScript::Parse(const std::string &text, std::string &error) {
  steps.clear();
  next = 0;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  int previousTime = 0;
  auto fail = [&](const std::string &what) {
    error = "line " + std::to_string(lineNumber) + ": " + what;
    steps.clear();
    return false;
  };
  while (std::getline(lines, line)) {
    lineNumber++;
    // Load reads in binary mode, so a CRLF file still has its carriage returns here; one left on
    // would become part of a typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string timeWord, command;
    if (!(words >> timeWord) || timeWord[0] == '#') continue;
    const bool relative = timeWord[0] == '+';
    char *end = nullptr;
    const char *digits = timeWord.c_str() + (relative ? 1 : 0);
    const long number = strtol(digits, &end, 10);
    if (end == digits || *end != '\0' || number < 0 || number > kLongestTime)
      return fail("a step starts with its time in milliseconds (\"250\" or \"+50\")");
    // "+50" after a step at 250 gives 300; a plain "300" means the same moment.
    const int time = relative ? previousTime + int(number) : int(number);
    // TakeDue and TimeToNext look only at the next step, so the times must never go down. Equal
    // times are allowed and keep the order of the lines.
    if (time < previousTime || time > kLongestTime) return fail("a step may not come before the one above it");
    if (!(words >> command)) return fail("the time has no step after it");

    QuorSDLScriptStep step;
    step.time = time;
    auto readPoint = [&](int &x, int &y) {
      return ReadInt(words, x, -100000, 100000) && ReadInt(words, y, -100000, 100000);
    };
    // The button word is optional: nothing after the point leaves step.right as it was, and a word
    // other than "right" makes the step fail.
    auto readButton = [&]() {
      std::string which;
      if (!(words >> which)) return true;
      if (which != "right") return false;
      step.right = true;
      return true;
    };
    if (command == "move") {
      if (!readPoint(step.x, step.y)) return fail("move X Y");
      step.kind = QuorSDLScriptStep::STEP_MOVE;
      steps.push_back(step);
    } else if (command == "press" || command == "release" || command == "click") {
      if (!readPoint(step.x, step.y) || !readButton()) return fail(command + " X Y [right]");
      step.kind = command == "release" ? QuorSDLScriptStep::STEP_RELEASE : QuorSDLScriptStep::STEP_PRESS;
      steps.push_back(step);
      // A click becomes two steps with the same time and point, so one TakeDue call returns both,
      // press first.
      if (command == "click") {
        step.kind = QuorSDLScriptStep::STEP_RELEASE;
        steps.push_back(step);
      }
    } else if (command == "drag") {
      int x0, y0, x1, y1;
      if (!readPoint(x0, y0) || !readPoint(x1, y1)) return fail("drag X0 Y0 X1 Y1");
      step.kind = QuorSDLScriptStep::STEP_PRESS;
      step.x = x0;
      step.y = y0;
      steps.push_back(step);
      for (int i = 1; i <= kDragSteps; i++) {
        step.kind = QuorSDLScriptStep::STEP_MOVE;
        step.time = time + i * kDragStepTime;
        // Multiplying before dividing makes the last move land exactly on the end point. A drag
        // from 0 0 to 100 40 at time 100 presses at 100, moves to 25,10 at 130, reaches 100,40 at
        // 220 and releases there at 250.
        step.x = x0 + (x1 - x0) * i / kDragSteps;
        step.y = y0 + (y1 - y0) * i / kDragSteps;
        steps.push_back(step);
      }
      step.kind = QuorSDLScriptStep::STEP_RELEASE;
      step.time = time + (kDragSteps + 1) * kDragStepTime;
      steps.push_back(step);
    } else if (command == "wheel") {
      // The wheel amount travels in the step's x.
      if (!ReadInt(words, step.x, -1000, 1000)) return fail("wheel N");
      step.kind = QuorSDLScriptStep::STEP_WHEEL;
      steps.push_back(step);
    } else if (command == "key") {
      std::string name;
      if (!(words >> name) || !ReadKey(name, step.key, step.modifiers))
        return fail("key [ctrl+][shift+][alt+]NAME, with a key name SDL knows");
      step.kind = QuorSDLScriptStep::STEP_KEY;
      steps.push_back(step);
    } else if (command == "text") {
      std::string typed;
      // The rest of the line is the text, inner and trailing spaces included. Only the one space
      // that separates it from the command is removed, so a second space is typed.
      std::getline(words, typed);
      if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
      if (typed.empty()) return fail("text needs something to type");
      step.kind = QuorSDLScriptStep::STEP_TEXT;
      step.text = typed;
      steps.push_back(step);
    } else if (command == "resize") {
      if (!ReadInt(words, step.x, 1, 16384) || !ReadInt(words, step.y, 1, 16384)) return fail("resize W H");
      step.kind = QuorSDLScriptStep::STEP_RESIZE;
      steps.push_back(step);
    } else if (command == "screenshot") {
      // The name is read as a single word, so a file name with a space is refused below as having
      // too much after it.
      if (!(words >> step.text)) return fail("screenshot FILE.png");
      step.kind = QuorSDLScriptStep::STEP_SCREENSHOT;
      steps.push_back(step);
    } else if (command == "close" || command == "quit") {
      step.kind = command == "close" ? QuorSDLScriptStep::STEP_CLOSE : QuorSDLScriptStep::STEP_QUIT;
      steps.push_back(step);
    } else {
      return fail("unknown step \"" + command + "\"");
    }
    std::string extra;
    if (command != "text" && (words >> extra)) return fail("more than the step takes: \"" + extra + "\"");
    // Each command that gets here has added at least one step, so back() is valid. After a drag
    // this is the release time: a drag at 100 ends at 250, so an absolute 200 on the next line is
    // refused.
    previousTime = steps.back().time;
  }
  return true;
}

bool QuorSDLScript::Load(const char *path, std::string &error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = std::string("cannot read the script ") + path;
    steps.clear();
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (Parse(text.str(), error)) return true;
  error = std::string(path) + ", " + error;
  return false;
}

// Hands out, in order, the steps whose time has come and moves next past them, so none is returned
// twice. After a long pause several moments' steps come back together.
std::vector<QuorSDLScriptStep> QuorSDLScript::TakeDue(int now) {
  std::vector<QuorSDLScriptStep> due;
  while (next < steps.size() && steps[next].time <= now) due.push_back(steps[next++]);
  return due;
}

// -1 means that no step is left, which differs from 0, a step already due. With the next step at
// 250, a now of 200 gives 50 and a now of 300 gives 0.
int QuorSDLScript::TimeToNext(int now) const {
  if (next >= steps.size()) return -1;
  return steps[next].time > now ? steps[next].time - now : 0;
}
