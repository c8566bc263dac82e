// RemoteController: fetches the app configuration document once per start
// and stores it when its version_code is newer than the stored one.
//
//   RemoteController::Instance()->Initilize();   // returns at once
//
// The configuration host is the build setting PLUMORA_CONFIG_HOST (CMake
// cache variable, empty by default), overridden at run time by the
// environment variable of the same name, e.g. http://127.0.0.1:8080. A host
// without a scheme gets "https://". With no host at all the fetch fails as a
// network error and is logged like one.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/routine/routine.hpp"

class AppInfor;

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RemoteController : public TesselBase::Base::DesignPattern::SingletonComponent<RemoteController> {
  PL_COMPONENT(RemoteController)

 public:
  /// URL of the Android document: configuration host + "/Adc/plumora_android.json".
  static std::string Url_Str_Android();
  /// URL of the iOS document: configuration host + "/Adc/plumora_ios.json" (no code path fetches it).
  static std::string Url_Str_IOS();
  /// The configuration host in use: the environment override when set, else the build setting.
  static std::string ConfigHost();
  /// The build setting alone (empty when the build has none).
  static std::string BuildConfigHost();

  /// Starts the fetch of Url_Str_Android() as a routine on this component and returns at once;
  /// `callBack` runs when the fetch has finished normally (not after a parse failure).
  void Initilize(std::function<void()> callBack = {});
  /// The fetch routine: GET `uri`, wait, and store the parsed AppInfor when its version is newer.
  engine::Routine Get_Json(std::string uri, std::function<void()> callBack);

  /// `text` trimmed of white space, read as a signed 32-bit decimal integer; nullopt when it is not one.
  static std::optional<int> ParseVersionCode(const std::string& text);
  /// A received body as the configuration record; throws std::runtime_error with the reason when it is
  /// refused (too large or deep), not JSON, not an object of the record's shape, or has no version_code.
  static std::shared_ptr<AppInfor> ParseAppInfor(const std::string& body);
  /// The largest version code a store accepts; a larger one could never be exceeded by an update.
  static constexpr int kMaxVersionCode = 2100000000;

  // No state fields: the routine keeps the URL, the callback and the request.
};
