// Home scene: backdrop, the scrolling card grid and the empty state.
//
// Sections: pictures (painter or placeholder), a card, the scene.
#include "shell/catalogue/home_scene.hpp"

#include "platform/content/texture_library.hpp"
#include "platform/engine/work_queue.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/ui/rect_mask_2d.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "shell/catalogue/button_ui.hpp"
#include "shell/catalogue/ui_main.hpp"
#include "shell/screen/my_safe_area.hpp"
#include "shell/views/ui_kit.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace shell_ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr int kPictureSize = 256;
// Rows of cards whose pictures are painted ahead and set when the grid is built (the view at the top of the grid
// and two card heights below it).
constexpr int kRowsPaintedAhead = 6;
// Height of the start view's header band the grid stays below.
constexpr float kHeaderBand = 214;
// The tray sits 14 units in from each side; the content spans it.
constexpr float kTrayInset = 14;
constexpr float kContentWidth = kRefWidth - 2 * kTrayInset;

RectTransform* Rt(GameObject* go) { return go->GetComponent<RectTransform>(); }
RectTransform* Rt(engine::Component* c) { return c->game_object()->GetComponent<RectTransform>(); }

// ---- Pictures -----------------------------------------------------------------

// Pastel pairs for placeholders, picked by scene index.
const Color kPairs[][2] = {
    {Color::Hex(0xffc9de), Color::Hex(0xffe9c4)}, {Color::Hex(0xc4e4ff), Color::Hex(0xdcd0ff)},
    {Color::Hex(0xbff0dc), Color::Hex(0xd9f5ff)}, {Color::Hex(0xfff0b3), Color::Hex(0xffd6c9)},
    {Color::Hex(0xdcd0ff), Color::Hex(0xffd1ea)}, {Color::Hex(0xc9f2f0), Color::Hex(0xd4f7c9)},
};

engine::TexturePtr Placeholder(const engine::SceneInfo& info) {
  const Color* pair = kPairs[static_cast<size_t>(info.index) % std::size(kPairs)];
  engine::content::LinearGradientDesc g;
  g.width = g.height = kPictureSize;
  g.stops = {{0, pair[1]}, {1, pair[0]}};
  g.from = {0.2f, 0.0f};
  g.to = {0.8f, 1.0f};
  engine::TexturePtr tex = engine::content::LinearGradient(g);
  // A few soft bubbles so the tile is not flat.
  uint32_t seed = static_cast<uint32_t>(info.index) * 2654435761u;
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
  };
  for (int b = 0; b < 5; ++b) {
    float cx = (0.15f + 0.7f * rnd()) * kPictureSize, cy = (0.15f + 0.7f * rnd()) * kPictureSize;
    float r = (0.08f + 0.14f * rnd()) * kPictureSize;
    for (int y = std::max(0, int(cy - r - 2)); y < std::min(kPictureSize, int(cy + r + 2)); ++y)
      for (int x = std::max(0, int(cx - r - 2)); x < std::min(kPictureSize, int(cx + r + 2)); ++x) {
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f) * 0.35f * (0.6f + 0.4f * (1 - d / r));
        uint8_t* p = tex->Pixel(x, y);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] + (255 - p[c]) * cover);
      }
  }
  tex->name = "card_" + info.name;
  tex->Touch();
  return tex;
}

}  // namespace

engine::TexturePtr PaintCardPicture(const engine::SceneInfo& info) {
  engine::TexturePtr tex;
  if (info.picture) {
    tex = std::make_shared<engine::TextureData>();
    tex->name = "card_" + info.name;
    tex->width = tex->height = kPictureSize;
    tex->rgba.assign(static_cast<size_t>(kPictureSize) * kPictureSize * 4, 255);
    info.picture(kPictureSize, kPictureSize, tex->rgba);
    if (tex->rgba.size() != static_cast<size_t>(kPictureSize) * kPictureSize * 4) tex = nullptr;
  }
  if (!tex) tex = Placeholder(info);
  tex->release_pixels_after_upload = true;  // only drawn
  return tex;
}

namespace {

// Pictures by scene name: painted, or queued for the workers, or being painted on one. The workers stay for
// later repaints (the pictures are dropped while a toy is open) and sleep while there is nothing to paint.
struct PictureCache {
  struct Job {
    engine::SceneInfo info;
    std::promise<engine::TexturePtr> done;
  };
  std::mutex mutex;  // guards pictures; taken before the queue's own lock
  std::map<std::string, std::shared_future<engine::TexturePtr>> pictures;
  engine::WorkQueue<Job> queue{{.run = [](Job& job) { job.done.set_value(PaintCardPicture(job.info)); },
                                .max_workers = std::clamp(std::max(1u, std::thread::hardware_concurrency()) / 2, 1u, 4u),
                                .nice = 10}};  // behind the app's own work when the cores are busy
};

PictureCache& Pictures() {
  static PictureCache cache;
  return cache;
}

// Queues the picture of `info` unless it is cached; the cache's lock is held.
void QueuePicture(PictureCache& cache, const engine::SceneInfo& info) {
  if (cache.pictures.count(info.name)) return;
  PictureCache::Job job{info, {}};
  cache.pictures[info.name] = job.done.get_future().share();
  cache.queue.Push(std::move(job));
}

void RequestCardPicture(const engine::SceneInfo& info) {
  PictureCache& cache = Pictures();
  std::lock_guard<std::mutex> lock(cache.mutex);
  QueuePicture(cache, info);
}

// Drops the cached picture of `name` (a queued one is not painted); what still shows it keeps it.
void ForgetCardPicture(const std::string& name) {
  PictureCache& cache = Pictures();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.queue.TakeIf([&name](const PictureCache::Job& j) { return j.info.name == name; });
  cache.pictures.erase(name);
}

}  // namespace

void PaintCardPicturesAhead() {
  PictureCache& cache = Pictures();
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::vector<const engine::SceneInfo*> toys = ToyScenes();
  toys.resize(std::min(toys.size(), size_t(kCardColumns * kRowsPaintedAhead)));
  for (const engine::SceneInfo* info : toys) QueuePicture(cache, *info);
}

void ReleaseCardPictures() {
  PictureCache& cache = Pictures();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.queue.Clear();
  cache.pictures.clear();
}

void StopPaintingCardPictures() {
  PictureCache& cache = Pictures();
  std::vector<PictureCache::Job> unstarted = cache.queue.Stop();
  std::lock_guard<std::mutex> lock(cache.mutex);
  for (const PictureCache::Job& job : unstarted) cache.pictures.erase(job.info.name);
}

engine::TexturePtr CardPicture(const engine::SceneInfo& info) {
  PictureCache& cache = Pictures();
  std::shared_future<engine::TexturePtr> picture;
  std::optional<PictureCache::Job> job;
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.pictures.find(info.name);
    if (it == cache.pictures.end()) {
      job = PictureCache::Job{info, {}};
      it = cache.pictures.emplace(info.name, job->done.get_future().share()).first;
    } else {
      // Asked for before a worker got to it: painted here rather than waited for.
      job = cache.queue.TakeIf([&info](const PictureCache::Job& j) { return j.info.name == info.name; });
    }
    picture = it->second;
  }
  if (job) job->done.set_value(PaintCardPicture(job->info));
  return picture.get();
}

namespace {

// ---- A card -------------------------------------------------------------------

std::string DisplayName(const engine::SceneInfo& info) {
  return info.display_name.empty() ? info.name : info.display_name;
}

// Holds the card pictures near the viewport only: a card's picture is queued for the workers when its card comes
// within two card heights of the viewport, set (painted here if still queued) within one, and dropped beyond three,
// so that the pictures of cards far off screen hold no pixels or GPU copies. ScrollRect moves the content in its
// LateUpdate; a frame moves it far less than a card height, so a picture is set before its card shows.
class CardPictureWindow : public engine::Component {
  PL_COMPONENT(CardPictureWindow)

 public:
  struct Card {
    const engine::SceneInfo* info = nullptr;
    engine::Ref<engine::Image> picture;
  };
  std::vector<Card> cards;
  engine::Ref<RectTransform> viewport;
  /// Pictures set on cards (computed).
  int heldPictures = 0;

  void LateUpdate() override {
    if (!viewport) return;
    const engine::Rect view = viewport->CanvasRect();
    heldPictures = 0;
    for (Card& card : cards) {
      if (!card.picture) continue;
      const engine::Rect r = Rt(card.picture.get())->CanvasRect();
      const float unit = std::max(r.height, 1.0f);
      const float gap = std::max({view.y - (r.y + r.height), r.y - (view.y + view.height), 0.0f}) / unit;
      const bool held = card.picture->sprite().texture != nullptr;
      if (gap <= 1 && !held) card.picture->SetTexture(CardPicture(*card.info));
      else if (gap <= 2 && !held) RequestCardPicture(*card.info);
      else if (gap > 3 && held) {
        card.picture->SetTexture(nullptr);
        ForgetCardPicture(card.info->name);
      }
      heldPictures += card.picture->sprite().texture != nullptr;
    }
  }

  PL_FIELDS(viewport, heldPictures)
};

engine::Image* MakeCard(engine::Transform* content, const engine::SceneInfo& info, int slot) {
  int col = slot % kCardColumns, row = slot / kCardColumns;
  float x0 = (kContentWidth - kCardColumns * kCardWidth - (kCardColumns - 1) * kCardGap) * 0.5f;
  Vec2 pos(x0 + col * (kCardWidth + kCardGap) + kCardWidth * 0.5f, -18 - row * (kCardHeight + kCardGap) - kCardHeight * 0.5f);

  GameObject* card = engine::CreateUiObject(info.name, content);
  Rt(card)->Place({0, 1}, pos, {kCardWidth, kCardHeight});
  engine::Image* shadow = MakeImage("Shadow", card->transform(), palette::kShadow, 34);
  Rt(shadow)->Stretch({-2, -12}, {2, -4});
  shadow->SetSoftness(16);
  engine::Image* face = MakeImage("Face", card->transform(), palette::kPaper, 34, true);
  Rt(face)->Stretch();

  const float inset = 12, pic = kCardWidth - 2 * inset;
  engine::Image* picture = MakeImage("Picture", card->transform(), Color(1, 1, 1, 1), 24);
  if (row < kRowsPaintedAhead) picture->SetTexture(CardPicture(info));  // the others as they come near the view
  Rt(picture)->Place({0.5f, 1}, {0, -inset - pic * 0.5f}, {pic, pic});
  if (!info.picture) {
    std::string name = DisplayName(info);
    engine::Text* initial = MakeLabel("Initial", picture->transform(), name.substr(0, 1), 96, Color(1, 1, 1, 0.92f));
    Rt(initial)->Stretch();
  }
  engine::Text* label = MakeLabel("Name", card->transform(), DisplayName(info), 24, palette::kInk);
  label->SetBestFit(true, 16, 24);
  Rt(label)->Place({0.5f, 0}, {0, 33}, {kCardWidth - 20, 50});

  auto* button = card->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  auto* ui = card->AddComponent<ButtonUI>();
  ui->nameChange = info.name;
  ui->numberScene = info.index;
  return picture;
}

void MakeEmptyState(engine::Transform* frame) {
  GameObject* box = engine::CreateUiObject("EmptyState", frame);
  Rt(box)->Place({0.5f, 0.5f}, {0, 60}, {520, 420});
  GameObject* logo = MakeLogoMark("Logo", box->transform(), 170);
  Rt(logo)->Place({0.5f, 1}, {0, -100}, {170, 170});
  engine::Text* title = MakeLabel("Title", box->transform(), "No toys yet", 44);
  Rt(title)->Place({0.5f, 1}, {0, -240}, {500, 60});
  engine::Text* body =
      MakeLabel("Body", box->transform(), "New toys are on their way.\nCome back soon for a little calm.", 27,
                palette::kInkSoft);
  Rt(body)->Place({0.5f, 1}, {0, -320}, {500, 90});
}

}  // namespace

// ---- The scene ----------------------------------------------------------------

std::vector<const engine::SceneInfo*> ToyScenes() {
  std::vector<const engine::SceneInfo*> out;
  for (const engine::SceneInfo* info : engine::SceneRegistry::All())
    if (info->index >= 2) out.push_back(info);
  return out;
}

void BuildHomeScene() { BuildHomeMenu(ToyScenes()); }

void BuildHomeMenu(const std::vector<const engine::SceneInfo*>& toys) {
  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->background_color = Color::Hex(0xf3ecfb);

  GameObject* canvas = MakeCanvas("HomeCanvas", 0);
  canvas->AddComponent<UIMain>();
  engine::Image* backdrop = MakeImage("Backdrop", canvas->transform(), Color(1, 1, 1, 1));
  backdrop->SetSprite(BackdropSprite(Color::Hex(0xffdcec), Color::Hex(0xd6ecff)));
  Rt(backdrop)->Stretch();
  // Soft glows for depth.
  struct Glow {
    Vec2 anchor, pos;
    float size;
    Color color;
  };
  const Glow glows[] = {{{0, 1}, {60, -330}, 420, Color::Hex(0xffffff, 0.35f)},
                        {{1, 0.5f}, {-40, 80}, 360, Color::Hex(0xe8dcff, 0.55f)},
                        {{0, 0}, {120, 160}, 380, Color::Hex(0xd2f5e6, 0.5f)}};
  int g = 0;
  for (const Glow& glow : glows) {
    engine::Image* img = MakeImage("Glow" + std::to_string(++g), canvas->transform(), glow.color, glow.size * 0.5f);
    Rt(img)->Place(glow.anchor, glow.pos, {glow.size, glow.size});
    img->SetSoftness(glow.size * 0.25f);
  }

  GameObject* safe = MakeFullRect("SafeArea", canvas->transform());
  safe->AddComponent<MySafeArea>();

  // The tray the grid scrolls in, below the start view's header.
  engine::Image* tray = MakeImage("CatalogueFrame", safe->transform(), Color(1, 1, 1, 0.32f), 40);
  Rt(tray)->Stretch({kTrayInset, 12}, {-kTrayInset, -kHeaderBand});
  GameObject* viewport = MakeFullRect("Catalogue", tray->transform());
  engine::Image* hit = viewport->AddComponent<engine::Image>();
  hit->SetColor(Color(1, 1, 1, 0));  // takes drags in the gaps between cards
  auto* mask = viewport->AddComponent<engine::RectMask2D>();
  mask->SetPadding({0, 4, 0, 4});
  GameObject* content = engine::CreateUiObject("Content", viewport->transform());
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->SetContent(Rt(content));
  scroll->SetViewport(Rt(viewport));
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);

  auto* window = viewport->AddComponent<CardPictureWindow>();
  window->viewport = Rt(viewport);
  int slot = 0;
  for (const engine::SceneInfo* info : toys) window->cards.push_back({info, MakeCard(content->transform(), *info, slot++)});
  int rows = (slot + kCardColumns - 1) / kCardColumns;
  float height = 18 + rows * (kCardHeight + kCardGap) + 24;
  RectTransform* crt = Rt(content);
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, height});
  crt->SetAnchoredPosition({0, 0});
  if (slot == 0) MakeEmptyState(tray->transform());
}

}  // namespace shell_ui
