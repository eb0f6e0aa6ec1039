// The GTK 3 backend's URL opener: GIO starts the desktop's default handler with the text as
// one argument. No display is needed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glib.h>
#include <string>
#include <thread>

#include <nuvcontrols/backend/gtk3/Gtk3URL.h>

using namespace Nuv;

namespace {

// A default browser that records its arguments, registered through the XDG directories.
// GIO reads them at its first use in the process: under ctest every test has a process of
// its own, which is what this needs.
TEST(Gtk3OpenURL, HandsTheTextToTheBrowserAsOneArgumentWithoutAShell) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(NUV_GTK3_TEST_OUTPUT_DIR) / ("url-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "data/applications");
  fs::create_directories(dir / "config");
  const fs::path log = dir / "urls.log", browser = dir / "bin/fakebrowser";
  std::ofstream(browser) << "#!/bin/sh\n{ echo \"argc=$#\"; for a in \"$@\"; do printf 'arg=%s\\n' "
                            "\"$a\"; done; } >> \"" << log.string() << "\"\n";
  fs::permissions(browser, fs::perms::owner_all);
  std::ofstream(dir / "data/applications/fakebrowser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=" << browser.string()
      << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n";
  std::ofstream(dir / "config/mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/http=fakebrowser.desktop\n"
         "x-scheme-handler/https=fakebrowser.desktop\n";
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  setenv("XDG_DATA_DIRS", (dir / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (dir / "config").c_str(), 1);
  if (fs::path(g_get_user_data_dir()) != dir / "data")
    GTEST_SKIP() << "GIO's directories were fixed earlier in this process";

  const fs::path marker = dir / "shell-ran";
  const std::string url = "https://example.org/a b?q='x\"y'&z=$(touch " + marker.string() +
                          ")`touch " + marker.string() + "`;touch " + marker.string() + "|#";
  std::string error;
  ASSERT_TRUE(Gtk3::OpenURL(url, error)) << error;
  std::string text;
  for (int i = 0; i < 100 && text.find('\n', text.find("arg=")) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(log);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(text, "argc=1\narg=" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
  // A scheme with no handler fails and says so.
  EXPECT_FALSE(Gtk3::OpenURL("nuv-no-such-scheme:x", error));
  EXPECT_NE(error, "");
  fs::remove_all(dir);
}

}  // namespace
