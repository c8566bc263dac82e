/*
 * Pins down the object world's behaviour: the order of component calls, deferred destruction,
 * messages, copying, type lookup, scene loads, templates, error logging and the dump. Probe
 * appends its lifecycle calls to the shared list g_calls, and a test runs frames and compares that
 * list with the exact sequence it expects. The list outlives a test, so the fixture empties it
 * before each one, and tests empty it again to look at a single phase.
 */
#include "platform/scene/world.hpp"

#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing_support::EngineTest;

std::vector<std::string> g_calls;

class Probe : public Component {
  PL_COMPONENT(Probe)
 public:
  std::string tag = "p";
  Ref<GameObject> other;
  Ref<Probe> peer;
  int hits = 0;
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override { g_calls.push_back(tag + ".Update"); }
  void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
  void Do_Action() { ++hits; }
  // The dump test reads hits and other through this list. peer is left out, yet the instantiate
  // test expects it to be retargeted too, so copying must not depend on what is declared here.
  PL_FIELDS(tag, hits, other)
  PL_OPERATIONS(Do_Action)
};

// Offers an operation that Probe lacks and lacks Probe's, so a message meant for Probe has to pass
// it by. It writes nothing to g_calls.
class Quiet : public Component {
  PL_COMPONENT(Quiet)
 public:
  int hits = 0;
  void OnHit() { ++hits; }
  PL_OPERATIONS(OnHit)
};

class WorldTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(WorldTest, CallPointsRunInEngineOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  // Awake and OnEnable run inside AddComponent, before any frame; Start is left for the next
  // frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_calls.clear();
  Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update"}));
  g_calls.clear();
  // Switching takes effect at once, without a frame in between, and a second activation repeats
  // neither Awake nor Start.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* go = GameObject::Create("a");
  // Must come before AddComponent, which on an active object would call Awake straight away.
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>();
  Frame(0.001f);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(p->awoken());
  go->SetActive(true);
  // Together with the earlier 0.001 s this makes 0.011 s, still under the 0.02 s fixed step, so no
  // FixedUpdate appears in the list.
  Frame(0.01f);  // shorter than a fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

class Spawner : public Component {
  PL_COMPONENT(Spawner)
 public:
  void Update() override {
    if (!done) GameObject::Create("child")->AddComponent<Probe>();
    done = true;
  }
  bool done = false;
};

TEST_F(WorldTest, ComponentMadeDuringUpdateStartsNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  Frame(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_calls.clear();
  // The two frames total 0.015 s, short of the 0.02 s fixed step, which keeps FixedUpdate out of
  // the second list.
  Frame(0.005f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.Update"}));
}

TEST_F(WorldTest, DestroyIsDeferredToEndOfFrame) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  GameObject* child = GameObject::Create("c", go->transform());
  Ref<GameObject> ref(go), child_ref(child);
  Ref<Probe> pref(p);
  Frame();
  g_calls.clear();
  engine::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  EXPECT_TRUE(go->destroy_pending());
  // An object waiting to be destroyed still gets this frame's Update; OnDisable and OnDestroy
  // follow at its end. After that the raw pointers go, p and child dangle, and only the Refs may
  // be asked. The frame is short so that, with the 1/60 s before it, the total of about 0.018 s
  // stays below a fixed step.
  Frame(0.001f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(world().Find("a"), nullptr);
}

TEST_F(WorldTest, MessagesReachEveryComponentThatHasTheOperation) {
  GameObject* go = GameObject::Create("a");
  auto* p1 = go->AddComponent<Probe>();
  auto* p2 = go->AddComponent<Probe>();
  auto* q = go->AddComponent<Quiet>();
  EXPECT_TRUE(go->SendMessage("Do_Action"));
  EXPECT_EQ(p1->hits, 1);
  EXPECT_EQ(p2->hits, 1);
  EXPECT_EQ(q->hits, 0);
  EXPECT_FALSE(go->SendMessage("Shatter"));  // no receiver: nothing happens
  // The call is due after 0.5 s: hits is still 1 at 0.4 s and has become 2 at 0.6 s, so it fired
  // once.
  p1->Invoke("Do_Action", 0.5f);
  Advance(0.4f);
  EXPECT_EQ(p1->hits, 1);
  Advance(0.2f);
  EXPECT_EQ(p1->hits, 2);
}

TEST_F(WorldTest, InstantiateCopiesTreeAndRetargetsInternalRefs) {
  GameObject* root = GameObject::Create("tmpl");
  GameObject* kid = GameObject::Create("kid", root->transform());
  GameObject* outside = GameObject::Create("outside");
  auto* p = root->AddComponent<Probe>();
  auto* kp = kid->AddComponent<Probe>();
  // The first two references point inside the tree being copied and must lead to the copy's own
  // kid. The third points out of the tree and must keep its target.
  p->other = kid;
  p->peer = kp;
  kp->other = outside;
  root->transform()->SetPosition({1, 2, 3});
  GameObject* copy = engine::Instantiate(root);
  ASSERT_NE(copy, root);
  auto* cp = copy->GetComponent<Probe>();
  GameObject* ckid = copy->transform()->Find("kid")->game_object();
  EXPECT_EQ(cp->other.get(), ckid);
  EXPECT_EQ(cp->peer.get(), ckid->GetComponent<Probe>());
  EXPECT_EQ(ckid->GetComponent<Probe>()->other.get(), outside);  // outside refs stay
  EXPECT_EQ(copy->transform()->position(), engine::Vec3(1, 2, 3));
}

TEST_F(WorldTest, FindObjectOfTypeSkipsInactiveAndTemplates) {
  {
    // Objects created while this scope lives are templates. The enclosing block ends it, so that
    // the object "a" made below is an ordinary one.
    engine::World::TemplateScope scope(world());
    GameObject::Create("t")->AddComponent<Quiet>();
  }
  EXPECT_EQ(engine::FindObjectOfType<Quiet>(), nullptr);
  GameObject* a = GameObject::Create("a");
  auto* q = a->AddComponent<Quiet>();
  a->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Quiet>(), nullptr);
  a->SetActive(true);
  EXPECT_EQ(engine::FindObjectOfType<Quiet>(), q);
}

TEST_F(WorldTest, SceneLoadReplacesScenesButKeepsSurvivors) {
  engine::SceneRegistry::Register({.index = 90, .name = "A", .build = [] { GameObject::Create("inA"); }});
  engine::SceneRegistry::Register({.index = 91, .name = "B", .build = [] { GameObject::Create("inB"); }});
  world().LoadSceneImmediate(90);
  GameObject* keeper = GameObject::Create("keeper");
  // The keeper is made while scene A is active and would otherwise go with it when B replaces A.
  world().DontDestroyOnLoad(keeper);
  ASSERT_NE(world().Find("inA"), nullptr);

  bool done = false;
  auto op = world().LoadSceneAsync("B");
  // Setting the callback after the call is early enough, because the load never finishes in the
  // frame that asked for it. It is still open after one frame and done after two, with the
  // callback already run.
  op->completed = [&] { done = true; };
  EXPECT_FALSE(op->is_done);  // never in the frame it was asked
  Frame();
  EXPECT_FALSE(op->is_done);
  Frame();
  EXPECT_TRUE(op->is_done);
  EXPECT_TRUE(done);
  EXPECT_EQ(world().Find("inA"), nullptr);
  EXPECT_NE(world().Find("inB"), nullptr);
  EXPECT_NE(world().Find("keeper"), nullptr);
  EXPECT_EQ(world().active_scene()->name, "B");
}

// Templates a scene makes go with it, whether made while it is built, later while it is active, in a nested
// scope, or cut loose from a template of it; shared templates stay.
TEST_F(WorldTest, TemplatesMadeByASceneGoWhenItUnloads) {
  // Hands out a Ref instead of a pointer, so the test can ask later whether the object is gone.
  // The scope closes on return, so each call makes just one template.
  auto make = [this](const char* name, bool shared = false) {
    engine::World::TemplateScope scope(world(), shared);
    return Ref<GameObject>(GameObject::Create(name));
  };
  Ref<GameObject> built, nested, shared_in_build, piece;
  engine::SceneRegistry::Register({.index = 92, .name = "Toy", .build = [&] {
    built = make("built");
    GameObject* holder = make("holder").get();
    piece = GameObject::Create("piece", holder->transform());
    // Still open while make opens scopes of its own inside it. The inner scope decides: "nested"
    // belongs to the scene, while "shared" asks to be shared and outlives it.
    engine::World::TemplateScope outer(world());
    nested = make("nested");
    shared_in_build = make("shared", true);
  }});
  engine::SceneRegistry::Register({.index = 93, .name = "Home", .build = [] {}});
  world().LoadSceneImmediate(93);
  // Made while scene 93 is active, so it must go as soon as scene 92 replaces that scene.
  Ref<GameObject> made_at_home = make("at_home");
  world().LoadSceneImmediate(92);
  piece->transform()->SetParent(nullptr);  // now a root of the template store, still the toy's
  Ref<GameObject> made_in_play = make("in_play");
  EXPECT_EQ(made_at_home.get(), nullptr) << "made while the home scene was active";
  const size_t objects_in_toy = world().object_count();

  world().LoadSceneImmediate(93);
  const std::vector<std::pair<const char*, const Ref<GameObject>*>> gone{
      {"built", &built}, {"nested", &nested}, {"piece", &piece}, {"in_play", &made_in_play}};
  for (const auto& [name, ref] : gone) EXPECT_EQ(ref->get(), nullptr) << name;
  ASSERT_NE(shared_in_build.get(), nullptr) << "a shared template outlives the scene";
  EXPECT_EQ(world().template_scene()->roots().size(), 1u);
  // The five that go are built, holder, piece, nested and in_play. Scene 93 builds nothing to make
  // up for them, and the shared template is the one root left in the store.
  EXPECT_EQ(world().object_count(), objects_in_toy - 5);
  // The builder of scene 92 refers to locals of this test, so it has to leave the registry before
  // they do.
  engine::SceneRegistry::Unregister(92);
  engine::SceneRegistry::Unregister(93);
}

class Thrower : public Component {
  PL_COMPONENT(Thrower)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(WorldTest, AThrowingCallPointIsLoggedAndTheFrameGoesOn) {
  GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<Probe>();
  // Drops the Awake and OnEnable that creating the Probe has just recorded, leaving the list to
  // the frame itself.
  g_calls.clear();
  Frame(0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.Update"}));
  // The log line is made of the component's type, the call point and the exception's text, and
  // appears once for the one frame run.
  EXPECT_EQ(log_->Count("Thrower.Update: boom", engine::LogLevel::Error), 1);
}

TEST_F(WorldTest, DumpListsObjectsAndDeclaredFields) {
  GameObject* go = GameObject::Create("dumped");
  go->SetTag("Item");
  go->SetLayer(8);
  auto* p = go->AddComponent<Probe>();
  p->hits = 3;
  // Points the component at its own object, so the dump has to write a reference as the target's
  // name; following it would never end.
  p->other = go;
  auto dump = world().DumpScenes();
  auto obj = dump[0]["objects"][0];
  EXPECT_EQ(obj["name"], "dumped");
  EXPECT_EQ(obj["tag"], "Item");
  EXPECT_EQ(obj["layer"], 8);
  EXPECT_EQ(obj["components"][0]["type"], "Probe");
  EXPECT_EQ(obj["components"][0]["fields"]["hits"], 3);
  EXPECT_EQ(obj["components"][0]["fields"]["other"], "dumped");
}

}  // namespace
