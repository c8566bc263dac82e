// Glyph atlas cost of a screen of labels: a fresh font lays out the home
// screen's kind of text (title, subtitle, 36 card names fitted between 16 and
// 24 px, a dialog) at 720 x 1280. Counters give the CPU bytes of the font's
// live atlases and how many there are; best fit is probed both by measuring
// alone and by full layouts at every probed size.
#include "platform/content/text_layout.hpp"
#include "platform/log/log.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace engine::content {
namespace {

struct Label {
  std::string text;
  int px;
};

std::vector<Label> ScreenLabels() {
  std::vector<Label> out = {{"Plumora", 62},
                            {"Pick a toy and unwind", 27},
                            {"Enjoying Plumora?", 40},
                            {"If the toys help you unwind, a few stars would make our day.", 26},
                            {"Rate now", 42},
                            {"Maybe later", 32}};
  const char* names[] = {"Switch Board", "Butter", "Spinner", "Fireworks", "Ball Table", "Ambient Mixer",
                         "Colour Sort", "Slime", "Barrel Smash", "Plate Smash", "Dominoes", "Flower"};
  for (int i = 0; i < 36; ++i) out.push_back({std::string(names[i % 12]) + (i < 12 ? "" : " " + std::to_string(i)), 0});
  return out;
}

// Largest size in [16, 24] at which `text` fits 164 x 50 px, by `fits`.
template <typename Fits>
int BestFit(Fits fits) {
  int lo = 16, hi = 24, best = 16;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (fits(mid)) best = mid, lo = mid + 1;
    else hi = mid - 1;
  }
  return best;
}

void LayOutScreen(benchmark::State& state, bool measure_only) {
  Log::SetEcho(false);
  const std::vector<Label> labels = ScreenLabels();
  size_t bytes = 0, atlases = 0;
  for (auto _ : state) {
    FontPtr font = Font::LoadDefault();
    if (!font) {
      state.SkipWithError("no font installed");
      break;
    }
    TextLayoutDesc box;
    box.width = 164;
    std::vector<TextLayout> shown;
    for (const Label& l : labels) {
      int px = l.px;
      if (px == 0)
        px = BestFit([&](int size) {
          Vec2 s = measure_only ? MeasureText(*font, l.text, float(size), box) : LayoutText(*font, l.text, float(size), box).size;
          return s.x <= 164.5f && s.y <= 50.5f;
        });
      shown.push_back(LayoutText(*font, l.text, float(px), box));
    }
    bytes = atlases = 0;
    for (int px = 1; px <= 512; ++px)
      if (const GlyphAtlas* atlas = font->FindAtlas(px)) bytes += atlas->texture()->rgba.size(), ++atlases;
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["atlas_bytes"] = double(bytes);
  state.counters["atlases"] = double(atlases);
}

void BM_ScreenOfLabels_MeasureToFit(benchmark::State& state) { LayOutScreen(state, true); }
void BM_ScreenOfLabels_LayoutToFit(benchmark::State& state) { LayOutScreen(state, false); }
BENCHMARK(BM_ScreenOfLabels_MeasureToFit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenOfLabels_LayoutToFit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::content
