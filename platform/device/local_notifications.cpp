// The desktop local-notification service.
//
// State lives in one JSON file:
//   {"next_id": 3,
//    "channels": [{"id": "daily_notify", "name": "", "description": "", "importance": 4, ...}],
//    "notifications": [{"id": 2, "channel": "daily_notify", "title": ..., "text": ...,
//                       "fire_time": <unix s>, "fire_time_local": "2024-05-01T18:00:00+0200",
//                       "first_fire_time": <unix s>, "repeat_interval": 86400, "number": 11,
//                       "small_icon": "icon_0", "large_icon": "icon_1", ...}]}
// Every operation reads the file, changes it and writes it back atomically,
// under an exclusive flock on "<file>.lock": the app (at quit) and a delivery
// run started by a timer may touch it at the same moment. Unix seconds are
// authoritative; the local-time texts are only for people reading the file.
// An unreadable file is kept aside as a dated backup and the service starts
// empty, as the preferences do.
#include "platform/device/local_notifications.hpp"

#include "platform/device/notification_display.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/json_limits.hpp"
#include "platform/prefs/preferences.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <ctime>

namespace engine::device {
namespace {

using Json = nlohmann::ordered_json;

// In-memory copy of the whole file. next_id stays above the ids in notifications: Load raises it
// where needed and SendNotification counts it on.
struct Store {
  int next_id = 1;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> notifications;
};

/// Exclusive advisory lock held for the life of the object (none when the lock file cannot be made).
class FileLock {
 public:
  // The lock sits on a sibling file because Save replaces the data file as a whole. flock waits
  // here until another holder lets go, and it treats each open() separately, so a second FileLock
  // on the same path blocks even within one process.
  explicit FileLock(const std::string& path) {
    // O_CLOEXEC keeps a launched program from inheriting the descriptor, which would hold the lock
    // beyond the close in the destructor.
    fd_ = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~FileLock() {
    if (fd_ >= 0) close(fd_);  // releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// Bounds of what the file may say: the clock counts nanoseconds in 64 bits (it ends in 2262), so times stop
// at 2200 and a repeat at ten years; ids stay below INT32_MAX so that the next one always fits.
constexpr int64_t kMaxUnixSeconds = 7258118400;  // 2200-01-01
// Ten years of 366 days: 10 * 366 * 86400 = 316224000.
constexpr int64_t kMaxRepeatSeconds = 10LL * 366 * 24 * 3600;
constexpr int64_t kMaxId = INT32_MAX - 1;

// Drops the fraction of a second: 12.9 s gives 12.
int64_t ToUnix(NotificationTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
NotificationTime FromUnix(int64_t s) { return NotificationTime(std::chrono::seconds(s)); }

// The offset is the one in force on that date, so summer and winter times can differ. With a
// four-digit year the text takes 24 characters, well within buf.
std::string LocalText(NotificationTime t) {
  std::time_t s = static_cast<std::time_t>(ToUnix(t));
  std::tm tm{};
  localtime_r(&s, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S%z", &tm);
  return buf;
}

// Save rebuilds the file from these values alone, so a new channel field has to be added both here
// and in ChannelFromJson, or it is lost at the next write.
Json ChannelToJson(const NotificationChannel& c) {
  return Json{{"id", c.id},
              {"name", c.name},
              {"description", c.description},
              {"importance", c.importance},
              {"can_bypass_dnd", c.can_bypass_dnd},
              {"can_show_badge", c.can_show_badge},
              {"enable_lights", c.enable_lights},
              {"enable_vibration", c.enable_vibration},
              {"lock_screen_visibility", c.lock_screen_visibility}};
}

// Only the id is required: at() throws when it is absent, while the other keys fall back to
// defaults. A text or flag that is present with the wrong type still throws, and Load then sets
// the whole file aside.
NotificationChannel ChannelFromJson(const Json& j) {
  NotificationChannel c;
  c.id = j.at("id").get<std::string>();
  c.name = j.value("name", "");
  c.description = j.value("description", "");
  c.importance = static_cast<int>(CheckedInteger(j, "importance", kImportanceDefault, -1000, 1000));
  c.can_bypass_dnd = j.value("can_bypass_dnd", false);
  c.can_show_badge = j.value("can_show_badge", false);
  c.enable_lights = j.value("enable_lights", false);
  c.enable_vibration = j.value("enable_vibration", false);
  c.lock_screen_visibility = static_cast<int>(CheckedInteger(j, "lock_screen_visibility", 0, -1000, 1000));
  return c;
}

// Keys appear in the file in this order, since ordered_json keeps insertion order.
// NotificationFromJson reads the numeric times and ignores the two local texts, so editing those
// by hand changes nothing.
Json NotificationToJson(const ScheduledNotification& s) {
  const LocalNotification& n = s.notification;
  return Json{{"id", s.id},
              {"channel", s.channel},
              {"title", n.title},
              {"text", n.text},
              {"fire_time", ToUnix(n.fire_time)},
              {"fire_time_local", LocalText(n.fire_time)},
              {"first_fire_time", ToUnix(s.first_fire_time)},
              {"first_fire_time_local", LocalText(s.first_fire_time)},
              {"repeat_interval", n.repeat_interval.count()},
              {"number", n.number},
              {"small_icon", n.small_icon},
              {"large_icon", n.large_icon},
              {"should_auto_cancel", n.should_auto_cancel},
              {"show_timestamp", n.show_timestamp},
              {"group", n.group},
              {"intent_data", n.intent_data}};
}

ScheduledNotification NotificationFromJson(const Json& j) {
  ScheduledNotification s;
  s.id = static_cast<int>(CheckedInteger(j.at("id"), "id", 1, kMaxId));
  s.channel = j.at("channel").get<std::string>();
  LocalNotification& n = s.notification;
  n.title = j.value("title", "");
  n.text = j.value("text", "");
  n.fire_time = FromUnix(CheckedInteger(j.at("fire_time"), "fire_time", 0, kMaxUnixSeconds));
  // Without a stored first time, the next due time stands in for it, which is why fire_time is
  // read first.
  s.first_fire_time = FromUnix(CheckedInteger(j, "first_fire_time", ToUnix(n.fire_time), 0, kMaxUnixSeconds));
  n.repeat_interval = std::chrono::seconds(CheckedInteger(j, "repeat_interval", 0, 0, kMaxRepeatSeconds));
  n.number = static_cast<int>(CheckedInteger(j, "number", 0, INT32_MIN, INT32_MAX));
  n.small_icon = j.value("small_icon", "");
  n.large_icon = j.value("large_icon", "");
  n.should_auto_cancel = j.value("should_auto_cancel", false);
  n.show_timestamp = j.value("show_timestamp", false);
  n.group = j.value("group", "");
  n.intent_data = j.value("intent_data", "");
  return s;
}

// Call with the file's lock held when the result will be saved again. A failure in any single
// entry rejects the whole file rather than skipping that entry.
Store Load(const std::string& path) {
  Store store;
  std::string text;
  if (!ReadFile(path, &text)) return store;  // nothing scheduled yet
  try {
    std::string why;
    // Size and nesting are checked on the raw text, before parse builds a tree from it.
    if (!CheckJsonBounds(text, kMaxDataFileBytes, kMaxJsonDepth, &why)) throw std::runtime_error(why);
    Json j = Json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    store.next_id = static_cast<int>(CheckedInteger(j, "next_id", 1, 1, kMaxId + 1));
    for (const auto& c : j.value("channels", Json::array())) store.channels.push_back(ChannelFromJson(c));
    for (const auto& n : j.value("notifications", Json::array()))
      store.notifications.push_back(NotificationFromJson(n));
    // Protects against a counter that lags behind the entries: next_id 3 with a reminder of id 7
    // becomes 8, so the next reminder cannot reuse an id.
    for (const auto& n : store.notifications) store.next_id = std::max(store.next_id, n.id + 1);  // ids <= kMaxId
  } catch (const std::exception& e) {
    // The copy has to be made now, because the next Save overwrites the original.
    std::string backup = WriteCorruptBackup(path, text);
    Log::Warning("Notifications file " + path + " is unreadable (" + e.what() + "); kept as " + backup +
                 ", starting with no reminders");
    // The exception may have come halfway through filling the lists; this discards the part
    // already read.
    store = Store{};
  }
  return store;
}

void Save(const std::string& path, const Store& store) {
  Json j = Json::object();
  j["next_id"] = store.next_id;
  j["channels"] = Json::array();
  for (const auto& c : store.channels) j["channels"].push_back(ChannelToJson(c));
  j["notifications"] = Json::array();
  for (const auto& n : store.notifications) j["notifications"].push_back(NotificationToJson(n));
  std::string error;
  if (!WriteFileAtomic(path, j.dump(2) + "\n", &error))
    throw LocalNotificationError("notifications cannot be written to " + path + ": " + error);
}

// Rounds to the precision of the file, so a reminder has the same fire_time before saving and
// after reloading.
NotificationTime ToSeconds(NotificationTime t) {
  return std::chrono::time_point_cast<std::chrono::seconds>(t);
}

// Holds null until LocalNotifications() is first called, and again after a reset with nullptr.
std::unique_ptr<LocalNotificationService>& CurrentService() {
  static std::unique_ptr<LocalNotificationService> service;
  return service;
}

}  // namespace

/// Changes collected between BeginChanges and CommitChanges, under the file's lock.
struct DesktopLocalNotifications::Pending {
  // Members are initialised in this order, so the lock is taken before Load reads the file. Moving
  // store above lock would let another process write between the read and the lock.
  std::string file;
  FileLock lock;
  Store store;
  explicit Pending(const std::string& f) : file(f), lock(f), store(Load(f)) {}
};

DesktopLocalNotifications::DesktopLocalNotifications(std::string path) : path_(std::move(path)) {}
// Defined here, where Pending is complete, because the unique_ptr needs the full type to delete
// it. An open batch is dropped and its lock released.
DesktopLocalNotifications::~DesktopLocalNotifications() = default;

void DesktopLocalNotifications::BeginChanges() {
  // Batches do not nest: a second call keeps the one already open, and the first CommitChanges
  // ends it. The path is resolved once and stays with the batch.
  if (!pending_) pending_ = std::make_unique<Pending>(path());
}

void DesktopLocalNotifications::DropChanges() { pending_.reset(); }

void DesktopLocalNotifications::CommitChanges() {
  if (!pending_) return;
  // Taken out of the member first, so the batch ends even when Save throws: its changes are gone,
  // the lock is released, and later calls work on the file again.
  std::unique_ptr<Pending> pending = std::move(pending_);
  Save(pending->file, pending->store);
}

std::string DesktopLocalNotifications::path() const {
  return path_.empty() ? DataDir::File("notifications.json") : path_;
}

void DesktopLocalNotifications::DeleteNotificationChannel(const std::string& id) {
  std::string file = path();
  std::optional<FileLock> lock;
  Store own;
  // Outside a batch the call takes the lock itself and keeps it until it returns, so reading,
  // changing and saving form one step for other processes. Inside a batch, Pending already holds
  // the lock, and taking it again would wait forever. The other changing methods follow the same
  // pattern.
  if (!pending_) {
    lock.emplace(file);
    own = Load(file);
  }
  Store& store = pending_ ? pending_->store : own;
  std::erase_if(store.channels, [&](const NotificationChannel& c) { return c.id == id; });
  // Reminders refer to their channel by id, so they are removed with it; otherwise they would stay
  // scheduled without one.
  std::erase_if(store.notifications, [&](const ScheduledNotification& n) { return n.channel == id; });
  if (!pending_) Save(file, store);
}

void DesktopLocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) throw LocalNotificationError("a notification channel needs an id");
  std::string file = path();
  std::optional<FileLock> lock;
  Store own;
  if (!pending_) {
    lock.emplace(file);
    own = Load(file);
  }
  Store& store = pending_ ? pending_->store : own;
  // A known id is replaced in place, which keeps the registration order and leaves the reminders
  // on that channel attached.
  auto it = std::find_if(store.channels.begin(), store.channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != store.channels.end())
    *it = channel;
  else
    store.channels.push_back(channel);
  if (!pending_) Save(file, store);
}

int DesktopLocalNotifications::SendNotification(const LocalNotification& notification,
                                                const std::string& channel_id) {
  std::string file = path();
  std::optional<FileLock> lock;
  Store own;
  if (!pending_) {
    lock.emplace(file);
    own = Load(file);
  }
  Store& store = pending_ ? pending_->store : own;
  bool known = std::any_of(store.channels.begin(), store.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel_id; });
  // Both checks come before the store is touched, so a refused reminder uses up no id and leaves
  // an open batch as it was.
  if (!known) throw LocalNotificationError("notification channel \"" + channel_id + "\" is not registered");
  if (notification.repeat_interval.count() < 0) throw LocalNotificationError("negative repeat interval");
  if (store.next_id > kMaxId) {
    // Ids ran out: number the reminders afresh from 1.
    store.next_id = 1;
    // Reminders with ids 5 and 9 become 1 and 2, and the new one gets 3. Ids returned earlier no
    // longer identify the same reminders after this.
    for (auto& n : store.notifications) n.id = store.next_id++;
  }
  ScheduledNotification s;
  s.id = store.next_id++;
  s.channel = channel_id;
  s.notification = notification;
  s.notification.fire_time = ToSeconds(notification.fire_time);
  s.first_fire_time = s.notification.fire_time;
  store.notifications.push_back(s);
  if (!pending_) Save(file, store);
  return s.id;
}

std::vector<NotificationChannel> DesktopLocalNotifications::Channels() const {
  // Inside a batch, readers see the uncommitted changes, and they avoid waiting for the lock that
  // the batch itself holds.
  if (pending_) return pending_->store.channels;
  std::string file = path();
  FileLock lock(file);
  return Load(file).channels;
}

std::vector<ScheduledNotification> DesktopLocalNotifications::Scheduled() const {
  if (pending_) return pending_->store.notifications;
  std::string file = path();
  FileLock lock(file);
  return Load(file).notifications;
}

// Works on the file directly and takes its own lock, so no batch may be open on the same file. The
// lock is held while reminders are shown, which makes other users of the file wait until the run
// is saved.
int DesktopLocalNotifications::DeliverDue(NotificationTime now, NotificationDisplay& display) {
  std::string file = path();
  FileLock lock(file);
  Store store = Load(file);
  bool any_due = std::any_of(store.notifications.begin(), store.notifications.end(),
                             [&](const ScheduledNotification& s) { return s.notification.fire_time <= now; });
  std::string why;
  // The display is asked only when something is due, so an idle run succeeds without a
  // notification service. Throwing here, before anything is shown or saved, is what leaves the
  // reminders due.
  if (any_due && !display.Reachable(&why))
    throw NotificationServiceUnreachable("no notification service can be reached through " +
                                         std::string(display.Name()) + " (" + why + ")");
  int shown = 0;
  std::vector<ScheduledNotification> kept;
  for (auto& s : store.notifications) {
    LocalNotification& n = s.notification;
    if (n.fire_time > now) {
      kept.push_back(s);
      continue;
    }
    // Stays null when no channel has this id, and Show receives it like that. The pointer remains
    // valid because store.channels is not changed in this loop.
    const NotificationChannel* channel = nullptr;
    for (const auto& c : store.channels)
      if (c.id == s.channel) channel = &c;
    std::string error;
    if (display.Show(s, channel, &error)) {
      ++shown;
      Log::Info("Reminder " + std::to_string(s.id) + " shown: " + n.title + ": " + n.text);
    } else {
      Log::Warning("Reminder " + std::to_string(s.id) + " could not be shown through " + display.Name() + ": " +
                   error);
    }
    // Reached whether or not Show succeeded. A reminder without an interval is not added to kept
    // and so disappears from the store.
    if (n.repeat_interval.count() > 0) {
      auto late = now - n.fire_time;
      // Whole intervals missed plus one, so the new time is always after now. Due at 1000 s,
      // repeating every 300 s and delivered at 1700 s: 700 / 300 = 2, plus 1 makes 3 steps, giving
      // 1900. Delivered exactly on time, it moves by one interval.
      auto steps = late / n.repeat_interval + 1;
      n.fire_time += steps * n.repeat_interval;
      kept.push_back(s);
    }
  }
  store.notifications = std::move(kept);
  // Saved after showing: if the process dies in between, the reminders are shown again by the next
  // run instead of being lost. An idle run writes too, so a store that cannot be written is
  // noticed.
  Save(file, store);
  return shown;
}

LocalNotificationService& LocalNotifications() {
  auto& service = CurrentService();
  // The default is created on first use, and creating it does not touch the file.
  if (!service) service = std::make_unique<DesktopLocalNotifications>();
  return *service;
}

void SetLocalNotificationService(std::unique_ptr<LocalNotificationService> service) {
  // Destroys the previous service, along with any batch it had open; references from
  // LocalNotifications() become invalid.
  CurrentService() = std::move(service);
}

int DeliverNotificationsNow() {
  // Uses its own store on the data folder, so a service set with SetLocalNotificationService has
  // no influence on delivery.
  DesktopLocalNotifications store;
  auto display = CreateNotificationDisplay(false);
  try {
    int shown = store.DeliverDue(NotificationClock::now(), *display);
    // Scheduled() locks and reads the file again, which works because DeliverDue released its lock
    // on returning.
    Log::Info("Reminders: " + std::to_string(shown) + " shown, " + std::to_string(store.Scheduled().size()) +
              " scheduled in " + store.path());
    return 0;
  } catch (const NotificationServiceUnreachable& e) {
    // This handler has to precede the std::exception one, which would otherwise catch the derived
    // type and lose the note that reminders stay due.
    Log::Error(std::string("Reminders not delivered: ") + e.what() + "; they stay due in " + store.path() +
               " for the next run");
    return 1;
  } catch (const std::exception& e) {
    Log::Error(std::string("Reminders could not be delivered: ") + e.what());
    return 1;
  }
}

}  // namespace engine::device
