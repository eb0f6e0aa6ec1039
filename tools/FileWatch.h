#pragma once
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Snapshot {

// Hears of every save of one file, however an editor saves it: written in place (the write
// closed, the file truncated), replaced by a rename onto its name (a new file each time),
// removed and made anew, its attributes changed. The file's folder is watched, not the
// file, so a replacement with another inode is seen like a write; a symbolic link's target
// is watched in its own folder as well. Linux's inotify, read by a thread of its own.
class TFileWatch {
 public:
  // Starts watching path (whether or not it exists yet). onChange runs on the watch's own
  // thread, at least once for every batch of changes that reach the file; a save may call
  // it several times. Throws std::runtime_error naming path when its folder cannot be
  // watched (there is none, too many watches).
  TFileWatch(const std::string& path, std::function<void()> onChange);
  // Stops the thread; once it returns, onChange is not called again.
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;

 private:
  struct TWatched {
    int Descriptor;
    std::string Name;  // the file's name in that folder
  };
  void Loop();
  std::function<void()> FOnChange;
  std::vector<TWatched> FWatched;
  int FNotify = -1;  // the inotify instance
  int FStop = -1;    // an eventfd that ends the thread
  std::thread FThread;
};

}  // namespace Snapshot
