// The snapshot tool's file watch: every way an editor saves reaches it, a neighbour's
// changes do not, and it stops cleanly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "tools/FileWatch.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts the watch's calls, which come from its own thread.
class TCalls {
 public:
  void Add() {
    std::lock_guard<std::mutex> lock(FLock);
    ++FCount;
    FChanged.notify_all();
  }
  int Count() {
    std::lock_guard<std::mutex> lock(FLock);
    return FCount;
  }
  // Whether the count passes seen within the time.
  bool WaitPast(int seen, std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> lock(FLock);
    return FChanged.wait_for(lock, within, [&] { return FCount > seen; });
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  int FCount = 0;
};

void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::trunc) << text;
}

fs::path Fresh(const std::string& name) {
  const fs::path dir = fs::path(NUV_TEST_OUTPUT_DIR) / "file-watch" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Each way a save reaches the file, watched by name or through a symbolic link.
TEST(FileWatch, EverySaveIsHeard) {
  struct TCase {
    const char* What;
    std::function<void(const fs::path& file)> Save;
  };
  const TCase cases[] = {
      {"written in place", [](const fs::path& f) { Write(f, "second"); }},
      {"truncated", [](const fs::path& f) { fs::resize_file(f, 0); }},
      {"a new file renamed onto it",
       [](const fs::path& f) {
         Write(fs::path(f) += ".tmp", "second");
         fs::rename(fs::path(f) += ".tmp", f);
       }},
      {"removed", [](const fs::path& f) { fs::remove(f); }},
      {"its mode changed", [](const fs::path& f) { ASSERT_EQ(chmod(f.c_str(), 0600), 0); }},
  };
  for (const bool throughLink : {false, true}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (throughLink ? ", through a link" : ""));
      const fs::path dir = Fresh("save");
      fs::path file = dir / "form.lfm", watched = file;
      if (throughLink) {
        // The link in a folder of its own: only the target's folder sees the save.
        fs::create_directories(dir / "links");
        watched = dir / "links" / "form.lfm";
        fs::create_symlink(file, watched);
      }
      Write(file, "first");
      TCalls calls;
      Snapshot::TFileWatch watch(watched.string(), [&] { calls.Add(); });
      c.Save(file);
      EXPECT_TRUE(calls.WaitPast(0, 5s));
    }
  }
}

// A file made after the watch starts is heard, and changes to other files of the folder are
// not (a neighbour written, made, renamed and removed, then the file itself: the file's
// save is the first call).
TEST(FileWatch, OnlyTheFilesNameCounts) {
  const fs::path dir = Fresh("neighbours");
  const fs::path file = dir / "form.lfm";
  TCalls calls;
  Snapshot::TFileWatch watch(file.string(), [&] { calls.Add(); });
  Write(dir / "other.lfm", "x");
  Write(dir / "form.lfm.swp", "x");
  fs::rename(dir / "other.lfm", dir / "third.lfm");
  fs::remove(dir / "third.lfm");
  EXPECT_FALSE(calls.WaitPast(0, 200ms)) << "a neighbour's change was taken for the file's";
  Write(file, "made");
  EXPECT_TRUE(calls.WaitPast(0, 5s)) << "the file made after the watch started";
}

// The watch ends at once, also with changes still coming, and calls nothing afterwards.
TEST(FileWatch, StopsPromptlyAndCallsNothingAfter) {
  const fs::path dir = Fresh("stop");
  const fs::path file = dir / "form.lfm";
  TCalls calls;
  const auto started = std::chrono::steady_clock::now();
  {
    Snapshot::TFileWatch watch(file.string(), [&] { calls.Add(); });
    for (int i = 0; i < 50; ++i) Write(file, std::to_string(i));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  const int seen = calls.Count();
  Write(file, "after");
  EXPECT_FALSE(calls.WaitPast(seen, 100ms));
}

// A folder that is not there cannot be watched: the message names the file and why.
TEST(FileWatch, AMissingFolderIsRefusedWithAReason) {
  const fs::path file = Fresh("missing") / "nowhere" / "form.lfm";
  try {
    Snapshot::TFileWatch watch(file.string(), [] {});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    const std::string said = e.what();
    EXPECT_NE(said.find("cannot watch " + file.string()), std::string::npos) << said;
    EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
  }
}

}  // namespace
