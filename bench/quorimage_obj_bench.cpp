// What the picture objects cost per frame: a viewer dragged across a large
// picture (every tick scrolls it and the draw pass repaints the viewer), a
// fitted photograph-sized picture repainted (area-averaged scaling), and the
// archive's animated busy picture ticking and repainting.
#include <benchmark/benchmark.h>

#include <vector>

#include "quorimage_obj.h"
#include "quorobj_window.h"
#include "quorpc.h"

namespace {

// The framework on a 1024 x 768 screen with one frameless window filling it.
class Scene {
 public:
  Scene() {
    Quor::Init(&system, 1024, 768, 1024, 768, 100);
    window.SetFramed(false);
    window.SetZone(0, 0, 1024, 768);
    Quor::AddWindow(&window);
  }
  ~Scene() {
    Quor::CloseWindow(&window);
    Quor::Close();
  }
  void Add(QuorObj &object) { window.AddObject(&object); }
  static void Frame(int milliseconds) {
    Quor::SetTickTime(milliseconds);
    Quor::UpdateInput();
    QuorRect changed = {0, 0, 0, 0};
    benchmark::DoNotOptimize(Quor::Draw(changed));
  }

 private:
  QuorSystemPC system;
  QuorWindowObj window;
};

// A width x height picture of smooth colour ramps.
void LoadRamps(QuorImage &image, int width, int height) {
  std::vector<unsigned char> pixels(size_t(width) * height * 3);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      unsigned char *p = &pixels[(size_t(y) * width + x) * 3];
      p[0] = (unsigned char)(x * 255 / width);
      p[1] = (unsigned char)(y * 255 / height);
      p[2] = (unsigned char)((x + y) & 0xFF);
    }
  }
  image.SetMemImageCopy(0, IMAGEFORMAT_RGB, unsigned(width), unsigned(height), 3, pixels.data());
}

void BM_DragScrollViewer600x400(benchmark::State &state) {
  Scene scene;
  QuorImageObj viewer;
  viewer.SetZone(100, 100, 600, 400);
  LoadRamps(viewer, 2048, 1536);
  scene.Add(viewer);
  Quor::SetMouse(200, 200, 0, false, false);
  Scene::Frame(16);
  Quor::SetMouse(200, 200, 0, true, false);  // takes the input
  Scene::Frame(16);
  int step = 0;
  for (auto _ : state) {
    step ^= 1;
    Quor::SetMouse(step ? 190 : 200, 200, 0, true, false);  // scrolls 10 pixels each way
    Scene::Frame(16);
  }
}
BENCHMARK(BM_DragScrollViewer600x400)->Unit(benchmark::kMicrosecond);

void BM_RepaintFittedPicture(benchmark::State &state) {
  Scene scene;
  QuorImageObj viewer;
  viewer.SetZone(100, 100, 400, 300);
  LoadRamps(viewer, 1600, 1200);
  viewer.Fit();  // 0.25: each pixel averages 16
  scene.Add(viewer);
  Scene::Frame(16);
  for (auto _ : state) {
    viewer.Dirty();
    Scene::Frame(16);
  }
}
BENCHMARK(BM_RepaintFittedPicture)->Unit(benchmark::kMicrosecond);

void BM_AnimatedBusyPicture(benchmark::State &state) {
  Scene scene;
  QuorImageObj busy;
  busy.SetZone(20, 20, 32, 32);
  busy.SetFilename("_busy.gif");
  busy.SetAnimate(true);
  scene.Add(busy);
  Scene::Frame(16);
  for (auto _ : state) Scene::Frame(80);  // a new frame on every tick
}
BENCHMARK(BM_AnimatedBusyPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
