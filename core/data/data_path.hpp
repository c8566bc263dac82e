// DataPath: the preference key of the stored document and the data paths
// used with DataBaseModel and DataTrigger.
#pragma once

struct DataPath {
  /// Preference key of the stored document.
  static constexpr const char* DataKey = "DataPlayer";
  /// The PlayerInfo record.
  static constexpr const char* INFO = "info";
  /// The AppInfor record.
  static constexpr const char* AppInfor = "appinfor";
  static constexpr const char* INFOVibration = "info/vibrate";
  static constexpr const char* INFOIsFirstPlay = "info/isfirstplay";
  static constexpr const char* INFOMusic = "info/musicnumber";
  /// Declared only: PlayerInfo has no field "soundnumber", so a walk of it fails.
  static constexpr const char* INFOSound = "info/soundnumber";
};
