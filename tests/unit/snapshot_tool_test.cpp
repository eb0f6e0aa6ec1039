// The snapshot tool run as a program: what it refuses, the message it gives and its status.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifdef NUV_SNAPSHOT_TOOL
namespace {

namespace fs = std::filesystem;

struct TRun {
  int Status = -1;
  std::string Err, Out;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Runs the tool with args (no shell: each one is passed as it is) in dir, stderr and stdout
// captured. With boundMemory, in a build without sanitizers (whose shadow memory is not the
// tool's), the tool gets 256 MB of address space: a render takes far less, and input read
// past its limit gets nowhere near.
TRun RunTool(const std::vector<std::string>& args, const fs::path& dir,
             const std::vector<std::pair<std::string, std::string>>& env = {},
             bool boundMemory = false) {
  const fs::path errFile = dir / "stderr.txt", outFile = dir / "stdout.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    if (boundMemory && !kSanitized) {
      const rlimit limit{256u << 20, 256u << 20};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    if (chdir(dir.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (!freopen(errFile.c_str(), "w", stderr) || !freopen(outFile.c_str(), "w", stdout)) _exit(127);
    std::vector<char*> argv;
    static std::string tool = NUV_SNAPSHOT_TOOL;
    argv.push_back(tool.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  TRun r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errFile, std::ios::binary);
  r.Err.assign(std::istreambuf_iterator<char>(in), {});
  std::ifstream out(outFile, std::ios::binary);
  r.Out.assign(std::istreambuf_iterator<char>(out), {});
  return r;
}

struct TRefusal {
  const char* Name;
  std::vector<std::string> Args;
  const char* Said;  // part of the one-line message
};

void PrintTo(const TRefusal& c, std::ostream* os) { *os << c.Name; }

class SnapshotTool : public ::testing::TestWithParam<TRefusal> {
 protected:
  void SetUp() override {
    dir = fs::path(NUV_TEST_OUTPUT_DIR) / "snapshot-tool" / GetParam().Name;
    fs::remove_all(dir);
    fs::create_directories(dir / "out" / "scripts");
    std::ofstream(dir / "out" / "binary.txt", std::ios::binary)
        << std::string("move 1 1\n\x1b[2J\x00\x7f\xff snap x.png\n", 26);
    std::ofstream(dir / "out" / "a\nb\x1b[2J.lfm") << "object Form1: TForm\n  Colour = clRed\nend\n";
  }
  fs::path dir;
};

}  // namespace

// Each is refused with status 1 and one line naming the problem, nothing is written outside
// the output folder, and no control byte reaches the terminal raw.
TEST_P(SnapshotTool, RefusesWithAClearMessage) {
  const TRefusal& c = GetParam();
  const TRun r = RunTool(c.Args, dir, {}, true);
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
  for (char ch : r.Err)
    EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F))
        << "raw byte in " << r.Err;
  EXPECT_FALSE(fs::exists(dir / "x.png"));
  EXPECT_FALSE(fs::exists("/tmp/nuv-snapshot-test-absolute.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotTool,
    ::testing::Values(
        TRefusal{"ParentFolder", {"--out", "out/a.png", "--do", "snap ../x.png"},
                 "'..' leaves the output folder"},
        TRefusal{"ParentFolderDeeper", {"--out", "out/a.png", "--do", "snap scripts/../../x.png"},
                 "'..' leaves the output folder"},
        TRefusal{"AbsoluteName",
                 {"--out", "out/a.png", "--do", "snap /tmp/nuv-snapshot-test-absolute.png"},
                 "an absolute name"},
        TRefusal{"DirectoryAsScript", {"--out", "out/a.png", "--script", "out/scripts"},
                 "is a directory, not a script"},
        TRefusal{"EmptyWindow", {"--out", "out/a.png", "--do", "resize 0 0; snap z.png"},
                 "the window is empty (0 x 0)"},
        TRefusal{"BinaryScript", {"--out", "out/a.png", "--script", "out/binary.txt"},
                 "is not a text script (byte 0x1B on line 2)"},
        TRefusal{"ControlBytesInCommands", {"--out", "out/a.png", "--do", "key \x1b[31mred"},
                 "--do is not a text script (byte 0x1B on line 1)"},
        TRefusal{"DeleteByteInAKeyName", {"--out", "out/a.png", "--do", "key \x7f" "del"},
                 "unknown key \\x7Fdel"},
        TRefusal{"MissingScript", {"--out", "out/a.png", "--script", "out/none.txt"},
                 "cannot read out/none.txt"},
        TRefusal{"MissingOutputFolder", {"--out", "none/a.png"},
                 "a.png: there is no folder "},
        TRefusal{"MissingSubfolderOfASnap", {"--out", "out/a.png", "--do", "snap none/b.png"},
                 "b.png: there is no folder "},
        // Read no further than one byte past the limit: an endless file costs nothing.
        TRefusal{"EndlessDescription", {"--description", "/dev/zero", "--out", "out/a.png"},
                 "/dev/zero is longer than the 4194304 bytes a description may have"},
        TRefusal{"EndlessScript", {"--out", "out/a.png", "--script", "/dev/zero"},
                 "/dev/zero is longer than the 4194304 bytes a script may have"},
        TRefusal{"DirectoryAsDescription", {"--description", "out/scripts"},
                 "out/scripts is a directory, not a description"},
        // Before any window opens, so also without a display.
        TRefusal{"DirectoryToWatch", {"--watch", "out/scripts"},
                 "out/scripts is a directory, not a description"},
        // A file's name in a message is escaped as the script's bytes are.
        TRefusal{"FileNameWithControlBytes",
                 {"--description", "out/a\nb\x1b[2J.lfm", "--out", "out/a.png"},
                 "out/a\\x0Ab\\x1B[2J.lfm:2:3: unknown property Colour of TForm"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The edges of the command line: the values at the ends of what is accepted run, one past
// them, a missing value or a word too many print the usage (status 2).
TEST(SnapshotToolCommandLine, EdgeValuesRunAndExtraWordsAreRefused) {
  const fs::path dir = fs::path(NUV_TEST_OUTPUT_DIR) / "snapshot-tool" / "CommandLine";
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  // A script may hold CR and tab: a file written with CR LF line ends plays.
  std::ofstream(dir / "out" / "crlf.txt", std::ios::binary) << "move 10\t10\r\nclick\r\nsnap c.png\r\n";
  std::ofstream(dir / "ok.lfm") << "object Form1: TForm\nend\n";
  struct TCase {
    std::vector<std::string> Args;
    int Status;
  };
  const TCase cases[] = {
      {{"--scale", "1", "--out", "out/a.png"}, 0},
      {{"--scale", "4", "--out", "out/a.png"}, 0},
      {{"--scale", "0", "--out", "out/a.png"}, 2},
      {{"--scale", "5", "--out", "out/a.png"}, 2},
      {{"--scale", "14", "--out", "out/a.png"}, 2},
      {{"--scale"}, 2},
      {{"--out", "out/a.png", "--script", "out/crlf.txt"}, 0},
      {{"--check", "ok.lfm"}, 0},
      {{"--check"}, 2},
      {{"--check", "ok.lfm", "ok.lfm"}, 2},
      // The live preview is a mode of its own: nothing else on its command line.
      {{"--watch"}, 2},
      {{"--watch", "ok.lfm", "ok.lfm"}, 2},
      {{"--out", "out/a.png", "--watch", "ok.lfm"}, 2},
      {{"--list"}, 0},
      {{"--list", "extra"}, 2},
      {{"--out", "out/a.png", "stray"}, 2},
  };
  for (const TCase& c : cases) {
    std::string line;
    for (const std::string& a : c.Args) line += a + " ";
    const TRun r = RunTool(c.Args, dir);
    EXPECT_EQ(r.Status, c.Status) << line << "\n" << r.Err;
    if (c.Status == 2) {
      EXPECT_NE(r.Err.find("usage: nuv_snapshot"), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(fs::exists(dir / "out" / "c.png"));
}

// The rule keeps names below the output folder usable.
TEST(SnapshotToolNames, ASubfolderOfTheOutputFolderIsFine) {
  const fs::path dir = fs::path(NUV_TEST_OUTPUT_DIR) / "snapshot-tool" / "Subfolder";
  fs::remove_all(dir);
  fs::create_directories(dir / "out" / "sub");
  const TRun r = RunTool({"--out", "out/a.png", "--do", "snap sub/b.png; snap ./c.png"}, dir);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(fs::exists(dir / "out" / "sub" / "b.png"));
  EXPECT_TRUE(fs::exists(dir / "out" / "c.png"));
}
// Without any font the pictures are still written, and the program says once, in one line,
// why their text is missing.
TEST(SnapshotToolFonts, NoFontsAtAllIsSaidOnce) {
  const fs::path dir = fs::path(NUV_TEST_OUTPUT_DIR) / "snapshot-tool" / "NoFonts";
  fs::remove_all(dir);
  fs::create_directories(dir / "out" / "cache");
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                           (dir / "out" / "cache").string() +
                                           "</cachedir></fontconfig>\n";
  const TRun r = RunTool({"--out", "out/a.png", "--do", "click; snap b.png"}, dir,
                         {{"FONTCONFIG_FILE", (dir / "fonts.conf").string()}});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(fs::exists(dir / "out" / "b.png"));
  EXPECT_NE(r.Err.find("fontconfig finds no fonts at all"), std::string::npos) << r.Err;
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
}

// With fonts there is nothing to say.
TEST(SnapshotToolFonts, WithFontsNothingIsSaid) {
  const fs::path dir = fs::path(NUV_TEST_OUTPUT_DIR) / "snapshot-tool" / "Fonts";
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  const TRun r = RunTool({"--out", "out/a.png"}, dir);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
}

// Pango loads fontconfig's configuration on a thread of its own; the check for missing
// fonts must list them from that configuration, not have fontconfig load it once more
// while Pango's load is under way (a fifth of a program's start-up). Fontconfig's own
// debug output (FC_DEBUG=1024, on stdout) names every configuration file it loads.
TEST(SnapshotToolFonts, FontconfigConfigurationIsLoadedOnce) {
  const fs::path dir = fs::path(NUV_TEST_OUTPUT_DIR) / "snapshot-tool" / "FontconfigOnce";
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  const fs::path conf = dir / "fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><include ignore_missing=\"yes\">"
                         "/etc/fonts/fonts.conf</include></fontconfig>\n";
  const TRun r = RunTool({"--out", "out/a.png", "--do", "click; snap b.png"}, dir,
                         {{"FONTCONFIG_FILE", conf.string()}, {"FC_DEBUG", "1024"}});
  EXPECT_EQ(r.Status, 0) << r.Err;
  const std::string loading = "Loading config file from " + conf.string() + "\n";
  size_t loads = 0;
  for (size_t at = r.Out.find(loading); at != std::string::npos; at = r.Out.find(loading, at + 1))
    ++loads;
  EXPECT_EQ(loads, 1u) << r.Out.substr(0, 2000);
}

#endif  // NUV_SNAPSHOT_TOOL
