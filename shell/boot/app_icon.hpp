// The app's icon: a ripe plum with a leaf on a soft rounded tile, painted in
// code at any size. Used for the window icon and the installed desktop icons.
#pragma once

#include "platform/render/texture_data.hpp"

namespace shell_ui {

/// Paints the icon as a `size` x `size` RGBA image (row 0 at the bottom), transparent outside the tile.
/// `size` is clamped to [8, 1024].
engine::TextureData PaintAppIcon(int size);

}  // namespace shell_ui
