// Saves of one file heard through inotify on the file's folder, on a thread of its own.
#include "tools/FileWatch.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <nuvcontrols/streaming/FormStream.h>

namespace Snapshot {

namespace {

// Whatever can bring other bytes under the file's name: a write, its end, a rename onto the
// name or away from it, a new file, a removal, a change of mode. The folder's own end
// (removed, moved) arrives as IN_IGNORED / IN_DELETE_SELF, also a change.
constexpr uint32_t kMask = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM |
                           IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

TFileWatch::TFileWatch(const std::string& path, std::function<void()> onChange)
    : FOnChange(std::move(onChange)) {
  namespace fs = std::filesystem;
  FNotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  FStop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  auto fail = [&](const std::string& why) {
    const int err = errno;
    if (FNotify >= 0) close(FNotify);
    if (FStop >= 0) close(FStop);
    throw std::runtime_error("cannot watch " + Nuv::MessageExcerpt(path, 256) + ": " + why +
                             (err ? std::string(" (") + std::strerror(err) + ")" : ""));
  };
  if (FNotify < 0 || FStop < 0) fail("no inotify instance");
  std::vector<fs::path> files{fs::absolute(path)};
  std::error_code ec;
  // A link's target changes without the link: its folder is watched for its name too.
  if (fs::is_symlink(files[0], ec)) {
    const fs::path target = fs::weakly_canonical(files[0], ec);
    if (!ec && target != files[0]) files.push_back(target);
  }
  for (const fs::path& file : files) {
    const fs::path folder = file.parent_path();
    errno = 0;
    const int wd = inotify_add_watch(FNotify, folder.c_str(), kMask | IN_ONLYDIR);
    if (wd < 0)
      fail("its folder " + Nuv::MessageExcerpt(folder.string(), 256) + " cannot be watched");
    FWatched.push_back({wd, file.filename().string()});
  }
  FThread = std::thread([this] { Loop(); });
}

TFileWatch::~TFileWatch() {
  const uint64_t one = 1;
  // A full counter still wakes the poll; nothing more to do if it fails.
  (void)!write(FStop, &one, sizeof one);
  FThread.join();
  close(FNotify);
  close(FStop);
}

void TFileWatch::Loop() {
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    pollfd fds[2] = {{FNotify, POLLIN, 0}, {FStop, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    bool hit = false;
    for (;;) {
      const ssize_t n = read(FNotify, buffer, sizeof buffer);
      if (n <= 0) break;  // EAGAIN: the batch is read
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        // Events lost to a full queue may have been the file's.
        if (e->mask & IN_Q_OVERFLOW) hit = true;
        for (const TWatched& w : FWatched)
          if (e->wd == w.Descriptor &&
              ((e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) ||
               (e->len && w.Name == e->name)))
            hit = true;
      }
    }
    if (hit) FOnChange();
  }
}

}  // namespace Snapshot
