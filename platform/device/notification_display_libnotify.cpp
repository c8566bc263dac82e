// libnotify behind NotificationDisplay. notify_init runs once per process.
// Channel importance maps to urgency: high and default are normal (critical
// would stay on screen until dismissed), low and none are low.
#include "platform/device/notification_display_libnotify.hpp"

#include "platform/device/local_notifications.hpp"
#include "platform/device/notification_display_headless.hpp"
#include "platform/prefs/data_dir.hpp"

#include <libnotify/notify.h>

#include <filesystem>

namespace engine::device {
namespace {

/// icons/<name>.png in the data folder when it exists, else "".
std::string IconFile(const std::string& name) {
  if (name.empty()) return {};
  std::string path = DataDir::File("icons/" + name + ".png");
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace

bool NotificationDisplayLibnotify::Reachable(std::string* error) {
  if (!notify_is_initted() && !notify_init("Plumora")) {
    if (error) *error = "libnotify could not be initialised";
    return false;
  }
  char* name = nullptr;
  if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
    if (error) *error = "no session bus, or no notification service on it";
    return false;
  }
  g_free(name);
  return true;
}

bool NotificationDisplayLibnotify::Show(const ScheduledNotification& s, const NotificationChannel* channel,
                                        std::string* error) {
  if (!notify_is_initted() && !notify_init("Plumora")) {
    if (error) *error = "libnotify could not be initialised (no session bus?)";
    return false;
  }
  const LocalNotification& n = s.notification;
  std::string small = IconFile(n.small_icon);
  NotifyNotification* note =
      notify_notification_new(n.title.c_str(), n.text.c_str(), small.empty() ? "dialog-information" : small.c_str());
  if (!note) {
    if (error) *error = "libnotify could not make the notification";
    return false;
  }
  if (std::string large = IconFile(n.large_icon); !large.empty())
    notify_notification_set_hint(note, "image-path", g_variant_new_string(large.c_str()));
  notify_notification_set_hint(note, "desktop-entry", g_variant_new_string("plumora"));
  int importance = channel ? channel->importance : kImportanceDefault;
  notify_notification_set_urgency(note, importance <= kImportanceLow ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL);
  if (!n.group.empty()) notify_notification_set_category(note, n.group.c_str());

  GError* gerror = nullptr;
  bool ok = notify_notification_show(note, &gerror);
  if (!ok && error)
    *error = std::string("no notification service answered (is a notification daemon running?): ") +
             (gerror && gerror->message ? gerror->message : "unknown error");
  if (gerror) g_error_free(gerror);
  g_object_unref(G_OBJECT(note));
  return ok;
}

std::unique_ptr<NotificationDisplay> CreateNotificationDisplay(bool headless) {
  if (headless) return std::make_unique<NotificationDisplayHeadless>();
  return std::make_unique<NotificationDisplayLibnotify>();
}

}  // namespace engine::device
