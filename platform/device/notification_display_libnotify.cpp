// libnotify behind NotificationDisplay. notify_init runs once per process.
// libnotify (with GLib, GIO and gdk-pixbuf) is opened at first use rather
// than linked: only the reminder delivery shows notifications, and loading
// them cost every start a few milliseconds.
// Channel importance maps to urgency: high and default are normal (critical
// would stay on screen until dismissed), low and none are low.
#include "platform/device/notification_display_libnotify.hpp"

#include "platform/device/local_notifications.hpp"
#include "platform/device/notification_display_headless.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/resources/shared_library.hpp"

#include <libnotify/notify.h>

#include <filesystem>
#include <utility>

namespace engine::device {
namespace {

// The entry points used here, from libnotify and the GLib it depends on.
struct Notify {
  gboolean (*init)(const char* app_name) = nullptr;
  gboolean (*is_initted)() = nullptr;
  gboolean (*get_server_info)(char** name, char** vendor, char** version, char** spec_version) = nullptr;
  NotifyNotification* (*notification_new)(const char* summary, const char* body, const char* icon) = nullptr;
  void (*set_hint)(NotifyNotification* note, const char* key, GVariant* value) = nullptr;
  void (*set_urgency)(NotifyNotification* note, NotifyUrgency urgency) = nullptr;
  void (*set_category)(NotifyNotification* note, const char* category) = nullptr;
  gboolean (*show)(NotifyNotification* note, GError** error) = nullptr;
  GVariant* (*variant_new_string)(const char* text) = nullptr;
  void (*free)(gpointer p) = nullptr;
  void (*error_free)(GError* error) = nullptr;
  void (*object_unref)(gpointer object) = nullptr;
};

/// libnotify opened on the first call, or null (with `error` set).
const Notify* Lib(std::string* error) {
  static const std::pair<Notify, std::string> loaded = [] {
    Notify n;
    SharedLibrary lib("libnotify.so.4");
    lib.Bind("notify_init", n.init);
    lib.Bind("notify_is_initted", n.is_initted);
    lib.Bind("notify_get_server_info", n.get_server_info);
    lib.Bind("notify_notification_new", n.notification_new);
    lib.Bind("notify_notification_set_hint", n.set_hint);
    lib.Bind("notify_notification_set_urgency", n.set_urgency);
    lib.Bind("notify_notification_set_category", n.set_category);
    lib.Bind("notify_notification_show", n.show);
    lib.Bind("g_variant_new_string", n.variant_new_string);
    lib.Bind("g_free", n.free);
    lib.Bind("g_error_free", n.error_free);
    lib.Bind("g_object_unref", n.object_unref);
    return std::make_pair(n, lib.error());
  }();
  if (!loaded.second.empty()) {
    if (error) *error = loaded.second;
    return nullptr;
  }
  return &loaded.first;
}

/// icons/<name>.png in the data folder when it exists, else "".
std::string IconFile(const std::string& name) {
  if (name.empty()) return {};
  std::string path = DataDir::File("icons/" + name + ".png");
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace

bool NotificationDisplayLibnotify::Reachable(std::string* error) {
  const Notify* lib = Lib(error);
  if (!lib) return false;
  if (!lib->is_initted() && !lib->init("Plumora")) {
    if (error) *error = "libnotify could not be initialised";
    return false;
  }
  char* name = nullptr;
  if (!lib->get_server_info(&name, nullptr, nullptr, nullptr)) {
    if (error) *error = "no session bus, or no notification service on it";
    return false;
  }
  lib->free(name);
  return true;
}

bool NotificationDisplayLibnotify::Show(const ScheduledNotification& s, const NotificationChannel* channel,
                                        std::string* error) {
  const Notify* lib = Lib(error);
  if (!lib) return false;
  if (!lib->is_initted() && !lib->init("Plumora")) {
    if (error) *error = "libnotify could not be initialised (no session bus?)";
    return false;
  }
  const LocalNotification& n = s.notification;
  std::string small = IconFile(n.small_icon);
  NotifyNotification* note =
      lib->notification_new(n.title.c_str(), n.text.c_str(), small.empty() ? "dialog-information" : small.c_str());
  if (!note) {
    if (error) *error = "libnotify could not make the notification";
    return false;
  }
  if (std::string large = IconFile(n.large_icon); !large.empty())
    lib->set_hint(note, "image-path", lib->variant_new_string(large.c_str()));
  lib->set_hint(note, "desktop-entry", lib->variant_new_string("plumora"));
  int importance = channel ? channel->importance : kImportanceDefault;
  lib->set_urgency(note, importance <= kImportanceLow ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL);
  if (!n.group.empty()) lib->set_category(note, n.group.c_str());

  GError* gerror = nullptr;
  bool ok = lib->show(note, &gerror);
  if (!ok && error)
    *error = std::string("no notification service answered (is a notification daemon running?): ") +
             (gerror && gerror->message ? gerror->message : "unknown error");
  if (gerror) lib->error_free(gerror);
  lib->object_unref(note);
  return ok;
}

std::unique_ptr<NotificationDisplay> CreateNotificationDisplay(bool headless) {
  if (headless) return std::make_unique<NotificationDisplayHeadless>();
  return std::make_unique<NotificationDisplayLibnotify>();
}

}  // namespace engine::device
