// DataSystemScript: file reading and writing in the data folder.
#include "core/data/data_system_script.hpp"

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/json_limits.hpp"

#include <filesystem>
#include <stdexcept>

// Stores one JSON document per file, with Write and Read as the untyped base of the header's
// templates. Read keeps its outcomes apart: a missing file returns false, a failed read throws
// runtime_error, and refused or malformed content throws DataFormatError.
std::string DataSystemScript::PathOf(const std::string& name) { return engine::DataDir::Path() + "/" + name; }

void DataSystemScript::Write(const std::string& name, const nlohmann::ordered_json& doc) {
  std::string error;
  if (!engine::WriteFileAtomic(PathOf(name), doc.dump(), &error))
    throw std::runtime_error("DataSystemScript: cannot write " + PathOf(name) + ": " + error);
}

bool DataSystemScript::Read(const std::string& name, nlohmann::ordered_json* doc) {
  std::string path = PathOf(name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    engine::Log::Error("Save file not found");
    return false;
  }
  std::string text;
  if (!engine::ReadFile(path, &text)) throw std::runtime_error("DataSystemScript: cannot read " + path);
  std::string why;
  // Size and nesting depth are checked before parsing, so text beyond either limit never reaches
  // the parser.
  if (!engine::CheckJsonBounds(text, engine::kMaxDataFileBytes, engine::kMaxJsonDepth, &why))
    throw DataFormatError("\"" + name + "\" is refused: " + why);
  try {
    *doc = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw DataFormatError("\"" + name + "\" is not JSON: " + e.what());
  }
  // LoadData looks up "type" with value(), which throws on a non-object, so a bare number or array
  // is turned away here.
  if (!doc->is_object()) throw DataFormatError("\"" + name + "\" is not a saved value");
  return true;
}
