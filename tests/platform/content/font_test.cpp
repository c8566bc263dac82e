// Damaged font files: each must either load and draw every glyph, or be
// skipped for the next font in the list; never crash.
#include "platform/content/font.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::content::Font;
using Bytes = std::vector<unsigned char>;

// Plays two parts: its bytes are the raw material for the damage, and its path is the last entry
// in the lists given to Load, so comparing path() with it shows which entry was used.
const char* kGood = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that cannot be opened gives an empty vector, not an error; the caller has to check the
// size.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the most significant byte first, the order font files use: 0xfffff000 becomes ff ff f0
// 00. There is no range check, so at + 4 must not exceed b.size().
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

struct Damage {
  const char* name;
  std::function<void(Bytes&)> apply;
  // When false, both outcomes pass: the damaged file may be used or skipped, and only the drawing
  // checks decide.
  bool must_fall_back;  // so broken that the face cannot be used at all
};

class DamagedFontTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFontTest, LoadsAndDrawsOrFallsBackToTheNextFont) {
  Bytes bytes = ReadFile(kGood);
  // Must run before the damage, which indexes the table directory and shortens the file to fixed
  // sizes.
  ASSERT_GT(bytes.size(), 100000u) << "DejaVu Sans is needed for this test";
  GetParam().apply(bytes);
  // The case name and process id keep cases that run at the same time from sharing a file.
  std::string path = (std::filesystem::temp_directory_path() / ("plumora_damaged_" + std::string(GetParam().name) +
                                                                 "_" + std::to_string(::getpid()) + ".ttf")).string();
  {
    // The inner scope closes the stream, so every byte is on disk before Load opens the path.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  engine::LogCapture log;
  auto font = Font::Load({path, kGood});
  ASSERT_NE(font, nullptr);
  if (GetParam().must_fall_back) {
    EXPECT_EQ(font->path(), kGood);
  }
  for (int size : {9, 24, 96}) {
    auto& atlas = font->Atlas(size);
    // Goes past ASCII so that glyphs made on demand are read from the damaged data too.
    for (uint32_t c = 32; c < 0x250; ++c) {
      const auto& g = atlas.Get(c);
      EXPECT_TRUE(std::isfinite(g.advance) && g.advance >= 0 && g.advance < 20.0f * size) << c;
    }
    EXPECT_TRUE(std::isfinite(font->LineHeight(size)));
  }
  std::filesystem::remove(path);
}

// Offsets of the table directory entries: 12 + 16 * i, each tag, checksum, offset, length.
void EveryTable(Bytes& b, const std::function<void(size_t entry)>& f) {
  // The table count is a big-endian 16-bit value at bytes 4 and 5. The loop also stops at the
  // first entry that would not fit in the buffer, so callbacks may touch all 16 bytes from
  // `entry`.
  int tables = (b[4] << 8) | b[5];
  for (int i = 0; i < tables && 12 + 16 * (i + 1) <= static_cast<int>(b.size()); ++i) f(12 + 16 * i);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFontTest,
    ::testing::Values(
        Damage{"empty", [](Bytes& b) { b.clear(); }, true},
        Damage{"header_only", [](Bytes& b) { b.resize(64); }, true},
        Damage{"truncated_4k", [](Bytes& b) { b.resize(4096); }, true},
        Damage{"truncated_half", [](Bytes& b) { b.resize(b.size() / 2); }, false},
        Damage{"tables_point_past_the_end", [](Bytes& b) { EveryTable(b, [&](size_t e) { Put32(b, e + 8, 0xfffff000u); }); }, true},
        Damage{"tables_claim_huge_lengths", [](Bytes& b) { EveryTable(b, [&](size_t e) { Put32(b, e + 12, 0x7fffffffu); }); }, false},
        Damage{"zeroed_glyph_data", [](Bytes& b) {
                 // Finds the table by its tag and overwrites up to 200000 bytes of it with 0xff,
                 // stopping at the end of the file. The directory stays valid, so the damage shows
                 // up when glyphs are read.
                 EveryTable(b, [&](size_t e) {
                   if (std::string(b.begin() + e, b.begin() + e + 4) != "glyf") return;
                   size_t off = (b[e + 8] << 24) | (b[e + 9] << 16) | (b[e + 10] << 8) | b[e + 11];
                   for (size_t i = off; i < std::min(b.size(), off + 200000); ++i) b[i] = 0xff;
                 });
               }, false},
        Damage{"flipped_bytes", [](Bytes& b) {
                 // The fixed seed flips the same bytes on each run, so a failure can be repeated.
                 engine::Random::InitState(1234);
                 for (int i = 0; i < 4000; ++i) b[engine::Random::Range(0, static_cast<int>(b.size()))] ^= 0x5a;
               }, false}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(FontLoad, ADirectoryOrMissingFileIsSkipped) {
  engine::LogCapture log;
  auto font = Font::Load({"/", "/nonexistent/font.ttf", kGood});
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->path(), kGood);
}

TEST(GlyphAtlasTest, ANewGlyphMarksOnlyItsCellForUpload) {
  auto font = Font::Load({kGood});
  ASSERT_NE(font, nullptr);
  auto& atlas = font->Atlas(24);
  const engine::TexturePtr& tex = atlas.texture();
  tex->ClearDirtyRect();  // as a renderer does after uploading the ASCII glyphs
  // Taken after the clear, so a higher version and a new dirty rectangle can come only from the
  // Get below.
  const uint64_t version = tex->version;
  const auto& g = atlas.Get(0x00e9);  // e acute: not baked up front
  ASSERT_GT(tex->version, version);
  ASSERT_TRUE(tex->has_dirty_rect());
  // uv is a fraction of the texture; in a 512 wide texture 0.25 is texel 128. Rounding absorbs
  // float error that truncation would turn into an off-by-one.
  const int x0 = static_cast<int>(std::lround(g.uv.x * tex->width));
  const int y0 = static_cast<int>(std::lround(g.uv.y * tex->height));
  EXPECT_EQ(tex->dirty_x0, x0);
  EXPECT_EQ(tex->dirty_y0, y0);
  // The far edges are exclusive: a glyph 10 wide at x 128 must give dirty_x0 128 and dirty_x1 138.
  EXPECT_EQ(tex->dirty_x1 - tex->dirty_x0, static_cast<int>(g.size.x));
  EXPECT_EQ(tex->dirty_y1 - tex->dirty_y0, static_cast<int>(g.size.y));
  EXPECT_GE(tex->dirty_from, version) << "renderers holding the earlier copy may send the cell alone";
}

}  // namespace
