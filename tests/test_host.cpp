/*
 * Implements the recording platform window and the host that drives the framework in tests.
 * TestHost hands its RecordingSystem to Quor::Init, and framework calls on that object are logged
 * before most of them go on to QuorSystemPC, which works on the imagined window. Input flows from
 * SetMouse through Tick to Quor::UpdateInput, and drawn pixels are read back from the root
 * surface. The framework's state is global, so one host must be gone before the next starts.
 */
#include "test_host.h"

#include "picture_writers.h"
#include "quor_surface.h"
#include "quorfont.h"
#include "test_files.h"

// --- RecordingSystem ----------------------------------------------------------------

void RecordingSystem::OpenWindow(int screenWidth, int screenHeight, const QuorRect &normal) {
  window.exists = true;
  window.normal = normal;
  window.screenWidth = screenWidth;
  window.screenHeight = screenHeight;
}

void RecordingSystem::LimitWindowSize(int width, int height) {
  maxWidth = width;
  maxHeight = height;
}

std::string RecordingSystem::CallsStartingWith(const std::string &prefix) const {
  std::string joined;
  for (const std::string &call : calls) {
    // An empty prefix matches each call.
    if (call.compare(0, prefix.size(), prefix) != 0) continue;
    if (!joined.empty()) joined += ' ';
    joined += call;
  }
  return joined;
}

void RecordingSystem::HideWindow() {
  Record("HideWindow");
  QuorSystemPC::HideWindow();
}

void RecordingSystem::ShowWindow() {
  Record("ShowWindow");
  QuorSystemPC::ShowWindow();
}

void RecordingSystem::ReDraw() {
  Record("ReDraw");
  QuorSystemPC::ReDraw();
}

// Only recorded, with the cursor number current at the time of the call; nothing goes to the base
// class.
void RecordingSystem::ChangeMouseCursor() { Record("ChangeMouseCursor(" + std::to_string(Quor::GetMouseCursor()) + ")"); }

void RecordingSystem::ShowMouseCursor(bool show) { Record(std::string("ShowMouseCursor(") + (show ? "1" : "0") + ")"); }

void RecordingSystem::GetWindowPlacement(int &x, int &y, int &w, int &h) {
  Record("GetWindowPlacement");
  QuorSystemPC::GetWindowPlacement(x, y, w, h);
}

void RecordingSystem::MoveWindow(int x, int y) {
  Record("MoveWindow(" + std::to_string(x) + "," + std::to_string(y) + ")");
  QuorSystemPC::MoveWindow(x, y);
}

void RecordingSystem::ResizeWindow(int w, int h) {
  // The log keeps the size asked for, while the window gets the limited one: with a maximum width
  // of 600, a call for 640 is logged as 640 and applied as 600.
  Record("ResizeWindow(" + std::to_string(w) + "," + std::to_string(h) + ")");
  if (maxWidth > 0 && w > maxWidth) w = maxWidth;
  if (maxHeight > 0 && h > maxHeight) h = maxHeight;
  QuorSystemPC::ResizeWindow(w, h);
}

void RecordingSystem::MoveMouse(int dx, int dy) {
  Record("MoveMouse(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
  QuorSystemPC::MoveMouse(dx, dy);
}

void RecordingSystem::MinimizeWindow() {
  Record("MinimizeWindow");
  minimizeCount++;
  QuorSystemPC::MinimizeWindow();
}

// --- TestHost ------------------------------------------------------------------------

TestHost::TestHost(int width, int height, int screenWidth, int screenHeight, bool platformWindow) {
  if (platformWindow) {
    // A 640 x 480 window on a 1024 x 768 screen gets the corner (192, 144) and the rectangle 192,
    // 144, 832, 624. It must be open before Init receives the system object.
    int x = (screenWidth - width) / 2, y = (screenHeight - height) / 2;
    system.OpenWindow(screenWidth, screenHeight, {x, y, x + width, y + height});
  }
  started = Quor::Init(&system, width, height, screenWidth, screenHeight, 100);
}

TestHost::~TestHost() {
  // A test may have left another surface current; Close runs with the root surface current.
  Quor::SetCurrentSurface(Quor::GetRootSurface());
  Quor::Close();
  // The system object goes with the host; Close leaves the framework's pointer to it.
  Quor::SetSystem(nullptr);
}

// LoadFont's result is compared with the expected font number, so this succeeds only when these
// become fonts 0 and 1, in this order.
bool TestHost::LoadFonts() { return LoadFont("font.ttf") == 0 && LoadFont("fontb.ttf") == 1; }

void TestHost::SetMouse(int x, int y, bool firstDown, bool secondDown, int wheelMovement) {
  mouseX = x;
  mouseY = y;
  first = firstDown;
  second = secondDown;
  wheel = wheelMovement;
  Quor::SetMouse(x, y, wheel, first, second);
}

bool TestHost::Tick(int milliseconds) {
  // The framework corrects its own pointer when the platform window moves
  // under it; a host reports the pointer anew on every tick.
  Quor::SetMouse(mouseX, mouseY, wheel, first, second);
  // The time must be set before UpdateInput, which handles the tick.
  Quor::SetTickTime(milliseconds);
  bool ran = Quor::UpdateInput();
  // Keeps the pointer as the framework corrected it, so the next tick reports that position and
  // not the old one. Buttons and wheel stay as last set and are reported again on each tick.
  mouseX = Quor::GetMouseX();
  mouseY = Quor::GetMouseY();
  return ran;
}

// Press and release need a tick each, or the framework would never see the button down. The calls
// to SetMouse also reset the second button and the wheel.
void TestHost::Click(int x, int y, int milliseconds) {
  SetMouse(x, y, true);
  Tick(milliseconds);
  SetMouse(x, y, false);
  Tick(milliseconds);
}

void TestHost::DragFirst(int x0, int y0, int x1, int y1) {
  SetMouse(x0, y0, true);
  Tick();
  SetMouse(x1, y1, true);
  Tick();
  // The position is given again because the tick before may have corrected the stored pointer, for
  // instance when the drag moved the window.
  SetMouse(x1, y1, false);
  Tick();
}

QuorRect TestHost::Draw() {
  QuorRect changed = {0, 0, 0, 0};
  Quor::Draw(changed);
  return changed;
}

QuorRect TestHost::RedrawAll() {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  // The root surface stays current after the call.
  Quor::SetCurrentSurface(Quor::GetRootSurface());
  Quor::Dirty({0, 0, root->GetWidth(), root->GetHeight()});
  return Draw();
}

// Raw root coordinates, without offsets; x and y must lie inside the surface.
QuorColor TestHost::Pixel(int x, int y) const { return *Quor::GetRootSurface()->GetRawPtr(x, y); }

std::vector<QuorColor> TestHost::Pixels() const {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  const QuorColor *start = root->GetRawPtr(0, 0);
  // Copies the surface as one block, which relies on its rows being contiguous.
  return std::vector<QuorColor>(start, start + size_t(root->GetWidth()) * root->GetHeight());
}

std::string TestHost::SavePng(const std::string &path, const std::vector<QuorColor> &pixels, int width,
                              int height) {
  TestPicture picture;
  picture.width = width;
  picture.height = height;
  // Four bytes per pixel in the order red, green, blue, alpha: 0xFF336699 becomes 0x33, 0x66,
  // 0x99, 255. The pixel's own alpha is dropped, so the picture is opaque.
  picture.rgba.reserve(pixels.size() * 4);
  for (QuorColor pixel : pixels)
    picture.rgba.insert(picture.rgba.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255});
  WriteWholeFile(path, WritePng(picture));
  return path;
}

std::string TestHost::SaveRootPng(const std::string &path) const {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  return SavePng(path, Pixels(), root->GetWidth(), root->GetHeight());
}
