// UIMain: catalogue loads and the toy name table.
#include "shell/catalogue/ui_main.hpp"

#include "shell/catalogue/loading_scene_mgr.hpp"

#include <array>

// Turns catalogue requests into scene loads and looks up toy names. The load routines are started
// on LoadingSceneMgr, not on this component, because the home canvas holding it goes away with the
// scene change. buttonUI must not be null.
void UIMain::Func_Load_Scene(const ButtonUI* buttonUI) {
  LoadingSceneMgr::Instance()->StartRoutine(LoadingSceneMgr::Instance()->LoadSceneByIndexProgress(buttonUI->numberScene, {}));
}

void UIMain::Func_Load_Scene(const std::string& nameLoad) {
  LoadingSceneMgr::Instance()->StartRoutine(LoadingSceneMgr::Instance()->LoadSceneByNameProgress(nameLoad, {}));
}

std::string UIMain::ReturnName(int number) {
  static const std::array<const char*, 48> names = {
      "Dap Bong Den",  // 0 is not a toy number
      "Cong Tac",      "Bong Bong",   "Xoay",          "Phao Hoa",    "Cat Co",       "Bi Sat",
      "Am thanh hoa tron", "Piano",   "Boc Ngo",       "Phi Dao",     "Slime",        "Pha Do Vat",
      "Song Nuoc",     "Bi da",       "Game Add 1",    "Game Add 2",  "Game Add 3",   "Game Add 4",
      "Game Add 5",    "Game Add 6",  "Game Add 7",    "Phi Tieu",    "Rubic",        "Nem Dia",
      "Number Puzzle", "Ngat Hoa",    "Lau Kinh",      "Viet Bang",   "Ban Thung",    "Nem Rac",
      "Dap Bong Den",  "Golf",        "Bam But Bi",    "Breathe",     "Lat Bai",      "Domino",
      "Xep Mau",       "Chem Qua",    "Dong Dinh",     "Ao Anh",      "Cat Xa Bong",  "Con lac Newton",
      "Fixget cube",   "Snowball",    "Got But Chi",   "Pin Ball",    "Rang Ca Sau"};
  // Keeps the index inside the 48 entries. The fallback text is also the entry of number 31, so
  // getting it back does not prove the number was out of range.
  if (number < 1 || number > 47) return "Dap Bong Den";
  return names[static_cast<size_t>(number)];
}

std::string UIMain::ReturnName(const std::string& nameStr) { return nameStr; }

// Moves a key to the front with itself as its value, dropping each old entry of that key: "b" with
// {a:1, b:2, c:3} gives {b:b, a:1, c:3}. A key not in dics is still added.
UIMain::StringMap UIMain::ChangePos(const std::string& keyValue, const StringMap& dics) {
  StringMap out;
  out.emplace_back(keyValue, keyValue);
  for (const auto& [k, v] : dics)
    if (k != keyValue) out.emplace_back(k, v);
  return out;
}
