// PlayerData field table.
#include "core/data/player_data.hpp"

// Pairs the keys "info" and "appinfor" with the shared record members.
DataFieldTable PlayerData::MakeFields() {
  return {MakeDataField("info", &PlayerData::info), MakeDataField("appinfor", &PlayerData::appinfor)};
}
