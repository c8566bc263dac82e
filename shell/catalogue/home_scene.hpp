// The home scene (1): a vertically scrolling grid of toy cards, one per
// registered scene with index >= 2, in index order. Each card is an object
// named after the toy's scene (e.g. "Game_10") carrying a Button and a
// ButtonUI {nameChange = the scene name, numberScene = its index}, with the
// toy's picture (SceneInfo::picture, else a generated pastel placeholder) and
// its display name. With no toys the grid frame shows a friendly empty state.
//
// A toy adds its card by registering its scene, e.g. in toys/Game_10/:
//   PL_REGISTER_SCENE(Game_10, engine::SceneInfo{10, "Game_10", "Knife Throw", &BuildGame10, &PaintGame10})
// where the painter fills `rgba` with width x height RGBA8 pixels, row 0 at the bottom.
#pragma once

#include "platform/render/texture_data.hpp"
#include "platform/scene/scene.hpp"

#include <vector>

namespace shell_ui {

/// Builds the home scene's objects into the scene being loaded: BuildHomeMenu(ToyScenes()).
void BuildHomeScene();
/// The registered toy scenes (index >= 2), by index.
std::vector<const engine::SceneInfo*> ToyScenes();
/// Builds the home menu with a card for each of `toys`, in order (the empty state when there are none).
void BuildHomeMenu(const std::vector<const engine::SceneInfo*>& toys);
/// Paints the card picture of a toy scene afresh (no cache): its painter's image, else a placeholder.
engine::TexturePtr PaintCardPicture(const engine::SceneInfo& info);
/// The card picture of a toy scene: its painter's image, else a placeholder (cached by scene name). Waits for a
/// picture a worker is painting; one still queued is painted here.
engine::TexturePtr CardPicture(const engine::SceneInfo& info);
/// Queues the pictures of the toy scenes in the first rows of the grid not cached for a few low-priority worker
/// threads (started at the first call, kept for later ones), so that the home scene finds them ready. The grid
/// holds the others only while their cards are near its view, painting them as they come near.
void PaintCardPicturesAhead();
/// Forgets every picture (queued ones are not painted): while a toy is open they are held by nothing, so their
/// pixels and GPU copies go. PaintCardPicturesAhead paints them again, the same.
void ReleaseCardPictures();
/// Lets the workers finish the pictures they are painting and joins them (before the process exits, so no worker
/// outlives what a painter uses); pictures not started yet are painted when next asked for.
void StopPaintingCardPictures();

/// Card grid geometry in reference units.
inline constexpr int kCardColumns = 3;
inline constexpr float kCardWidth = 208;
inline constexpr float kCardHeight = 262;
inline constexpr float kCardGap = 20;

}  // namespace shell_ui
