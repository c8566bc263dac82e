// Pod shell: a grid over (u along the length, phi across the shell). The
// cross-section at u is an arc of a circle of radius r(u) from one lip to the
// other, open at the top; r falls to zero at the pointed tips. The squeeze
// multiplies the width (z) and raises the bottom near the middle.
#include "toys/Game_71/pea_pod_mesh.hpp"

#include <cmath>

namespace Game_71 {

using engine::Color;
using engine::Vec3;

engine::MeshPtr MakePod(const PodDesc& d, bool squeezed) {
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->name = squeezed ? "pea_pod_squeezed" : "pea_pod";
  const int nu = d.length_steps, nv = d.around_steps;
  const float kPi = 3.14159265f;
  const float phi_max = kPi - d.opening * kPi / 180.0f;  // from the bottom round to each lip
  const Color outer = Color::Hex(0x6cc04a), lip = Color::Hex(0x9ad66a), inner = Color::Hex(0xc9ec9a);
  for (int skin = 0; skin < 2; ++skin) {
    const float inset = skin == 0 ? 1.0f : 0.94f;  // the inner skin sits just inside the outer
    for (int i = 0; i <= nu; ++i) {
      const float u = static_cast<float>(i) / nu;
      const float x = (u - 0.5f) * d.length;
      float r = d.radius * std::pow(std::sin(kPi * u), 0.65f) * inset;
      const float w = std::exp(-std::pow((u - 0.5f) / 0.11f, 2.0f));
      for (int j = 0; j <= nv; ++j) {
        const float phi = -phi_max + 2.0f * phi_max * j / nv;
        float y = -r * std::cos(phi), z = r * std::sin(phi) * 0.9f;
        if (squeezed) {
          z *= 1.0f - d.pinch * w;
          y += d.lift * w * d.radius * (1.0f + std::cos(phi)) * 0.5f;  // the bottom rises most
        }
        mesh->positions.emplace_back(x, y, z);
        mesh->uvs.emplace_back(u, static_cast<float>(j) / nv);
        const float edge = std::abs(phi) / phi_max;
        mesh->colors.push_back(skin == 0 ? Color::Lerp(outer, lip, std::pow(edge, 6.0f)) : inner);
      }
    }
  }
  const int row = nv + 1, skin_size = (nu + 1) * row;
  for (int skin = 0; skin < 2; ++skin)
    for (int i = 0; i < nu; ++i)
      for (int j = 0; j < nv; ++j) {
        const uint32_t a = skin * skin_size + i * row + j, b = a + row, c = a + 1, e = b + 1;
        // Outer skin faces away from the pod's middle; the inner skin faces in.
        if (skin == 0) mesh->indices.insert(mesh->indices.end(), {a, b, c, c, b, e});
        else mesh->indices.insert(mesh->indices.end(), {a, c, b, c, e, b});
      }
  // The lips: strips joining the two skins along both edges of the split, seen from either side.
  for (int j : {0, nv})
    for (int i = 0; i < nu; ++i) {
      const uint32_t a = i * row + j, b = a + row, c = skin_size + a, e = c + row;
      mesh->indices.insert(mesh->indices.end(), {a, b, c, c, b, e, a, c, b, c, e, b});
    }
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace Game_71
