#pragma once
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>


namespace Nuv {

/// An ordered list of strings (not sorted: lines stay in the order added).
class NUV_API TStringList {
 public:
  int Add(const std::string& s) {
    FItems.push_back(s);
    return static_cast<int>(FItems.size()) - 1;
  }
  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int i) const { return FItems.at(static_cast<size_t>(i)); }
  const std::string& operator[](int i) const { return Strings(i); }
  void Clear() { FItems.clear(); }
  bool Sorted() const { return false; }
  /// Lines joined, each followed by a line feed.
  std::string Text() const {
    std::string out;
    for (const auto& s : FItems) out += s + "\n";
    return out;
  }
  const std::vector<std::string>& Items() const { return FItems; }

 private:
  std::vector<std::string> FItems;
};

}  // namespace Nuv
