// PlayerInfo: the user's switches and counters in the stored document. A new
// record has every field false/0; DataBaseModel fills the first-run defaults.
#pragma once

#include "core/data/data_record.hpp"
#include "platform/scene/fields.hpp"

class PlayerInfo : public DataRecord {
  PL_DATA_RECORD(PlayerInfo)

 public:
  bool isfirstplay = false;  // true until the app first quits
  bool vibrate = false;      // vibration switch
  bool sound = false;        // sound switch
  bool israte = false;       // the user went to the store page from the rate dialog
  double musicnumber = 0;    // stored, never read
  int seasonumber = 0;       // completed uses of the app

  PL_RECORD_FIELDS(isfirstplay, vibrate, sound, israte, musicnumber, seasonumber)

 private:
  static DataFieldTable MakeFields();
};
