// The syntax of form descriptions: tokens, values and the object tree, with positions.
#include <nuvcontrols/streaming/FormParser.h>

#include <climits>

namespace Nuv::FormText {

void Fail(TTextPos pos, const std::string& what) { throw EReadError(pos.Line, pos.Column, what); }

namespace {

// Literals beyond this magnitude fit no property (the widest is a colour's 32-bit pattern);
// accumulation stops here so that no digit string can overflow.
constexpr int64_t kLiteralCap = int64_t{1} << 40;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

// ASCII classes by hand: <cctype> takes int and is undefined for negative chars.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) { return IsLetter(c) || IsDigit(c); }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}


void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void CheckStringSize(size_t size, TTextPos pos, const TReadLimits& limits) {
  if (size > limits.MaxStringBytes)
    Fail(pos, "string longer than " + std::to_string(limits.MaxStringBytes) + " bytes");
}

enum class TTokKind : uint8_t { Ident, Integer, String, Symbol, End };

struct TToken {
  TTokKind Kind = TTokKind::End;
  TTextPos Pos;
  size_t Offset = 0;  // of its first byte in the text
  std::string Text;  // identifier or string value
  int64_t Int = 0;
  bool IntOverflow = false;
  char Sym = 0;
};

class TLexer {
 public:
  TLexer(std::string_view text, const TReadLimits& limits) : FText(text), FLimits(limits) {
    // The byte-order mark many editors put at the start of a UTF-8 file is no part of the
    // description: skipped, and the first line's columns count from after it.
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
  }

  const TToken& Peek() {
    if (!FHasPeek) {
      FPeek = Scan();
      FHasPeek = true;
    }
    return FPeek;
  }
  TToken Next() {
    Peek();
    FHasPeek = false;
    return std::move(FPeek);
  }

  // Where a check goes on after an error: the line after the one a token starts on (at offset,
  // pos), or after the line scanning stopped on, passing over lines that cannot start a
  // property, an object or its end (the rest of a value written over several lines: '+ ...',
  // a string, a number).
  void ResumeAfterLineOf(size_t offset, TTextPos pos) {
    FPos = offset;
    FLine = pos.Line;
    FColumn = pos.Column;
    ResumeAfterCurrentLine();
  }
  void ResumeAfterCurrentLine() {
    FHasPeek = false;
    for (;;) {
      const int line = FLine;
      while (!AtEnd() && FLine == line) Advance();
      while (!AtEnd() && (Cur() == ' ' || Cur() == '\t' || Cur() == '\r' || Cur() == '\n')) Advance();
      if (AtEnd() || IsLetter(Cur())) return;
    }
  }

 private:
  bool AtEnd() const { return FPos >= FText.size(); }
  char Cur() const { return FText[FPos]; }
  char At(size_t ahead) const {
    return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
  }
  // A line ends at LF, at CR, or at the pair CR LF, which counts once.
  void Advance() {
    const char c = FText[FPos];
    const bool lf = c == '\n' && !(FPos > 0 && FText[FPos - 1] == '\r');
    if (c == '\r' || lf) {
      if (FLine < INT_MAX) ++FLine;
      FColumn = 1;
    } else if (c != '\n' && FColumn < INT_MAX) {
      ++FColumn;
    }
    ++FPos;
  }
  TTextPos Here() const { return {FLine, FColumn}; }

  TToken Scan() {
    while (!AtEnd() && (Cur() == ' ' || Cur() == '\t' || Cur() == '\r' || Cur() == '\n')) Advance();
    TToken t;
    t.Pos = Here();
    t.Offset = FPos;
    if (AtEnd()) return t;
    const char c = Cur();
    if (IsLetter(c)) {
      t.Kind = TTokKind::Ident;
      const size_t start = FPos;
      while (!AtEnd() && IsIdentChar(Cur())) Advance();
      t.Text.assign(FText.substr(start, FPos - start));
      return t;
    }
    if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && (IsDigit(At(1)) || At(1) == '$'))) {
      ScanInteger(t);
      return t;
    }
    if (c == '\'' || c == '#') {
      ScanString(t);
      return t;
    }
    if (c == '=' || c == ':' || c == '.' || c == ',' || c == '[' || c == ']' || c == '+') {
      t.Kind = TTokKind::Symbol;
      t.Sym = c;
      Advance();
      return t;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F)
      Fail(t.Pos, std::string("unexpected character '") + c + "'");
    Fail(t.Pos, "unexpected character #" + std::to_string(byte));
  }

  // Decimal or $hex digits into value, saturating at kLiteralCap.
  bool ScanDigits(int64_t& value, bool& overflow) {
    const int base = Cur() == '$' ? 16 : 10;
    if (base == 16) Advance();
    bool any = false;
    while (!AtEnd()) {
      const int d = base == 16 ? HexValue(Cur()) : (IsDigit(Cur()) ? Cur() - '0' : -1);
      if (d < 0) break;
      any = true;
      if (!overflow) {
        value = value * base + d;
        if (value > kLiteralCap) overflow = true;
      }
      Advance();
    }
    return any;
  }

  void ScanInteger(TToken& t) {
    t.Kind = TTokKind::Integer;
    bool negative = false;
    if (Cur() == '-' || Cur() == '+') {
      negative = Cur() == '-';
      Advance();
    }
    int64_t value = 0;
    if (!ScanDigits(value, t.IntOverflow)) Fail(t.Pos, "hexadecimal digits expected");
    if (!AtEnd() && (IsIdentChar(Cur()) || Cur() == '.')) Fail(t.Pos, "invalid number");
    t.Int = negative ? -value : value;
  }

  void ScanString(TToken& t) {
    t.Kind = TTokKind::String;
    while (!AtEnd() && (Cur() == '\'' || Cur() == '#')) {
      if (Cur() == '\'') {
        Advance();
        for (;;) {
          if (AtEnd() || Cur() == '\n' || Cur() == '\r') Fail(t.Pos, "unterminated string");
          if (Cur() == '\'') {
            Advance();
            if (AtEnd() || Cur() != '\'') break;
          }
          t.Text += Cur();
          Advance();
          CheckStringSize(t.Text.size(), t.Pos, FLimits);
        }
      } else {
        const TTextPos codePos = Here();
        Advance();
        int64_t code = 0;
        bool overflow = false;
        if (AtEnd() || !(IsDigit(Cur()) || Cur() == '$') || !ScanDigits(code, overflow))
          Fail(codePos, "character code expected after #");
        if (overflow || code > kMaxCodePoint || (code >= 0xD800 && code <= 0xDFFF))
          Fail(codePos, "character code out of range");
        AppendUtf8(t.Text, static_cast<uint32_t>(code));
        CheckStringSize(t.Text.size(), t.Pos, FLimits);
      }
    }
  }

  std::string_view FText;
  const TReadLimits& FLimits;
  size_t FPos = 0;
  int FLine = 1;
  int FColumn = 1;
  TToken FPeek;
  bool FHasPeek = false;
};

class TParser {
 public:
  // With errors given, an error inside an object's body is kept there and the parse goes on
  // at the next line that can start a property, an object or an 'end'; the rest end it.
  TParser(std::string_view text, const TReadLimits& limits, std::vector<EReadError>* errors = nullptr)
      : FLex(text, limits), FLimits(limits), FErrors(errors) {}

  // Objects are parsed with an explicit stack, so hostile nesting costs no native stack.
  std::unique_ptr<TObjectNode> Parse() {
    TToken first = FLex.Next();
    if (!IsKeyword(first, "object")) {
      if (first.Kind == TTokKind::End) Fail(first.Pos, "empty description: 'object' expected");
      Fail(first.Pos, "'object' expected");
    }
    FTop = Header(first.Pos, 1);
    std::vector<TObjectNode*> open{FTop.get()};
    while (!open.empty()) {
      TToken t;
      try {
        t = FLex.Next();
      } catch (const EReadError& e) {
        Keep(e);
        FLex.ResumeAfterCurrentLine();
        continue;
      }
      if (t.Kind == TTokKind::End) Fail(t.Pos, "unexpected end of text: 'end' expected");
      if (IsKeyword(t, "end")) {
        open.pop_back();
        continue;
      }
      if (IsKeyword(t, "object")) {
        auto child = Header(t.Pos, open.size() + 1);
        TObjectNode* raw = child.get();
        open.back()->Children.push_back(std::move(child));
        open.push_back(raw);
        continue;
      }
      if (t.Kind != TTokKind::Ident) {
        Keep(EReadError(t.Pos.Line, t.Pos.Column, "property name, 'object' or 'end' expected"));
        FLex.ResumeAfterLineOf(t.Offset, t.Pos);
        continue;
      }
      // Where the property starts, without copying its name, which may be long.
      const size_t nameOffset = t.Offset;
      const TTextPos namePos = t.Pos;
      try {
        open.back()->Props.push_back(Property(std::move(t)));
      } catch (const EReadError& e) {
        Keep(e);
        FLex.ResumeAfterLineOf(nameOffset, namePos);
      }
    }
    const TToken& after = FLex.Peek();
    if (after.Kind != TTokKind::End) Fail(after.Pos, "text after the final 'end'");
    return std::move(FTop);
  }

  // For a check: what was read up to an error that ends the parse, and that error kept.
  std::unique_ptr<TObjectNode> ParseKeepingWhatWasRead() {
    try {
      return Parse();
    } catch (const EReadError& e) {
      Record(e);
      return std::move(FTop);
    }
  }

 private:
  static bool IsKeyword(const TToken& t, std::string_view word) {
    return t.Kind == TTokKind::Ident && SameText(t.Text, word);
  }

  TToken ExpectIdent(const char* what) {
    TToken t = FLex.Next();
    if (t.Kind == TTokKind::End) Fail(t.Pos, std::string("unexpected end of text: ") + what + " expected");
    if (t.Kind != TTokKind::Ident) Fail(t.Pos, std::string(what) + " expected");
    return t;
  }

  std::unique_ptr<TObjectNode> Header(TTextPos pos, size_t depth) {
    if (depth > static_cast<size_t>(FLimits.MaxDepth < 0 ? 0 : FLimits.MaxDepth))
      Fail(pos, "objects nested deeper than " + std::to_string(FLimits.MaxDepth));
    if (++FObjects > static_cast<size_t>(FLimits.MaxObjects < 0 ? 0 : FLimits.MaxObjects))
      Fail(pos, "more than " + std::to_string(FLimits.MaxObjects) + " objects");
    auto node = std::make_unique<TObjectNode>();
    node->Pos = pos;
    TToken first = ExpectIdent("object name");
    const TToken& colon = FLex.Peek();
    if (colon.Kind == TTokKind::Symbol && colon.Sym == ':') {
      FLex.Next();
      TToken cls = ExpectIdent("class name");
      node->Name = std::move(first.Text);
      node->NamePos = first.Pos;
      node->ClassName = std::move(cls.Text);
      node->ClassPos = cls.Pos;
    } else {
      node->ClassName = std::move(first.Text);
      node->ClassPos = node->NamePos = first.Pos;
    }
    return node;
  }

  TPropNode Property(TToken name) {
    TPropNode p;
    p.Path.push_back(std::move(name.Text));
    p.PathPos.push_back(name.Pos);
    for (;;) {
      TToken t = FLex.Next();
      if (t.Kind == TTokKind::Symbol && t.Sym == '.') {
        TToken part = ExpectIdent("property name");
        p.Path.push_back(std::move(part.Text));
        p.PathPos.push_back(part.Pos);
        continue;
      }
      if (t.Kind == TTokKind::Symbol && t.Sym == '=') break;
      if (t.Kind == TTokKind::End) Fail(t.Pos, "unexpected end of text: '=' expected");
      Fail(t.Pos, "'=' expected");
    }
    p.Value = Value();
    return p;
  }

  TValueNode Value() {
    TToken t = FLex.Next();
    TValueNode v;
    v.Pos = t.Pos;
    switch (t.Kind) {
      case TTokKind::Integer:
        v.Kind = TValueKind::Integer;
        v.Int = t.Int;
        v.IntOverflow = t.IntOverflow;
        return v;
      case TTokKind::Ident:
        v.Kind = TValueKind::Ident;
        v.Str = std::move(t.Text);
        return v;
      case TTokKind::String: {
        v.Kind = TValueKind::String;
        v.Str = std::move(t.Text);
        while (FLex.Peek().Kind == TTokKind::Symbol && FLex.Peek().Sym == '+') {
          FLex.Next();
          TToken more = FLex.Next();
          if (more.Kind == TTokKind::End) Fail(more.Pos, "unexpected end of text: string expected");
          if (more.Kind != TTokKind::String) Fail(more.Pos, "string expected after '+'");
          v.Str += more.Text;
          CheckStringSize(v.Str.size(), v.Pos, FLimits);
        }
        return v;
      }
      case TTokKind::Symbol:
        if (t.Sym == '[') {
          v.Kind = TValueKind::Set;
          SetItems(v);
          return v;
        }
        Fail(t.Pos, "value expected");
      case TTokKind::End:
        Fail(t.Pos, "unexpected end of text: value expected");
    }
    Fail(t.Pos, "value expected");
  }

  void SetItems(TValueNode& v) {
    const TToken& first = FLex.Peek();
    if (first.Kind == TTokKind::Symbol && first.Sym == ']') {
      FLex.Next();
      return;
    }
    for (;;) {
      TToken item = ExpectIdent("set member");
      v.Items.push_back({std::move(item.Text), item.Pos});
      TToken sep = FLex.Next();
      if (sep.Kind == TTokKind::Symbol && sep.Sym == ']') return;
      if (sep.Kind == TTokKind::Symbol && sep.Sym == ',') continue;
      if (sep.Kind == TTokKind::End) Fail(sep.Pos, "unexpected end of text: ']' expected");
      Fail(sep.Pos, "',' or ']' expected");
    }
  }

  // Keeps an error to go on after, or throws it when not checking or when there are many.
  void Keep(const EReadError& e) {
    if (!FErrors) throw e;
    if (FErrors->size() >= kMaxKeptErrors)
      Fail({e.Line(), e.Column()}, "more than " + std::to_string(kMaxKeptErrors) + " errors: the check stops here");
    Record(e);
  }
  // Going on from an earlier line may meet the same place again: kept once.
  void Record(const EReadError& e) {
    if (!FErrors->empty()) {
      const EReadError& last = FErrors->back();
      if (e.Line() != last.Line() ? e.Line() < last.Line() : e.Column() <= last.Column()) return;
    }
    FErrors->push_back(e);
  }

  static constexpr size_t kMaxKeptErrors = 100;
  TLexer FLex;
  const TReadLimits& FLimits;
  std::vector<EReadError>* FErrors;
  std::unique_ptr<TObjectNode> FTop;
  size_t FObjects = 0;
};

}  // namespace

std::unique_ptr<TObjectNode> ParseFormText(std::string_view text, const TReadLimits& limits) {
  if (text.size() > limits.MaxTextBytes)
    Fail({1, 1}, "description longer than " + std::to_string(limits.MaxTextBytes) + " bytes");
  return TParser(text, limits).Parse();
}

std::unique_ptr<TObjectNode> ParseFormTextForCheck(std::string_view text, const TReadLimits& limits,
                                                   std::vector<EReadError>& errors) {
  if (text.size() > limits.MaxTextBytes) {
    errors.emplace_back(1, 1, "description longer than " + std::to_string(limits.MaxTextBytes) + " bytes");
    return nullptr;
  }
  return TParser(text, limits, &errors).ParseKeepingWhatWasRead();
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace Nuv::FormText
