/*
 * Feeds malformed and oversized form descriptions to the reader and checks that each is refused
 * with an EReadError at the right place. A table pairs small texts with the expected line and
 * column and drives two tests: one reads each text as it stands and checks that the root is
 * untouched, the other repeats the reads with CR and CR LF line ends. Further tests build huge
 * inputs against the default limits and check message length, escaping and cleanup after a failed
 * create.
 */
#include <gtest/gtest.h>

#include <string>

#include <nuvcontrols/streaming/FormStream.h>
#include "streaming_test_classes.h"

using namespace Nuv;
using namespace std::string_literals;
using StreamTest::TRoot;

namespace {

const std::string H = "object Root: TStreamRoot\n";

std::string Nested(int levels, bool indent = true) {
  std::string s = H;
  for (int i = 0; i < levels; ++i)
    s += std::string(indent ? 2 * (i + 1) : 0, ' ') + "object N: TStreamItem\n";
  return s;
}

struct ErrorCase {
  const char* Title;
  std::string Text;
  const char* Where;  // expected "LINE:COLUMN:" prefix of the message
};

// Small limits, so the limit cases stay short; every other case is well inside them.
TReadLimits SmallLimits() {
  TReadLimits l;
  // The limit cases go one step over these numbers: four nested objects against a depth of 3, five
  // objects against 4, nine string bytes against 8. The root counts towards both depth and
  // objects.
  l.MaxTextBytes = 400;
  l.MaxDepth = 3;
  l.MaxObjects = 4;
  l.MaxStringBytes = 8;
  return l;
}

// Columns count from 1, and a text that ends too early is reported just past its last byte: "
// Count =" gives 2:10. A string that grows too long by concatenation is reported at its first
// quote. The NUL case needs the s suffix, since a plain literal would be cut at the zero byte.
const ErrorCase kCases[] = {
    {"empty text", "", "1:1:"},
    {"only blanks", "  \n\n", "3:1:"},
    {"garbage bytes", "\xff\xfe garbage", "1:1:"},
    // A UTF-8 byte-order mark is skipped at the start only, and columns count after it.
    {"byte-order mark then an error", "\xEF\xBB\xBF" + H + "  Bogus = 1\nend\n", "2:3:"},
    {"byte-order mark then a bad first word", "\xEF\xBB\xBF" "objekt Root: TStreamRoot\nend\n", "1:1:"},
    {"byte-order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + H + "end\n", "1:1:"},
    {"byte-order mark after a blank", " \xEF\xBB\xBF" + H + "end\n", "1:2:"},
    {"half a byte-order mark", "\xEF\xBB" + H + "end\n", "1:1:"},
    {"stray character", H + "  Count = 1 @\nend\n", "2:13:"},
    {"NUL byte", H + "  Count = 1\0\nend\n"s, "2:12:"},
    {"truncated after a property", H + "  Count = 1\n", "3:1:"},
    {"truncated before a value", H + "  Count =", "2:10:"},
    {"truncated inside a child", H + "  object A: TStreamItem\n    Count = 1\n  end\n", "5:1:"},
    {"end without object", H + "end\nend\n", "3:1:"},
    {"end first", "end\n", "1:1:"},
    {"missing =", H + "  Count 1\nend\n", "2:9:"},
    {"unknown class", H + "  object X: TNoSuchClass\n  end\nend\n", "2:13:"},
    {"class that cannot be created", H + "  object X: TComponent\n  end\nend\n", "2:13:"},
    {"top class is not root's", "object Root: TStreamItem\nend\n", "1:14:"},
    {"unknown property", H + "  Bogus = 1\nend\n", "2:3:"},
    {"unknown sub-property", H + "  Font.Bogus = 1\nend\n", "2:8:"},
    {"sub-property of a plain value", H + "  Count.X = 1\nend\n", "2:9:"},
    {"object property given a value", H + "  Font = 1\nend\n", "2:3:"},
    {"string for integer", H + "  Count = 'abc'\nend\n", "2:11:"},
    {"integer for string", H + "  Caption = 12\nend\n", "2:13:"},
    {"integer for boolean", H + "  Active = 1\nend\n", "2:12:"},
    {"identifier for set", H + "  Options = soA\nend\n", "2:13:"},
    {"bad enum member", H + "  Kind = tkHuge\nend\n", "2:10:"},
    {"bad set member", H + "  Options = [soA, soZ]\nend\n", "2:19:"},
    {"integer overflow", H + "  Count = 99999999999\nend\n", "2:11:"},
    {"sixty digits", H + "  Count = " + std::string(60, '9') + "\nend\n", "2:11:"},
    {"below Int32", H + "  Count = -2147483649\nend\n", "2:11:"},
    {"outside the table's range", H + "  Limited = 11\nend\n", "2:13:"},
    {"number glued to letters", H + "  Count = 12abc\nend\n", "2:11:"},
    {"colour wider than 32 bits", H + "  Color = $100000000\nend\n", "2:11:"},
    {"unknown colour", H + "  Color = clNoSuch\nend\n", "2:11:"},
    {"cursor out of range", H + "  Cursor = 40000\nend\n", "2:12:"},
    {"unknown cursor", H + "  Cursor = crNoSuch\nend\n", "2:12:"},
    {"unterminated string", H + "  Caption = 'abc\nend\n", "2:13:"},
    {"unterminated string at end", H + "  Caption = 'abc", "2:13:"},
    {"# without code", H + "  Caption = #\nend\n", "2:13:"},
    {"character code too large", H + "  Caption = 'a'#1114112\nend\n", "2:16:"},
    {"first surrogate code", H + "  Caption = 'a'#55296\nend\n", "2:16:"},
    {"last surrogate code", H + "  Caption = 'a'#$DFFF\nend\n", "2:16:"},
    {"+ without string", H + "  Caption = 'a' + 1\nend\n", "2:19:"},
    {"method not found", H + "  OnClick = NoSuch\nend\n", "2:13:"},
    {"method of the wrong kind", H + "  OnMouseDown = ItemClick\nend\n", "2:17:"},
    {"field of another class", H + "  object Other1: TStreamItem\n  end\nend\n", "2:18:"},
    {"duplicate name", H + "  object A: TStreamItem\n  end\n  object A: TStreamItem\n  end\nend\n",
     "4:10:"},
    {"error after valid children",
     H + "  object A: TStreamItem\n  end\n  object B: TStreamItem\n    Kind = tkHuge\n  end\nend\n",
     "5:12:"},
    {"too deep", Nested(3), "4:7:"},
    {"too many objects",
     H + "  object A: TStreamItem\n  end\n  object B: TStreamItem\n  end\n"
         "  object C: TStreamItem\n  end\n  object D: TStreamItem\n  end\nend\n",
     "8:3:"},
    {"overlong string", H + "  Caption = 'abcdefghi'\nend\n", "2:13:"},
    {"overlong concatenation", H + "  Caption = 'abcd' +\n    'efghi'\nend\n", "2:13:"},
    {"overlong text", H + std::string(400, ' ') + "end\n", "1:1:"},
};

class StreamingReadErrors : public ::testing::TestWithParam<ErrorCase> {
 protected:
  static void SetUpTestSuite() { StreamTest::RegisterTestClasses(); }
};

TEST_P(StreamingReadErrors, RejectsWithPositionAndLeavesRootAsItWas) {
  const ErrorCase& c = GetParam();
  TRoot root(nullptr);
  root.SetName("Keep");
  root.Count = 7;
  root.Caption = "keep";
  try {
    ReadComponentFromText(root, c.Text, SmallLimits());
    ADD_FAILURE() << "accepted";
  } catch (const EReadError& e) {
    const std::string msg = e.what();
    // The message opens with the position and a space, so the part before the first space is
    // compared; the exception's own Line and Column must agree with it.
    EXPECT_EQ(msg.substr(0, msg.find(' ')), c.Where) << msg;
    EXPECT_EQ(std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ":", c.Where);
  }
  EXPECT_EQ(root.Name(), "Keep");
  EXPECT_EQ(root.Count, 7);
  EXPECT_EQ(root.Caption, "keep");
  EXPECT_EQ(root.ComponentCount(), 0);
  EXPECT_TRUE(root.Items.empty());
  EXPECT_EQ(root.Item1, nullptr);
  EXPECT_TRUE(root.EventBindings().empty());
  EXPECT_EQ(root.LoadedCalls, 0);
  EXPECT_FALSE(root.SetWhileLoading);
}

INSTANTIATE_TEST_SUITE_P(Streaming, StreamingReadErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           // gtest wants unique names of letters, digits and underscores, so
                           // titles must still differ once every other character has become an
                           // underscore: "missing =" turns into "missing__".
                           std::string n;
                           for (const char* p = info.param.Title; *p; ++p)
                             n += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ||
                                          (*p >= '0' && *p <= '9')
                                      ? *p
                                      : '_';
                           return n;
                         });

class StreamingReadHostile : public ::testing::Test {
 protected:
  // Either suite may run alone under a filter, so each registers the classes, and
  // RegisterTestClasses has to bear repeated calls in one process.
  static void SetUpTestSuite() { StreamTest::RegisterTestClasses(); }
};

TEST_F(StreamingReadHostile, DeepNestingIsRefusedAtTheDefaultLimit) {
  TRoot root(nullptr);
  try {
    ReadComponentFromText(root, Nested(100000, false));
    ADD_FAILURE() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), 1 + TReadLimits{}.MaxDepth);
  }
  EXPECT_EQ(root.ComponentCount(), 0);
}

// Every case reports the same line and column whether its lines end in LF, CR or CR LF.
TEST_F(StreamingReadHostile, LineAndColumnAreTheSameForEveryLineEnding) {
  for (const ErrorCase& c : kCases) {
    for (const char* ending : {"\r", "\r\n"}) {
      std::string text;
      for (char ch : c.Text) text += ch == '\n' ? std::string(ending) : std::string(1, ch);
      SCOPED_TRACE(std::string(c.Title) + (ending[1] ? " (CR LF)" : " (CR)"));
      TReadLimits limits = SmallLimits();
      // CR LF at most doubles a text, so 800 keeps the size limit out of the other cases. The
      // overlong text keeps 400: its 429 bytes are otherwise a valid description and would be
      // accepted under 800.
      limits.MaxTextBytes = std::string_view(c.Title) == "overlong text" ? 400 : 800;
      TRoot root(nullptr);
      try {
        ReadComponentFromText(root, text, limits);
        ADD_FAILURE() << "accepted";
      } catch (const EReadError& e) {
        EXPECT_EQ(std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ":", c.Where)
            << e.what();
      }
    }
  }
}

// Names from the text are cut in messages, whatever their length; the message says how long
// the name was. Control bytes never reach a message raw.
TEST_F(StreamingReadHostile, LongNamesAreCutInMessages) {
  TRoot root(nullptr);
  const std::string name(3u << 20, 'A');
  for (const std::string& text :
       {H + "  " + name + " = 1\nend\n", H + "  object X: " + name + "\n  end\nend\n",
        H + "  Color = cl" + name + "\nend\n", H + "  OnClick = " + name + "\nend\n"}) {
    try {
      ReadComponentFromText(root, text);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      const std::string msg = e.what();
      EXPECT_LT(msg.size(), 400u) << msg.substr(0, 500);
      // The colour's name includes its cl, so its length is given as 3145730 bytes, the others' as
      // 3145728.
      EXPECT_NE(msg.find(std::to_string(name.size() + (text.find("cl" + name) != std::string::npos ? 2 : 0)) + " bytes"),
                std::string::npos)
          << msg.substr(0, 300);
    }
  }
  // Control bytes and bytes that are not valid UTF-8 become hex escapes, and a backslash is
  // doubled so that it cannot be mistaken for one; the valid pair C3 A9 passes unchanged.
  EXPECT_EQ(MessageExcerpt("a\x01\x1b[2Jb\\c\xff\xC3\xA9"), "a\\x01\\x1B[2Jb\\\\c\\xFF\xC3\xA9");
  EXPECT_EQ(MessageExcerpt(std::string(10, 'x'), 4), "xxxx... (10 bytes)");
}

TEST_F(StreamingReadHostile, CreateLeavesNothingBehindOnError) {
  TRoot owner(nullptr);
  EXPECT_THROW(CreateComponentFromText(H + "  object A: TStreamItem\n  end\n  Kind = x\nend\n", &owner),
               EReadError);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
