/*
 * Exercises the path walker alone, on a Root record that holds a Leaf. A path is split at slashes
 * and followed from field to field by name; an update returns a payload for each segment,
 * outermost first, which is the order listeners depend on.
 */
#include "core/data/data_path_walk.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class Leaf : public DataRecord {
  PL_DATA_RECORD(Leaf)
 public:
  std::string label;
  std::map<std::string, int> counts;

 private:
  // These names serve both as path segments and as JSON keys, and their order here is the order in
  // the JSON text.
  static DataFieldTable MakeFields() { return {MakeDataField("label", &Leaf::label), MakeDataField("counts", &Leaf::counts)}; }
};

class Root : public DataRecord {
  PL_DATA_RECORD(Root)
 public:
  std::shared_ptr<Leaf> leaf;

 private:
  static DataFieldTable MakeFields() { return {MakeDataField("leaf", &Root::leaf)}; }
};

TEST(DataPathWalkTest, SplitKeepsEmptySegments) {
  using data_path_walk::SplitPath;
  EXPECT_EQ(SplitPath("info"), (std::vector<std::string>{"info"}));
  // Keeping the empty segment stops "a//b" from passing as "a/b".
  EXPECT_EQ(SplitPath("a//b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitPath(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitPath("a/"), (std::vector<std::string>{"a", ""}));
}

TEST(DataPathWalkTest, UpdateReturnsContainersThenValueAndMapsAreLive) {
  auto root = std::make_shared<Root>();
  root->leaf = std::make_shared<Leaf>();
  auto payloads = data_path_walk::Update(root, {"leaf", "label"}, "tag");
  EXPECT_EQ(root->leaf->label, "tag");
  ASSERT_EQ(payloads.size(), 2u);
  EXPECT_EQ(std::any_cast<Leaf*>(payloads[0]), root->leaf.get());
  EXPECT_EQ(std::any_cast<std::string>(payloads[1]), "tag");

  // Reading a map field gives a pointer into the record, so the write below needs no update call.
  auto* counts = std::any_cast<std::map<std::string, int>*>(data_path_walk::Read(root, {"leaf", "counts"}));
  (*counts)["a"] = 2;
  EXPECT_EQ(root->leaf->counts.at("a"), 2);
  EXPECT_EQ(root->ToJsonText(), R"({"leaf":{"label":"tag","counts":{"a":2}}})");

  auto copy = RecordFromJsonText<Root>(root->ToJsonText());
  EXPECT_EQ(copy->leaf->counts.at("a"), 2);
}

TEST(DataPathWalkTest, AbsentObjectOnTheWayIsAnError) {
  auto root = std::make_shared<Root>();
  EXPECT_THROW(data_path_walk::Read(root, {"leaf", "label"}), DataPathError);
  // Only stepping through a null record is an error. As the last segment the field may be null,
  // and may be set to null or filled.
  EXPECT_NO_THROW(data_path_walk::Update(root, {"leaf"}, nullptr));
  auto payload = data_path_walk::Update(root, {"leaf"}, std::make_shared<Leaf>());
  ASSERT_NE(root->leaf, nullptr);
  EXPECT_EQ(std::any_cast<Leaf*>(payload.at(0)), root->leaf.get());
}

}  // namespace
