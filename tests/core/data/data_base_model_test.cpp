/*
 * Covers the stored player document from first run to quit: the defaults, reads and updates by
 * slash-separated path, the triggers an update fires and the repair of a damaged document. Most
 * tests build the store and its facade with MakeData, act on one of them, then compare the live
 * record, the payloads that listeners receive and the text in Preferences under DataPath::DataKey.
 * LoadStored works the other way round, planting text in Preferences before a model loads it. A
 * record edited directly differs from the stored text until something saves it, and several tests
 * depend on that gap.
 */
#include "core/data/data_base_model.hpp"

#include "core/data/data_api_controller.hpp"
#include "core/data/data_path.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "core/core_test_fixture.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/preferences.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using core_testing::CoreTest;

// Compared as exact text, so field order, spacing and number form all count: the double
// musicnumber is written 1.0 and the integer seasonumber 0. A new field, a new order or a changed
// default in the records needs the same edit here.
const char* kDefaultDocument =
    R"({"info":{"isfirstplay":true,"vibrate":true,"sound":true,"israte":false,"musicnumber":1.0,"seasonumber":0},)"
    R"("appinfor":{"version_name":"1.0.0","version_code":"1","admob_show_banner":"1","admob_show_inter":"1",)"
    R"("admob_show_native":"0","admob_show_reward":"0","inter_start":"0","inter_delay":"30",)"
    R"("admob_banner":"ca-app-pub-0000000000000000/0000000001","admob_inter":"ca-app-pub-0000000000000000/0000000002",)"
    R"("admob_native":"not-have","admob_reward":"not-have","admob_account":"plumora","product":"android_plumora",)"
    R"("update_mode":"0","update_tile":"New Version Available","update_message":"not-have","update_action":"Update Now!",)"
    R"("update_link":"not-have"}})";

std::string Stored() { return engine::Preferences::GetString(DataPath::DataKey); }

std::vector<std::string> CorruptBackups() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(engine::DataDir::Path())) {
    std::string name = e.path().filename().string();
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test: "DataPlayer.corrupt-1.json" passes and "x-DataPlayer.corrupt-1.json" does not.
    if (name.rfind("DataPlayer.corrupt-", 0) == 0) out.push_back(e.path().string());
  }
  return out;
}

using DataBaseModelTest = CoreTest;

TEST_F(DataBaseModelTest, FirstRunStoresCompactDefaultsInFieldOrder) {
  EXPECT_FALSE(engine::Preferences::HasKey(DataPath::DataKey));
  bool called = false;
  // MakeData(false) leaves InitData to the test, so that the callback can be passed and the
  // missing key checked beforehand.
  MakeData(false)->InitData([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(Stored(), kDefaultDocument);
  // The facade's own Start loads the same document back.
  auto before = api_->GetPlayerInfo();
  Frame();
  // `before` still owns the earlier record, so its address cannot have been reused, and unequal
  // pointers prove that a new record was built.
  EXPECT_NE(api_->GetPlayerInfo(), before);
  EXPECT_EQ(Stored(), kDefaultDocument);
}

TEST_F(DataBaseModelTest, ReadDataGivesTheLiveRecordUntilTheNextCreate) {
  MakeData();
  auto a = model_->ReadData<PlayerInfo>("info");
  EXPECT_EQ(model_->ReadData<PlayerInfo>("info"), a);
  EXPECT_EQ(api_->GetPlayerInfo(), a);
  EXPECT_TRUE(model_->ReadData<bool>("info/vibrate"));
  EXPECT_DOUBLE_EQ(model_->ReadData<double>(DataPath::INFOMusic), 1.0);
  EXPECT_EQ(model_->ReadData<AppInfor>("appinfor")->version_code, "1");
  a->seasonumber = 9;  // changed in memory, not written back
  // Loads the stored text again, where seasonumber is still 0. The 9 survives only in `a`, which
  // the model has let go of.
  model_->CreateData();
  auto b = model_->ReadData<PlayerInfo>("info");
  EXPECT_NE(b, a);
  EXPECT_EQ(b->seasonumber, 0);
  EXPECT_EQ(a->seasonumber, 9);
}

TEST_F(DataBaseModelTest, ReadErrors) {
  MakeData();
  struct Case {
    const char* path;
    bool cast;
  } cases[] = {
      {"Info", false},         {"info/nothing", false}, {DataPath::INFOSound, false},
      {"info//vibrate", false}, {"", false},             {"info/vibrate/x", false},
      {"info/vibrate", true},  // asked as int below
  };
  // Reading as std::any asks for no particular type, so those cases can fail only while the path
  // is followed. Names are case-sensitive, an empty segment names no field, and a bool such as
  // info/vibrate has nothing below it. The int case resolves its path and fails only at the cast.
  for (const Case& c : cases) {
    if (c.cast)
      EXPECT_THROW(model_->ReadData<int>(c.path), DataCastError) << c.path;
    else
      EXPECT_THROW(model_->ReadData<std::any>(c.path), DataPathError) << c.path;
  }
  EXPECT_THROW(model_->ReadData<AppInfor>("info"), DataCastError);
  try {
    model_->ReadData<bool>("info/vibrat");
  } catch (const DataPathError& e) {
    // The message has to name the failing segment and the record that was searched, which is what
    // locates a typing error in a longer path.
    EXPECT_NE(std::string(e.what()).find("\"vibrat\" names no field of PlayerInfo"), std::string::npos) << e.what();
  }
}

// Recorders share one `calls` list, which gives the order across listeners, while `values` holds
// the payloads of one listener. The list is not owned and must outlive the recorder.
struct Recorder {
  std::vector<std::string>* calls;
  std::vector<std::any> values;
  std::string name;
  void OnValue(const std::any& v) {
    calls->push_back(name);
    values.push_back(v);
  }
};

TEST_F(DataBaseModelTest, UpdateRunsCallbackThenTriggersShortestPrefixFirstThenSaves) {
  MakeData();
  std::vector<std::string> calls;
  Recorder info{&calls, {}, "info"}, vib{&calls, {}, "info/vibrate"};
  DataTrigger::RegisterValueChange("info", &info, &Recorder::OnValue);
  DataTrigger::RegisterValueChange("info/vibrate", &vib, &Recorder::OnValue);
  // The document is saved after the triggers: a listener still sees the old stored text.
  std::string stored_in_listener;
  DataTrigger::RegisterValueChange("info/vibrate", ValueChangeListener::From([&](const std::any&) { stored_in_listener = Stored(); }));

  // One update of info/vibrate triggers two paths: "info" with the whole record, then
  // "info/vibrate" with the new bool.
  model_->UpdateData(DataPath::INFOVibration, false, [&] { calls.push_back("callback"); });

  EXPECT_EQ(calls, (std::vector<std::string>{"callback", "info", "info/vibrate"}));
  ASSERT_EQ(info.values.size(), 1u);
  // A record arrives as a raw pointer to the live object, not as a shared_ptr or a copy. any_cast
  // needs that exact type, so a listener asking for std::shared_ptr<PlayerInfo> would throw.
  EXPECT_EQ(std::any_cast<PlayerInfo*>(info.values[0]), api_->GetPlayerInfo().get());
  EXPECT_FALSE(std::any_cast<bool>(vib.values[0]));
  EXPECT_FALSE(api_->GetPlayerInfo()->vibrate);
  EXPECT_NE(stored_in_listener.find("\"vibrate\":true"), std::string::npos);
  EXPECT_NE(Stored().find("\"vibrate\":false"), std::string::npos);
}

TEST_F(DataBaseModelTest, UpdateOfARecordStoresItAndPassesItToListeners) {
  MakeData();
  std::vector<std::string> calls;
  Recorder info{&calls, {}, "info"};
  DataTrigger::RegisterValueChange("info", &info, &Recorder::OnValue);
  auto fresh = std::make_shared<PlayerInfo>();
  fresh->seasonumber = 4;
  // The model adopts the caller's object instead of copying its fields, so `fresh` is the live
  // record from here on.
  api_->UpdateInfo(fresh);
  EXPECT_EQ(api_->GetPlayerInfo(), fresh);
  EXPECT_EQ(std::any_cast<PlayerInfo*>(info.values.at(0)), fresh.get());
  EXPECT_NE(Stored().find("\"seasonumber\":4"), std::string::npos);

  auto app = api_->GetAppInfo();
  app->version_code = "12";
  // `app` is already the live record, so memory holds "12" before this call; passing the same
  // pointer back is what gets it stored.
  api_->UpdateAppInfor(app);
  EXPECT_NE(Stored().find("\"version_code\":\"12\""), std::string::npos);
}

TEST_F(DataBaseModelTest, FailedUpdateStoresTriggersAndSavesNothing) {
  MakeData();
  int triggers = 0;
  DataTrigger::RegisterValueChange("info", ValueChangeListener::From([&](const std::any&) { ++triggers; }));
  bool called = false;
  std::string before = Stored();
  // The three calls fail for different reasons: an unknown field, an int offered to a bool field
  // without conversion, and a record of the wrong class. All must be refused before the callback
  // runs or any state changes.
  EXPECT_THROW(model_->UpdateData("info/volume", true, [&] { called = true; }), DataPathError);
  EXPECT_THROW(model_->UpdateData("info/vibrate", 1, [&] { called = true; }), DataCastError);
  EXPECT_THROW(model_->UpdateData("info", std::make_shared<AppInfor>()), DataCastError);
  EXPECT_EQ(triggers, 0);
  EXPECT_FALSE(called);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(api_->GetPlayerInfo()->vibrate);
}

TEST_F(DataBaseModelTest, ThrowingListenerStopsLaterTriggersAndTheSave) {
  MakeData();
  DataTrigger::RegisterValueChange("info", ValueChangeListener::From([](const std::any&) { throw std::runtime_error("listener"); }));
  int longer = 0;
  DataTrigger::RegisterValueChange("info/sound", ValueChangeListener::From([&](const std::any&) { ++longer; }));
  // The "info" listener comes first and throws, so the exception leaves UpdateData before
  // "info/sound" is triggered and before the save. Nothing is rolled back: memory holds false
  // while the stored text still says true.
  EXPECT_THROW(model_->UpdateData("info/sound", false), std::runtime_error);
  EXPECT_EQ(longer, 0);
  EXPECT_FALSE(api_->GetPlayerInfo()->sound);           // stored in memory
  EXPECT_NE(Stored().find("\"sound\":true"), std::string::npos);  // not saved
}

TEST_F(DataBaseModelTest, ReadBackIgnoresUnknownKeysAndZeroesMissingOnes) {
  // Absent fields are no error here and do not take their defaults: vibrate reads as false
  // although its default is true. The absent appinfor still gives a record, with empty strings.
  engine::Preferences::SetString(DataPath::DataKey, R"({"extra":1,"info":{"sound":true,"seasonumber":3,"new":"x"}})");
  MakeData();
  auto info = api_->GetPlayerInfo();
  EXPECT_TRUE(info->sound);
  EXPECT_FALSE(info->vibrate);
  EXPECT_EQ(info->seasonumber, 3);
  EXPECT_EQ(info->musicnumber, 0.0);
  ASSERT_NE(api_->GetAppInfo(), nullptr);
  EXPECT_EQ(api_->GetAppInfo()->version_code, "");
  EXPECT_EQ(log_->Count("unreadable"), 0);
}

// Loads `text` as the stored document in a fresh model; checks that the text was copied aside once.
void LoadStored(const std::string& text) {
  // A test may call this several times, and each load leaves a backup; without the removal the
  // count below would be 2 on the second call.
  for (const auto& f : CorruptBackups()) std::filesystem::remove(f);
  engine::Preferences::SetString(DataPath::DataKey, text);
  DataBaseModel* model = engine::GameObject::Create("m")->AddComponent<DataBaseModel>();
  bool called = false;
  model->CreateData([&] { called = true; });
  EXPECT_TRUE(called);
  auto backups = CorruptBackups();
  // Guards the index below. ASSERT leaves only this helper, so the calling test still goes on to
  // its own checks.
  ASSERT_EQ(backups.size(), 1u);
  std::string kept;
  ASSERT_TRUE(engine::ReadFile(backups[0], &kept));
  EXPECT_EQ(kept, text);
  EXPECT_NE(backups[0].find(".json"), std::string::npos);
}

TEST_F(DataBaseModelTest, DocumentThatIsNotAJsonObjectIsKeptAsBackupAndReplacedByDefaults) {
  // Being valid JSON is not enough: the array and the bare string both parse, but the root must be
  // an object.
  for (const std::string garbage : {"{not json", "[1,2]", "\"info\""}) {
    SCOPED_TRACE(garbage);
    log_->Clear();
    LoadStored(garbage);
    EXPECT_EQ(Stored(), kDefaultDocument);
    EXPECT_EQ(log_->Count("\"DataPlayer\" is unreadable", engine::LogLevel::Warning), 1);
  }
}

TEST_F(DataBaseModelTest, AFieldOfTheWrongTypeTakesItsDefaultAndEveryOtherFieldIsKept) {
  struct Case {
    std::string text;
    std::string rejected;                   // as the warning names them
    std::map<std::string, nlohmann::json> want;  // JSON pointer into the repaired document
  };
  // Numbers are checked by kind: the integer 1 is accepted for the double musicnumber, but 1.5 is
  // refused for seasonumber and 0 for a bool. Once a value is refused, absent parts take their
  // defaults too: the second text has no appinfor, yet version_code ends as "1".
  const Case cases[] = {
      {R"({"info":{"isfirstplay":false,"vibrate":false,"sound":"yes","israte":true,"musicnumber":1,"seasonumber":41},)"
       R"("appinfor":{"version_code":"9"}})",
       "info/sound",
       {{"/info/sound", true}, {"/info/vibrate", false}, {"/info/israte", true}, {"/info/seasonumber", 41},
        {"/info/isfirstplay", false}, {"/appinfor/version_code", "9"}}},
      {R"({"info":{"seasonumber":1.5,"israte":true,"sound":false}})",
       "info/seasonumber",
       {{"/info/seasonumber", 0}, {"/info/israte", true}, {"/info/sound", false}, {"/appinfor/version_code", "1"}}},
      {R"({"info":[],"appinfor":{"version_code":"7"}})",
       "info",
       {{"/info/sound", true}, {"/info/isfirstplay", true}, {"/appinfor/version_code", "7"}}},
      {R"({"info":{"sound":false,"vibrate":0},"appinfor":{"version_code":5,"product":"p"}})",
       "info/vibrate, appinfor/version_code",
       {{"/info/sound", false}, {"/info/vibrate", true}, {"/appinfor/version_code", "1"}, {"/appinfor/product", "p"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log_->Clear();
    LoadStored(c.text);
    // The closing parenthesis makes this match the full list, so a wrongly refused extra field
    // would fail the test. A record of the wrong type is listed once, as "info", without its
    // fields.
    EXPECT_EQ(log_->Count("has values of the wrong type (" + c.rejected + ")", engine::LogLevel::Warning), 1);
    // The repaired document is stored.
    auto stored = nlohmann::json::parse(Stored());
    for (const auto& [pointer, value] : c.want) EXPECT_EQ(stored.at(nlohmann::json::json_pointer(pointer)), value) << pointer;
  }
}

TEST_F(DataBaseModelTest, QuitWritesTheDocument) {
  MakeData();
  api_->GetPlayerInfo()->seasonumber = 2;  // changed in memory only
  // Quitting saves what is in memory, so an edit made without UpdateData still reaches the store.
  engine_->Quit();
  EXPECT_NE(Stored().find("\"seasonumber\":2"), std::string::npos);
}

TEST_F(DataBaseModelTest, DictionaryVariantsNeedAMapField) {
  MakeData();
  // The path itself resolves, but to a record and not a map, hence a cast error and not a path
  // error.
  EXPECT_THROW(model_->ReadDataDictionary<int>("info"), DataCastError);
  EXPECT_THROW(model_->UpdateDictionary<int>("info", "k", 1), DataCastError);
}

}  // namespace
