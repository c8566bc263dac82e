// PlayerInfo field table.
#include "core/data/player_info.hpp"

// Pairs each member with its string key. Records are written through this table, so a member left
// out would not be saved.
DataFieldTable PlayerInfo::MakeFields() {
  return {
      MakeDataField("isfirstplay", &PlayerInfo::isfirstplay), MakeDataField("vibrate", &PlayerInfo::vibrate),
      MakeDataField("sound", &PlayerInfo::sound),             MakeDataField("israte", &PlayerInfo::israte),
      MakeDataField("musicnumber", &PlayerInfo::musicnumber), MakeDataField("seasonumber", &PlayerInfo::seasonumber),
  };
}
