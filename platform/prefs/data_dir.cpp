/*
 * Finds and creates the app's data folder, and reads, writes, sets aside and cleans up the files
 * in it. Path resolves the folder on its first call and keeps it in g_path until SetOverride
 * clears it; MakeDirectories reads the same variable to decide which folders are private.
 * WriteFileAtomic puts its process ID in the temporary's name, and RemoveStaleTemporaries reads it
 * back to tell whether the writer still runs, so the two must agree on the ".tmp" suffix.
 */
#include "platform/prefs/data_dir.hpp"

#include "platform/log/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine {
namespace {
std::string g_override;
// Empty means not resolved yet.
std::string g_path;

// A variable that is set but empty counts as unset. PLUMORA_DATA_DIR is used as it stands, while
// the others get a subfolder: XDG_DATA_HOME=/data gives /data/plumora.
std::string Resolve() {
  if (!g_override.empty()) return g_override;
  if (const char* d = std::getenv("PLUMORA_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/plumora";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/plumora";
  return "./plumora-data";
}
}  // namespace

const std::string& DataDir::Path() {
  if (g_path.empty()) {
    // Assigned before MakeDirectories runs, because that function compares against g_path to give
    // the folder mode 0700.
    g_path = Resolve();
    if (!MakeDirectories(g_path)) Log::Error("Data folder " + g_path + " cannot be created: " + std::strerror(errno));
    // The folder holds the user's settings and reports: private to them.
    struct stat st {};
    // Only a folder owned by the effective user is narrowed, and the mask only removes bits: 0755
    // becomes 0700, 0500 stays as it is.
    if (stat(g_path.c_str(), &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 077) != 0)
      chmod(g_path.c_str(), st.st_mode & 0700);
  }
  return g_path;
}

void DataDir::SetOverride(const std::string& path) {
  g_override = path;
  // Makes the next Path call resolve again. Path returns a reference to this string, so references
  // taken earlier see the change too.
  g_path.clear();
}

std::string DataDir::File(const std::string& name) { return Path() + "/" + name; }

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b", and the
    // npos of the last round takes the whole path.
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    // What is made inside the data folder is private to the user.
    const bool inside = !g_path.empty() && partial.size() > g_path.size() && partial.rfind(g_path + "/", 0) == 0;
    if (mkdir(partial.c_str(), inside || partial == g_path ? 0700 : 0755) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also reported for a plain file of that name, so the end result is checked to be a
  // folder.
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error) {
  // The temporary lies beside the target, since rename cannot cross file systems.
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  // A fresh file of our own: never through a planted link, never someone else's file.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(tmp.c_str(), kFlags, 0600);
  // A leftover of an earlier process with the same ID is removed and the open tried once more.
  if (fd < 0 && errno == EEXIST && unlink(tmp.c_str()) == 0) fd = open(tmp.c_str(), kFlags, 0600);
  auto fail = [&](const char* what) {
    // The message is built first, because close and unlink may change errno.
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    unlink(tmp.c_str());
    return false;
  };
  if (fd < 0) return fail("open");
  size_t off = 0;
  while (off < text.size()) {
    ssize_t n = write(fd, text.data() + off, text.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    // write may take fewer bytes than asked: if 4096 of 10000 are written, the next round starts
    // at 4096.
    off += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (fsync(fd) != 0) return fail("fsync");
  if (close(fd) != 0) {
    fd = -1;
    return fail("close");
  }
  fd = -1;
  if (rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
  // Make the rename itself durable.
  std::string dir = path.substr(0, path.find_last_of('/'));
  // The new file is already in place here, so a failure to open or sync the folder does not change
  // the result.
  if (int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

bool ReadFile(const std::string& path, std::string* text, size_t max_bytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; only regular files are read.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Log::Warning("Data file " + path + " cannot be opened: " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  // Checks the open descriptor, not the path, so the file checked is the one read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    Log::Warning("Data file " + path + " is not a regular file; it is not read");
    return false;
  }
  // Checked before the buffer is allocated; a file of exactly max_bytes is accepted.
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
    close(fd);
    std::string aside = KeepAside(path, "oversized");
    Log::Warning("Data file " + path + " holds " + std::to_string(st.st_size) + " bytes, more than the " +
                 std::to_string(max_bytes) + " a data file may; it is not read" +
                 (aside.empty() ? std::string() : " and is kept as " + aside));
    return false;
  }
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // shrank while reading: keep what is there
    got += static_cast<size_t>(n);
  }
  close(fd);
  // Cuts the zero bytes left by the first resize: with 100 expected and 60 read, 60 remain.
  out.resize(got);
  *text = std::move(out);
  return true;
}

std::string KeepAside(const std::string& path, const std::string& why) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // The dot must come after the last slash and not directly behind it: "/d/prefs.json" has an
  // extension, "/d/.hidden" and "/a.b/file" have none.
  bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  std::string stem = has_ext ? path.substr(0, dot) : path;
  std::string aside = stem + "." + why + "-" + stamp + (has_ext ? path.substr(dot) : "");
  if (rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error("Data file " + path + " cannot be set aside: " + std::strerror(errno));
    return "";
  }
  return aside;
}

int RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::vector<std::string> folders{folder};
  // Indexed because the loop body appends to folders, which would invalidate iterators.
  for (size_t f = 0; f < folders.size(); ++f) {
    DIR* dir = opendir(folders[f].c_str());
    if (!dir) continue;
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      std::string full = folders[f] + "/" + name;
      struct stat st {};
      // lstat does not follow links, so a link to a folder is not descended into.
      if (lstat(full.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        if (f == 0) folders.push_back(full);  // one level: analytics/, crashes/
        continue;
      }
      size_t at = name.rfind(".tmp");
      if (at == std::string::npos || at + 4 == name.size()) continue;
      std::string digits = name.substr(at + 4);
      // At most nine digits, so the value fits a 32-bit pid_t and stol cannot throw.
      if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      pid_t pid = static_cast<pid_t>(std::stol(digits));
      // A writer that still runs (a reminder delivery beside the app) keeps its file.
      if (pid == getpid() || (kill(pid, 0) == 0 || errno == EPERM)) continue;
      if (unlink(full.c_str()) == 0) ++removed;
    }
    closedir(dir);
  }
  if (removed) Log::Info("Removed " + std::to_string(removed) + " temporary file(s) left by an interrupted run");
  return removed;
}

}  // namespace engine
