// What editing costs in an input box: one typed key (with the tick and the
// draw pass that follow it) in texts of growing length, and pasting a
// megabyte of text.
#include <benchmark/benchmark.h>

#include <string>

#include "quorfont.h"
#include "quorinput.h"
#include "quorobj_window.h"
#include "quorpc.h"

namespace {

// The framework on a 640 x 480 screen with a multi-line UTF-8 box of
// 400 x 300 in the root window, editing.
class BoxScene {
 public:
  BoxScene() {
    Quor::Init(&system, 640, 480, 640, 480, 100);
    LoadFont("font.ttf");
    Quor::GetRootWindow()->AddObject(&box);
    box.SetZone(20, 20, 400, 300);
    box.SetMultiLine(true);
    box.GetText().GetString().SetEncoding(ENCODING_UTF8);
    Quor::SetMouse(600, 450, 0, false, false);
  }
  ~BoxScene() {
    Quor::GetRootWindow()->DelObject(&box);
    Quor::Close();
  }
  void Tick() {
    Quor::SetTickTime(16);
    Quor::UpdateInput();
    QuorRect changed = {0, 0, 0, 0};
    benchmark::DoNotOptimize(Quor::Draw(changed));
  }

  QuorSystemPC system;
  QuorInputBoxObj box;
};

// Words of 1 to 8 letters with a line feed every 60 characters or so.
std::string Prose(size_t bytes) {
  std::string text;
  unsigned seed = 7;
  while (text.size() < bytes) {
    seed = seed * 1103515245u + 12345u;
    text.append(1 + (seed >> 16) % 8, char('a' + (seed >> 8) % 26));
    text += (text.size() % 61 < 8) ? '\n' : ' ';
  }
  text.resize(bytes);
  return text;
}

// A key typed in the middle of the text and taken back, each with its tick and draw.
void BM_TypeAndDeleteInText(benchmark::State &state) {
  BoxScene scene;
  const std::string text = Prose(size_t(state.range(0)));
  scene.box.SetString(text.c_str());
  scene.box.BeginEdit();
  scene.box.SetCursor(int(text.size() / 2));
  scene.Tick();
  for (auto _ : state) {
    Quor::AddKey('x');
    scene.Tick();
    Quor::AddKey(QUORKEY_BACKSPACE);
    scene.Tick();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeAndDeleteInText)->Arg(1 << 10)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

// A megabyte pasted into an empty box, with its tick and draw; escape puts
// the empty text back outside the timing.
void BM_PasteMegabyte(benchmark::State &state) {
  BoxScene scene;
  QuorString clip;
  const std::string text = Prose(1 << 20);
  clip.SetString(text.data(), unsigned(text.size()));
  scene.system.CopyToClipboard(&clip);
  for (auto _ : state) {
    scene.box.BeginEdit();
    Quor::AddKey(QUORKEY_PASTE);
    scene.Tick();
    state.PauseTiming();
    Quor::AddKey(QUORKEY_ESCAPE);
    scene.Tick();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_PasteMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
