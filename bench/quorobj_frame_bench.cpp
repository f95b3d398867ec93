// What an application pays every frame: one input tick and one draw pass over
// a scene of a few framed windows where only a small area changed, and a full
// redraw of a 1024 x 768 root surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "quor_surface.h"
#include "quorfont.h"
#include "quorobj_window.h"
#include "quorpc.h"
#include "quorskin.h"

namespace {

// A filled rectangle.
class Swatch : public QuorObj {
 public:
  Swatch(int x, int y, int w, int h, QuorColor colour) : colour(colour) { SetZone(x, y, w, h); }
  void Draw() override {
    QuorRect r;
    GetCorners(r);
    Quor::DrawRect(r.lx, r.ty, r.rx, r.by, colour);
  }
  bool UpdateInput() override { return false; }

 private:
  QuorColor colour;
};

// The framework on a 1024 x 768 screen: the root window filling it and four
// overlapping titled windows, each holding three swatches.
class Scene {
 public:
  Scene() {
    Quor::Init(&system, 1024, 768, 1024, 768, 100);
    LoadFont("font.ttf");
    Quor::GetSkin()->SetWindowIcon("_folder.gif");
    Quor::GetRootWindow()->GetTitle().SetString("Frame benchmark");
    for (int i = 0; i < 4; i++) {
      auto window = std::make_unique<QuorWindowObj>();
      window->SetZone(60 + 150 * i, 80 + 90 * i, 420, 300);
      window->GetTitle().SetString("A window with a title");
      for (int j = 0; j < 3; j++) {
        swatches.push_back(std::make_unique<Swatch>(20 + 60 * j, 20 + 40 * j, 50, 30, QuorRGB(40 * j, 90, 200 - 50 * i)));
        window->AddObject(swatches.back().get());
      }
      Quor::AddWindow(window.get());
      windows.push_back(std::move(window));
    }
    QuorRect changed = {0, 0, 0, 0};
    Quor::Draw(changed);
    Quor::SetMouse(900, 700, 0, false, false);
  }
  ~Scene() {
    Quor::Close();
    swatches.clear();
    windows.clear();
  }

  // A swatch of the front window, 50 x 30 pixels.
  Swatch &Moving() { return *swatches.back(); }

 private:
  QuorSystemPC system;
  std::vector<std::unique_ptr<QuorWindowObj>> windows;
  std::vector<std::unique_ptr<Swatch>> swatches;
};

void BM_TickAndDrawSmallChange(benchmark::State &state) {
  Scene scene;
  int step = 0;
  for (auto _ : state) {
    step ^= 1;
    scene.Moving().SetPos(140 + step * 4, 100);  // dirties about 54 x 30 pixels, twice
    Quor::SetTickTime(16);
    Quor::UpdateInput();
    QuorRect changed = {0, 0, 0, 0};
    benchmark::DoNotOptimize(Quor::Draw(changed));
  }
}
BENCHMARK(BM_TickAndDrawSmallChange);

void BM_TickAndDrawNothingDirty(benchmark::State &state) {
  Scene scene;
  for (auto _ : state) {
    Quor::SetTickTime(16);
    Quor::UpdateInput();
    QuorRect changed = {0, 0, 0, 0};
    benchmark::DoNotOptimize(Quor::Draw(changed));
  }
}
BENCHMARK(BM_TickAndDrawNothingDirty);

void BM_FullRedraw1024x768(benchmark::State &state) {
  Scene scene;
  for (auto _ : state) {
    Quor::Dirty({0, 0, 1024, 768});
    QuorRect changed = {0, 0, 0, 0};
    benchmark::DoNotOptimize(Quor::Draw(changed));
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_FullRedraw1024x768)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
