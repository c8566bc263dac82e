// The shatter drivers on small fixture objects: generations and their limit,
// the piece list of plane cuts, failures that leave the object whole, the
// plain driver's mass and velocity hand-over, and slice-follow mode against a
// stand-in knife.
#include "toys/shatter/shatter_messages.hpp"
#include "toys/shatter/shatter_tool.hpp"
#include "toys/shatter/shatter_tool_asmr.hpp"
#include "toys/shatter/slice_follow_host.hpp"

#include "platform/content/mesh_library.hpp"
#include "platform/geometry/uv_mapper.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/world.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace shatter {
namespace {

using engine::GameObject;
using engine::Vec3;

// Stand-in for the knife controller.
class Knife final : public engine::Component, public SliceFollowHost {
  PL_COMPONENT(Knife)
 public:
  // The last test never sets this, so there the driver has to get through a cut that leaves one
  // piece without any tip.
  engine::Ref<engine::Transform> tip;
  bool finished = false;
  // Counts requests for a new object: it must stay 0 after a cut into two pieces and be 1 after a
  // cut that leaves one.
  int setups = 0;
  engine::Transform* SlicePoint() const override { return tip.get(); }
  bool IsSliceFinished() const override { return finished; }
  void OnSetUpAfterTime() override { ++setups; }
};

// Writes both callbacks into one list, so a single comparison checks their order as well as the
// plane and piece counts.
class Listener final : public engine::Component, public SplitListener {
  PL_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  void PreSplit(const std::vector<Plane>& planes) override { heard.push_back("pre " + std::to_string(planes.size())); }
  void PostSplit(const std::vector<GameObject*>& pieces) override {
    heard.push_back("post " + std::to_string(pieces.size()));
  }
};

class ShatterDriverTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes random choices during a cut repeat from run to run.
    engine::Random::InitState(11);
    holder_ = GameObject::Create("Holder");
  }
  // The box hangs under the holder, where Pieces looks for it and for what it is cut into. With
  // `mapper` false it lacks the UvMapper a cut requires.
  template <class Driver>
  GameObject* MakeBox(const std::string& name, bool mapper = true) {
    GameObject* go = GameObject::Create(name, holder_->transform());
    go->AddComponent<engine::MeshRenderer>(engine::content::Box({}), engine::materials::Plastic({1, 0.7f, 0.8f, 1}));
    go->AddComponent<engine::MeshCollider>()->convex = true;
    if (mapper) go->AddComponent<engine::geometry::UvMapper>();
    go->AddComponent<Driver>();
    return go;
  }
  // Matches by name, because pieces keep the name of the object they were cut from. A cut object
  // can still be a child while its destruction is pending, so it is skipped; an object that was
  // not cut is returned like a piece.
  std::vector<GameObject*> Pieces(const std::string& name) {
    std::vector<GameObject*> out;
    for (engine::Transform* t : holder_->transform()->children())
      if (t->game_object()->name() == name && !t->game_object()->destroy_pending()) out.push_back(t->game_object());
    return out;
  }
  GameObject* holder_ = nullptr;
};

TEST_F(ShatterDriverTest, ShatterGivesFourPiecesPerGenerationUntilTheLimit) {
  GameObject* box = MakeBox<ShatterTool>("Box");
  Frame();  // starts: the hull is built
  ASSERT_TRUE(box->GetComponent<ShatterTool>()->hull);
  // Set on the source alone, so the 3 found on each piece below must have been handed over by the
  // cut.
  box->GetComponent<ShatterTool>()->speedForce = 3;
  EXPECT_TRUE(SendShatter(box, Vec3(0)));
  std::vector<GameObject*> pieces = Pieces("Box");
  ASSERT_EQ(pieces.size(), 4u);  // two planes through the centre
  EXPECT_TRUE(box->destroy_pending());
  for (GameObject* p : pieces) {
    auto* d = p->GetComponent<ShatterTool>();
    EXPECT_EQ(d->generation, 2);
    EXPECT_EQ(d->speedForce, 3);
    EXPECT_FALSE(d->IsFirstGeneration());
    const auto& mesh = p->GetComponent<engine::MeshRenderer>()->mesh();
    // No open edges means that the cut faces were closed, not left as holes.
    EXPECT_EQ(engine::geometry::CountOpenEdges(mesh->positions, mesh->indices), 0);
    // Compares the mesh pointers: collider and renderer must share one mesh, not hold equal
    // copies.
    EXPECT_EQ(p->GetComponent<engine::MeshCollider>()->mesh, mesh);
  }
  Frame();
  // A second generation at a piece's own centre, then the limit.
  GameObject* piece = Pieces("Box")[0];
  // Both earlier planes passed through the origin, so it now lies on the border of each piece; the
  // piece's own centre is inside the part to be cut.
  SendShatter(piece, piece->GetComponent<ShatterTool>()->Center());
  Frame();
  std::vector<GameObject*> third = Pieces("Box");
  // Three pieces of generation 2 remain, so more than 4 in total means the cut one gave at least
  // two.
  ASSERT_GT(third.size(), 4u);
  // New pieces come after the older children of the holder, so the last entry belongs to
  // generation 3.
  GameObject* last = third.back();
  EXPECT_EQ(last->GetComponent<ShatterTool>()->generation, 3);
  EXPECT_TRUE(last->GetComponent<ShatterTool>()->IsLastGeneration());
  SendShatter(last, last->GetComponent<ShatterTool>()->Center());
  // At the limit the request is refused before anything changes: the piece stays and its
  // generation is not raised, unlike a cut that is tried and fails.
  EXPECT_FALSE(last->destroy_pending());
  EXPECT_EQ(last->GetComponent<ShatterTool>()->generation, 3);
  // "Split" cuts at any generation.
  SendSplit(last, {Plane::FromPoint({0, 1, 0}, last->GetComponent<ShatterTool>()->Center())});
  EXPECT_TRUE(last->destroy_pending());
}

TEST_F(ShatterDriverTest, PropertiesStoreAtLeastOne) {
  GameObject* box = MakeBox<ShatterTool>("Box");
  auto* d = box->GetComponent<ShatterTool>();
  // Zero and a negative value are both stored as 1.
  for (int v : {0, -4}) {
    d->SetCuts(v);
    d->SetGeneration(v);
    d->SetGenerationLimit(v);
    EXPECT_EQ(d->Cuts(), 1);
    EXPECT_EQ(d->Generation(), 1);
    EXPECT_EQ(d->GenerationLimit(), 1);
  }
  d->SetCuts(5);
  EXPECT_EQ(d->Cuts(), 5);
}

TEST_F(ShatterDriverTest, RequestsThatCannotCutLeaveTheObjectWhole) {
  GameObject* no_mapper = MakeBox<ShatterTool>("NoMapper", false);
  GameObject* no_hull = MakeBox<ShatterTool>("NoHull");
  // Must be set before the first Frame, since the hull is built when the driver starts.
  no_hull->GetComponent<ShatterTool>()->internalHullType = 5;
  Frame();
  SendSplit(no_mapper, {Plane::FromPoint({0, 1, 0}, Vec3(0))});
  EXPECT_FALSE(no_mapper->destroy_pending());
  EXPECT_TRUE(log_->Contains("NoMapper: a UvMapper must be attached"));
  SendSplit(no_hull, {Plane::FromPoint({0, 1, 0}, Vec3(0))});
  SendSplit(no_mapper, {});
  EXPECT_FALSE(no_hull->destroy_pending());
  // A failed "Shatter" has still raised the generation.
  SendShatter(no_mapper, Vec3(0));
  EXPECT_EQ(no_mapper->GetComponent<ShatterTool>()->generation, 2);
  // An object without a driver ignores both.
  GameObject* plain = GameObject::Create("Plain");
  // False tells the sender that no driver took the request.
  EXPECT_FALSE(SendShatter(plain, Vec3(0)));
}

TEST_F(ShatterDriverTest, PlaneThatMissesGivesOnePieceAndMessagesFrameTheSplit) {
  GameObject* box = MakeBox<ShatterTool>("Box");
  auto* d = box->GetComponent<ShatterTool>();
  d->sendPreSplitMessage = d->sendPostSplitMessage = true;
  auto* listener = box->AddComponent<Listener>();
  Frame();
  // The box spans -0.5 to 0.5, so a plane at height 5 has all of it on one side. The split still
  // runs to its end and reports one piece.
  SendSplit(box, {Plane::FromPoint({0, 1, 0}, {0, 5, 0})});
  EXPECT_EQ(Pieces("Box").size(), 1u);
  // The listener sits on the source box, so it is read before another Frame can remove that box.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"pre 1", "post 1"}));
}

TEST_F(ShatterDriverTest, PlainPiecesShareTheMassAndInheritScaledVelocity) {
  GameObject* box = MakeBox<ShatterTool>("Box");
  auto* rb = box->AddComponent<engine::Rigidbody>();
  rb->SetMass(2);
  rb->SetUseGravity(false);
  Frame();
  rb->SetVelocity({0, -1, 0});
  box->GetComponent<ShatterTool>()->speedForce = 2;
  // The box ends at x = 0.5, so the plane at 0.25 cuts off a quarter. Piece 0 is the side the
  // normal points to: mass 2 * 0.25 = 0.5, leaving 1.5 for piece 1.
  SendSplit(box, {Plane::FromPoint({1, 0, 0}, {0.25f, 0, 0})});  // pieces of 1/4 and 3/4
  std::vector<GameObject*> pieces = Pieces("Box");
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0]->GetComponent<engine::Rigidbody>()->mass(), 0.5f, 1e-4f);
  EXPECT_NEAR(pieces[1]->GetComponent<engine::Rigidbody>()->mass(), 1.5f, 1e-4f);
  // Source velocity times speedForce: -1 * 2 = -2.
  EXPECT_NEAR(pieces[0]->GetComponent<engine::Rigidbody>()->velocity().y, -2.0f, 1e-4f);
  // The box was given no spin, so this turn has to come from the split itself.
  EXPECT_NEAR(pieces[1]->GetComponent<engine::Rigidbody>()->angular_velocity().y, 2.0f, 1e-4f);
}

TEST_F(ShatterDriverTest, SliceFollowPieceBendsAboveTheTipUntilTheCutEnds) {
  GameObject* knife_go = GameObject::Create("Knife");
  GameObject* tip = GameObject::Create("Tip", knife_go->transform());
  tip->transform()->SetPosition({0, 0.4f, 0});
  auto* knife = knife_go->AddComponent<Knife>();
  knife->tip = tip->transform();
  GameObject* box = MakeBox<ShatterToolASMR>("Soap");
  // Starts kinematic, so that finding it non-kinematic at the end shows the driver released the
  // piece.
  box->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  Frame();
  SendSplit(box, {Plane::FromPoint({1, 0, 0}, {0.3f, 0, 0})});
  Frame();
  // Piece 0 (the front half, x > 0.3) leaves the holder and follows the tip.
  GameObject* slice = nullptr;
  // Pieces searches only under the holder, so the detached piece is found through the whole world
  // by its flag.
  for (auto* d : world().FindObjectsOfType<ShatterToolASMR>())
    if (d->_isSlice) slice = d->game_object();
  ASSERT_NE(slice, nullptr);
  EXPECT_EQ(slice->transform()->parent(), nullptr);
  ASSERT_EQ(Pieces("Soap").size(), 1u);
  EXPECT_FALSE(Pieces("Soap")[0]->GetComponent<ShatterToolASMR>()->_isSlice);
  auto* d = slice->GetComponent<ShatterToolASMR>();
  EXPECT_EQ(d->_pointSlice.get(), tip->transform());

  // Reads currentMesh afresh on each call, as the bend changes its vertices.
  auto top_y = [&] {
    float y = -1e9f;
    for (Vec3 p : d->currentMesh->positions) y = std::max(y, p.y);
    return y;
  };
  tip->transform()->SetPosition({0, -0.3f, 0});
  Frame();
  const float bent = top_y();
  // The top at 0.5 is 0.8 above the tip at -0.3 and rises by 0.8 * 0.005 = 0.004, to 0.504. The
  // bend does not add up over tip positions: an extra 0.1 * 0.005 from the first height of 0.4
  // would exceed the tolerance.
  EXPECT_NEAR(bent, 0.5f + 0.8f * 0.005f, 1e-5f);  // the top is 0.8 above the tip
  // Back up: frozen.
  tip->transform()->SetPosition({0, 0.2f, 0});
  Frame();
  // Exact equality is meant: while the tip is above its lowest point, the vertices must not change
  // at all.
  EXPECT_EQ(top_y(), bent);
  // Holds the lowest tip height reached, not the current 0.2.
  EXPECT_EQ(d->yPointSlice, -0.3f);
  // The cut ends: the piece falls and is gone 2 seconds later.
  knife->finished = true;
  tip->transform()->SetPosition({0, -0.4f, 0});
  Frame();
  EXPECT_FALSE(d->_isSlice);
  EXPECT_FALSE(slice->GetComponent<engine::Rigidbody>()->is_kinematic());
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
  engine::Ref<GameObject> gone(slice);
  // 1.9 and then 0.2 more seconds step just short of and just past the 2 second delay.
  Advance(1.9f);
  EXPECT_TRUE(gone);
  Advance(0.2f);
  EXPECT_FALSE(gone);
  EXPECT_EQ(knife->setups, 0);
}

TEST_F(ShatterDriverTest, CutLeavingOnePieceAsksTheKnifeForANewObject) {
  auto* knife = GameObject::Create("Knife")->AddComponent<Knife>();
  GameObject* box = MakeBox<ShatterToolASMR>("Soap");
  Frame();
  // The whole box lies in front of x = -3, so nothing is separated and the knife is asked once for
  // a new object.
  SendSplit(box, {Plane::FromPoint({1, 0, 0}, {-3, 0, 0})});
  EXPECT_EQ(knife->setups, 1);
}

}  // namespace
}  // namespace shatter
