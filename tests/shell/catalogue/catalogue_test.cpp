// Catalogue: the load routine behind the overlay, the catalogue buttons, the
// toy name table and the home scene's cards.
#include "shell/catalogue/button_ui.hpp"
#include "shell/catalogue/home_scene.hpp"
#include "shell/catalogue/loading_scene_mgr.hpp"
#include "shell/catalogue/ui_main.hpp"

#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_automation.hpp"
#include "tests/shell/shell_test_fixture.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using shell_testing::ShellTest;

// Registers one toy with a painter (index 7) and one with an empty painter (index 30), so the
// tests meet both a painted card picture and a placeholder. Each scene builder creates one marker
// object, such as "Toy07", which shows that the scene really was built.
void RegisterToys() {
  engine::SceneRegistry::Register(engine::SceneInfo{7, "Game_07", "Seven", [] { engine::GameObject::Create("Toy07"); },
                                                    [](int w, int h, std::vector<unsigned char>& rgba) {
                                                      // Writes by index and never resizes, so it relies on
                                                      // the caller handing over a buffer that already
                                                      // holds w * h * 4 bytes.
                                                      for (int i = 0; i < w * h; ++i) {
                                                        rgba[i * 4 + 0] = 250;
                                                        rgba[i * 4 + 1] = 20;
                                                        rgba[i * 4 + 2] = 30;
                                                        rgba[i * 4 + 3] = 255;
                                                      }
                                                    }});
  engine::SceneRegistry::Register(
      engine::SceneInfo{30, "Game_30", "Thirty", [] { engine::GameObject::Create("Toy30"); }, {}});
}

class CatalogueTest : public ShellTest {
 protected:
  // The toys are registered here, ahead of any Boot() in a test body, because the home scene makes
  // its cards from what is registered when it is built.
  void SetUp() override {
    ShellTest::SetUp();
    RegisterToys();
  }
};

// Covers the three kinds of load in one process: the long first one, a later one by index and a
// later one by name. The order matters, since only the first load gets the 1.5 s bar.
TEST_F(CatalogueTest, LoadRoutineHoldsTenPercentThenCountsUp) {
  Boot();  // the boot load of the home scene is the first of the process
  LoadingSceneMgr* mgr = loading();
  EXPECT_TRUE(mgr->isStart);
  EXPECT_FLOAT_EQ(mgr->timeChange, 1.5f);
  EXPECT_EQ(mgr->progressLB->text(), "10%");
  EXPECT_FLOAT_EQ(mgr->loadingProgressImage->fill_amount(), 0.1f);

  // Steps frames until the overlay hides and returns the label seen before each frame. The text
  // set by the last frame is therefore not in the list, which is why "100%" is checked on the
  // label itself afterwards. The 5 s limit ends the loop if the overlay stays up.
  auto run = [&](float* seconds) {
    std::vector<std::string> labels;
    float t0 = engine::Time::Now();
    while (mgr->uiObject->active_self() && engine::Time::Now() - t0 < 5) {
      labels.push_back(mgr->progressLB->text());
      Frame();
    }
    *seconds = engine::Time::Now() - t0;
    return labels;
  };
  float first = 0;
  std::vector<std::string> labels = run(&first);
  // The bar time plus two frames at 60 per second: 1.5 + 0.033 = 1.533 s. The tolerance of 0.05 s
  // is three frames either way.
  EXPECT_NEAR(first, 1.5f + 2.0f / 60, 0.05f);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(mgr->progressLB->text(), "100%");
  int last = 0;
  for (const std::string& l : labels) {
    ASSERT_EQ(l.back(), '%');
    // stoi stops at the percent sign, so "37%" gives 37. Equal neighbours are allowed because the
    // rounded value can stay the same over several frames; only a step back fails.
    int v = std::stoi(l);
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 100);
    EXPECT_GE(v, last);
    last = v;
  }
  EXPECT_EQ(log_->Count("Loading Scene Complete!"), 1);

  // Later loads: 0.5 s of bar; the callback runs once, before the overlay hides.
  int calls = 0;
  // The lambda captures locals by reference, so the load has to finish inside this test; run()
  // below sees to that.
  mgr->LoadSceneByIndex(7, [&] {
    ++calls;
    EXPECT_TRUE(mgr->uiObject->active_self());
  });
  EXPECT_FLOAT_EQ(mgr->timeChange, 0.5f);
  EXPECT_EQ(mgr->progressLB->text(), "10%");
  float second = 0;
  run(&second);
  EXPECT_NEAR(second, 0.5f + 2.0f / 60, 0.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world().active_scene()->name, "Game_07");
  EXPECT_EQ(mgr->progressLB->text(), "100%");
  EXPECT_FLOAT_EQ(mgr->loadingProgressImage->fill_amount(), 1.0f);

  // The named routine does not log the completion line.
  mgr->LoadSceneByName("Game_30");
  run(&second);
  EXPECT_EQ(world().active_scene()->name, "Game_30");
  // Still two: one from the boot load and one from the load of index 7. The load by name added
  // nothing.
  EXPECT_EQ(log_->Count("Loading Scene Complete!"), 2);
}

// 0.125 is exact in binary, so 12.5 is a true half and goes down to the even 12; rounding halves
// up would give 13. The 13.5 case goes to 14 under either rule, so the second line is the one that
// tells them apart.
TEST_F(CatalogueTest, PercentTextRoundsHalvesToEven) {
  EXPECT_EQ(LoadingSceneMgr::PercentText(0.1f), "10%");
  EXPECT_EQ(LoadingSceneMgr::PercentText(0.125f), "12%");
  EXPECT_EQ(LoadingSceneMgr::PercentText(0.135f), "14%");
  EXPECT_EQ(LoadingSceneMgr::PercentText(1.0f), "100%");
}

// A card object carries the scene name, so Find("Game_07") returns the card, while its visible
// label comes from the display name: the card "Game_30" reads "Thirty".
TEST_F(CatalogueTest, HomeListsEveryToyAsACard) {
  BootToHome();
  engine::GameObject* card = world().Find("Game_07");
  ASSERT_NE(card, nullptr);
  auto* ui = card->GetComponent<ButtonUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->nameChange, "Game_07");
  EXPECT_EQ(ui->numberScene, 7);
  EXPECT_EQ(ui->btn_Scene.get(), card->GetComponent<engine::Button>());
  // The painter's picture, and a placeholder for the toy without one.
  auto* pic = card->transform()->Find("Picture")->game_object()->GetComponent<engine::Image>();
  ASSERT_TRUE(pic->sprite().texture);
  // 250 is the red value written by the painter in RegisterToys, so this picture did not come from
  // the placeholder.
  EXPECT_EQ(pic->sprite().texture->Pixel(10, 10)[0], 250);
  engine::GameObject* other = world().Find("Game_30");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->transform()->Find("Picture")->game_object()->GetComponent<engine::Image>()->sprite().texture);
  EXPECT_EQ(other->transform()->Find("Name")->game_object()->GetComponent<engine::Text>()->text(), "Thirty");
  EXPECT_EQ(world().Find("EmptyState"), nullptr);
}

TEST_F(CatalogueTest, PicturesPaintedAheadArePaintedOnceOffTheCallingThread) {
  // Static, because the painter runs on a worker thread and stays in the registry beyond this
  // scope. The counter is atomic since the worker raises it while this thread polls it.
  static std::atomic<int> calls{0};
  static std::thread::id painter;
  engine::SceneRegistry::Register(engine::SceneInfo{97, "Game_97", "Ahead", [] {},
                                                    [](int w, int h, std::vector<unsigned char>& rgba) {
                                                      ++calls;
                                                      // Set after the counter goes up, so seeing calls ==
                                                      // 1 does not yet mean this id is written. The test
                                                      // reads it only after CardPicture has waited for the
                                                      // worker.
                                                      painter = std::this_thread::get_id();
                                                      // assign sets both size and content, so any channel
                                                      // of any pixel reads 77.
                                                      rgba.assign(size_t(w) * h * 4, 77);
                                                    }});
  shell_ui::PaintCardPicturesAhead();
  shell_ui::PaintCardPicturesAhead();  // a second call queues nothing more
  const engine::SceneInfo* info = engine::SceneRegistry::Find(97);
  ASSERT_NE(info, nullptr);
  // (A picture asked for before a worker starts it is painted by the caller instead.)
  for (int i = 0; i < 5000 && calls.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine::TexturePtr picture = shell_ui::CardPicture(*info);  // waits for the worker
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Pixel(3, 3)[1], 77);
  // Compares pointers, not pixels: a second request must hand out the same texture object and not
  // paint a new one.
  EXPECT_EQ(shell_ui::CardPicture(*info), picture);
  EXPECT_EQ(calls.load(), 1);
  EXPECT_NE(painter, std::this_thread::get_id());
  shell_ui::StopPaintingCardPictures();  // joins the workers; what they painted stays
  EXPECT_EQ(shell_ui::CardPicture(*info), picture);
  EXPECT_EQ(calls.load(), 1);
  // The registry outlives the test, so a toy added here has to be taken out again or it would turn
  // up as a card in later home scenes.
  engine::SceneRegistry::Unregister(97);
}

// Nothing holds the card pictures while a toy is open, so their pixels and GPU copies go; the way back home
// paints them again, the same.
TEST_F(CatalogueTest, CardPicturesGoWhileAToyIsOpenAndComeBackTheSame) {
  BootToHome();
  auto picture = [this](const char* card) {
    return world().Find(card)->transform()->Find("Picture")->game_object()->GetComponent<engine::Image>()->sprite().texture;
  };
  // Weak pointers keep the test from holding the textures alive itself; the pixels are copied out
  // so they can be compared after the textures are gone.
  std::vector<std::weak_ptr<engine::TextureData>> before;
  std::vector<std::vector<uint8_t>> pixels;
  for (const char* card : {"Game_07", "Game_30"}) {  // a painter's picture and a placeholder
    before.push_back(picture(card));
    pixels.push_back(picture(card)->rgba);
  }
  world().Find("Game_07")->GetComponent<engine::Button>()->Press();
  // A later load takes about 0.53 s (0.5 s of bar and two frames), so 1.1 s leaves the overlay
  // closed and the toy scene active.
  Advance(1.1f);
  ASSERT_EQ(world().active_scene()->build_index, 7);
  for (const auto& gone : before) EXPECT_TRUE(gone.expired()) << "held by nothing while the toy is open";

  loading()->LoadSceneByIndex(1);
  Advance(1.1f);
  ASSERT_EQ(world().active_scene()->build_index, 1);
  // Walks the saved pixels in step with the loop, so both loops must list the cards in the same
  // order.
  int i = 0;
  for (const char* card : {"Game_07", "Game_30"}) {
    SCOPED_TRACE(card);
    ASSERT_TRUE(picture(card));
    EXPECT_EQ(picture(card)->rgba, pixels[i++]);
  }
}

// A card far below the view holds no picture; scrolled to fast, every card in the view has its picture in the
// frame that shows it (the pixels its painter gives), and pictures left far behind are dropped and come back the same.
TEST_F(CatalogueTest, CardPicturesAreHeldOnlyNearTheViewAndSetBeforeTheyShow) {
  // Two toys from SetUp and thirty more, Game_40 to Game_69, make the list long enough to have
  // cards far outside the view. They are registered before BootToHome so that they get cards.
  std::vector<std::string> names = {"Game_07", "Game_30"};
  for (int i = 0; i < 30; ++i) {
    const int index = 40 + i;
    names.push_back("Game_" + std::to_string(index));
    engine::SceneRegistry::Register(engine::SceneInfo{
        index, names.back(), "Far", [] {}, [index](int w, int h, std::vector<unsigned char>& rgba) {
          // The index shifts the whole pattern, so a picture on the wrong card shows up in the
          // comparison. The first byte is 120 for toy 40, 123 for toy 41 and 207 for toy 69;
          // larger sums wrap in the cast to a byte. The index is captured by value because the
          // painter runs after the loop has moved on.
          for (int p = 0; p < w * h * 4; ++p) rgba[p] = static_cast<unsigned char>(index * 3 + p % 251);
        }});
  }
  BootToHome();
  auto picture = [this](const std::string& card) {
    return world().Find(card)->transform()->Find("Picture")->game_object()->GetComponent<engine::Image>()->sprite().texture;
  };
  auto rect = [this](const std::string& name) {
    return world().Find(name)->GetComponent<engine::RectTransform>()->CanvasRect();
  };
  auto* content = world().Find("Content")->GetComponent<engine::RectTransform>();
  // Painted directly as a reference, because the card of toy 69 holds no picture at this point.
  const std::vector<unsigned char> last_pixels = shell_ui::PaintCardPicture(*engine::SceneRegistry::Find(69))->rgba;
  const std::vector<unsigned char> first_pixels = picture("Game_07")->rgba;
  EXPECT_FALSE(picture("Game_69")) << "far below the view";
  std::weak_ptr<engine::TextureData> first = picture("Game_07");

  // Moves the content one step per frame and checks each card right after that frame, so a picture
  // arriving one frame late fails. The loop condition turns with the sign of the step, which lets
  // the same code scroll both ways.
  auto scroll_checking_view = [&](float from, float to, float step) {
    for (float y = from; step > 0 ? y <= to : y >= to; y += step) {
      content->SetAnchoredPosition({0, y});
      Frame();
      const engine::Rect view = rect("Catalogue");
      for (const std::string& name : names) {
        const engine::Rect r = rect(name);
        // Plain interval overlap on y: a card that only touches the edge of the view does not
        // count as visible.
        if (r.y < view.y + view.height && r.y + r.height > view.y) {
          // A failed ASSERT leaves only this lambda; the test body carries on after the call.
          ASSERT_TRUE(picture(name)) << name << " at " << y;
        }
      }
    }
  };
  // The furthest scroll position: content height less the height of the view. Going down, the last
  // step can stop up to one step short of it; the way back starts exactly there.
  const float end = content->size().y - rect("Catalogue").height;
  scroll_checking_view(0, end, 150);  // a fast fling: 150 units a frame
  ASSERT_TRUE(picture("Game_69"));
  EXPECT_EQ(picture("Game_69")->rgba, last_pixels);
  EXPECT_TRUE(first.expired()) << "far above the view";
  scroll_checking_view(end, 0, -150);
  ASSERT_TRUE(picture("Game_07"));
  EXPECT_EQ(picture("Game_07")->rgba, first_pixels);
  EXPECT_FALSE(picture("Game_69"));
  for (int i = 0; i < 30; ++i) engine::SceneRegistry::Unregister(40 + i);
}

// Boot() alone leaves the start scene active, so no real home cards exist yet and the count of
// zero speaks for the empty list passed in, even though SetUp registered two toys.
TEST_F(CatalogueTest, HomeWithoutToysShowsTheEmptyState) {
  Boot();
  shell_ui::BuildHomeMenu({});
  EXPECT_NE(world().Find("CatalogueFrame"), nullptr);
  EXPECT_NE(world().Find("EmptyState"), nullptr);
  EXPECT_EQ(world().FindObjectsOfType<ButtonUI>().size(), 0u);
}

TEST_F(CatalogueTest, CardOpensItsToyByIndexAndByName) {
  BootToHome();
  engine::GameObject* card = world().Find("Game_07");
  ASSERT_NE(card, nullptr);
  // No frame runs between this reading and the press, so the stored start time must equal it.
  float now = engine::Time::Now();
  card->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(settings()->NameLevelPlay(), "Game_07");
  EXPECT_FLOAT_EQ(settings()->TimeStartLevel(), now);
  auto starts = VendorEventsNamed("LevelStart");
  ASSERT_EQ(starts.size(), 1u) << VendorEvents();
  // Compares the whole params object, so an additional key would fail as well.
  EXPECT_EQ(starts[0]["params"], nlohmann::json({{"LevelName", "Game_07"}}));
  Advance(1.1f);
  EXPECT_EQ(world().active_scene()->build_index, 7);
  EXPECT_NE(world().Find("Toy07"), nullptr);
  EXPECT_EQ(ActiveViewName(), "PlayView");

  // numberScene -1 loads the scene named by nameChange.
  engine::GameObject* go = engine::GameObject::Create("ByName");
  go->AddComponent<engine::Button>();
  // The fields are set before the first frame, ahead of Start. btn_Scene is not assigned here; the
  // component has to find the button on its own object.
  auto* byName = go->AddComponent<ButtonUI>();
  byName->nameChange = "Game_30";
  byName->numberScene = -1;
  Frame();  // Start attaches the handler
  byName->btn_Scene->Press();
  Advance(1.1f);
  EXPECT_EQ(world().active_scene()->name, "Game_30");
  EXPECT_EQ(settings()->NameLevelPlay(), "Game_30");
}

// Unlike the tests that call Press() directly, this one sends a pointer through the input system
// while the start view is up, so it fails if that view keeps the tap from reaching the card.
TEST_F(CatalogueTest, TapOnACardGoesThroughTheStartView) {
  engine::InputState input;
  // The source reads the local struct by reference, so each change to it below is what the engine
  // sees in the next frame.
  engine_->SetInputSource([&] { return input; });
  BootToHome();
  Advance(2.5f);  // the splash is gone and the start view is up
  ASSERT_EQ(ActiveViewName(), "StartView");
  engine::Rect r = engine::ScreenRectOf(world().Find("Game_30")->GetComponent<engine::RectTransform>());
  input.pointer_position = r.Center();
  // Pointer down in one frame and up in the next make one tap; both states need a frame of their
  // own to be noticed.
  input.pointer_down = true;
  Frame();
  input.pointer_down = false;
  Frame();
  EXPECT_EQ(settings()->NameLevelPlay(), "Game_30");
  Advance(1.1f);
  EXPECT_EQ(world().active_scene()->build_index, 30);
}

// Numbers without a name of their own share the name of 0: here 31, which lies inside the table's
// range, and 48 and -3, which lie outside it. 47 is the highest number checked that has its own
// name.
TEST_F(CatalogueTest, ReturnNameTable) {
  struct Case {
    int number;
    const char* name;
  };
  for (Case c : {Case{0, "Dap Bong Den"}, Case{48, "Dap Bong Den"}, Case{31, "Dap Bong Den"}, Case{-3, "Dap Bong Den"},
                 Case{1, "Cong Tac"}, Case{7, "Am thanh hoa tron"}, Case{22, "Phi Tieu"}, Case{42, "Con lac Newton"},
                 Case{47, "Rang Ca Sau"}})
    EXPECT_EQ(UIMain::ReturnName(c.number), c.name) << c.number;
  // The string overload does no table lookup for a scene name and gives it back as it is.
  EXPECT_EQ(UIMain::ReturnName(std::string("Game_63")), "Game_63");
}

}  // namespace
