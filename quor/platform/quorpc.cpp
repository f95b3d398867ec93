// QuorSystemPC on Linux: files, programs, the clipboard, sleeping and the
// window operations. Printers and print jobs are in quorpc_print.cpp.
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "quorpc.h"
#include "quorprocess.h"

namespace {

// Without a desktop clipboard the text is kept here, shared by every system
// object of the process as a desktop clipboard would be.
struct ProcessClipboard {
  std::mutex guard;
  bool holdsText = false;
  std::string text;
};

ProcessClipboard &Clipboard() {
  static ProcessClipboard clipboard;
  return clipboard;
}

// Keeps this many pixels of a moved window on the screen.
constexpr int kVisibleEdge = 25;

}  // namespace

QuorSystemPC::QuorSystemPC() { printers.Init(0, 1); }

QuorSystemPC::~QuorSystemPC() = default;

void QuorSystemPC::ShellExec(const char *file) {
  if (!file || !*file) return;
  // The opener would read a name beginning with "-" as an option of its own:
  // such a name (a relative one, as every such name is) goes as "./-name".
  std::string name = file[0] == '-' ? std::string("./") + file : std::string(file);
  // Without xdg-open on the PATH the spawn fails and nothing happens.
  pid_t child = QuorSpawnProgram({"xdg-open", name}, QuorSpawnOptions());
  if (child < 0) return;
  // The opener is not waited for, but it is reaped when it ends.
  std::thread([child] { QuorWaitForProgram(child); }).detach();
}

void QuorSystemPC::ExecAndWait(const char *file, const char *parameters, const char *directory) {
  if (!file || !*file) return;
  std::vector<std::string> arguments{file};
  for (std::string &word : QuorSplitCommandLine(parameters)) arguments.push_back(word);
  QuorSpawnOptions options;
  options.directory = directory;
  pid_t child = QuorSpawnProgram(arguments, options);
  if (child >= 0) QuorWaitForProgram(child);
}

bool QuorSystemPC::MakeDirectory(const char *path) { return path && mkdir(path, 0777) == 0; }

void QuorSystemPC::CopyToClipboard(const QuorString *text) {
  if (!text) return;
  ProcessClipboard &clipboard = Clipboard();
  std::lock_guard<std::mutex> hold(clipboard.guard);
  clipboard.text.assign(text->GetString(), text->GetLen());
  clipboard.holdsText = true;
}

void QuorSystemPC::PasteFromClipboard(QuorString *text) {
  if (!text) return;
  ProcessClipboard &clipboard = Clipboard();
  std::lock_guard<std::mutex> hold(clipboard.guard);
  if (!clipboard.holdsText) return;
  text->SetEncoding(ENCODING_8BIT);
  text->SetString(clipboard.text.data(), unsigned(clipboard.text.size()));
}

void QuorSystemPC::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec remaining = {milliseconds / 1000, long(milliseconds % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

int QuorSystemPC::GetFileTime(const char *path) {
  struct stat status;
  if (!path || stat(path, &status) != 0) return 0;
  return int(status.st_mtime);
}

// The layer has no windowing system of its own: the window operations keep the
// state a window would have, and only when there is one.
void QuorSystemPC::HideWindow() {
  if (window.exists) windowShown = false;
}

void QuorSystemPC::ShowWindow() {
  if (window.exists) windowShown = true;
}

void QuorSystemPC::ReDraw() {
  if (window.exists && !windowShown) ShowWindow();
}

// No platform pointer is drawn by this layer, so there is no cursor to change or hide.
void QuorSystemPC::ChangeMouseCursor() {}

void QuorSystemPC::ShowMouseCursor(bool) {}

void QuorSystemPC::GetWindowPlacement(int &x, int &y, int &w, int &h) {
  if (!window.exists) return;
  x = window.normal.lx;
  y = window.normal.ty;
  w = window.normal.rx - window.normal.lx;
  h = window.normal.by - window.normal.ty;
}

void QuorSystemPC::MoveWindow(int x, int y) {
  if (!window.exists) return;
  const int width = window.normal.rx - window.normal.lx;
  const int height = window.normal.by - window.normal.ty;
  if (x + width < kVisibleEdge)
    x = kVisibleEdge - width;
  else if (x > window.screenWidth - kVisibleEdge)
    x = window.screenWidth - kVisibleEdge;
  if (y < 0)
    y = 0;
  else if (y > window.screenHeight - kVisibleEdge)
    y = window.screenHeight - kVisibleEdge;
  window.normal = {x, y, x + width, y + height};
}

void QuorSystemPC::ResizeWindow(int w, int h) {
  if (!window.exists) return;
  window.normal.rx = window.normal.lx + w;
  window.normal.by = window.normal.ty + h;
}

void QuorSystemPC::MoveMouse(int dx, int dy) {
  mouseX += dx;
  mouseY += dy;
}

void QuorSystemPC::MinimizeWindow() {}

bool QuorSystemPC::IsDirectory(const char *path) {
  struct stat status;
  return path && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool QuorSystemPC::AskYesNo(const char *) { return true; }

void QuorSystemPC::RegisterFont(const void *, unsigned) {}

void QuorSystemPC::UnregisterFont(const void *) {}
