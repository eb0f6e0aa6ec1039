#pragma once
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace Nuv {

/// A set of the kinds of an enumeration E (kinds 0 .. bits of Storage - 1): bit n holds
/// kind n, as stored in form text and in the layer's messages. Built from its kinds only,
/// `{akRight, akBottom}` or `akRight | akBottom`, never from an integer, so a set cannot be
/// built wrong by accident; FromBits and ToBits cross to the stored bits on purpose.
template <class E, class Storage = uint32_t>
class TSet {
  static_assert(std::is_enum_v<E> && std::is_unsigned_v<Storage>);

 public:
  /// The empty set.
  constexpr TSet() = default;
  /// The set of one kind.
  constexpr TSet(E kind) : FBits(Bit(kind)) {}  // NOLINT: a kind is a set of one
  /// The set of these kinds.
  constexpr TSet(std::initializer_list<E> kinds) {
    for (E k : kinds) FBits = static_cast<Storage>(FBits | Bit(k));
  }
  /// The set whose bit n holds kind n (stored bits, form text, key data).
  static constexpr TSet FromBits(Storage bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }
  /// Bit n set for each kind n in the set.
  constexpr Storage ToBits() const { return FBits; }

  /// Whether kind is in the set.
  constexpr bool Contains(E kind) const { return (FBits & Bit(kind)) != 0; }
  /// Whether the set has no kind.
  constexpr bool Empty() const { return FBits == 0; }
  /// True when the set is not empty: `if (shift & ssCtrl)`.
  constexpr explicit operator bool() const { return FBits != 0; }
  /// Adds kind.
  constexpr TSet& Include(E kind) { return *this |= kind; }
  /// Takes kind out.
  constexpr TSet& Exclude(E kind) { return *this -= kind; }

  /// Union, intersection and difference.
  friend constexpr TSet operator|(TSet a, TSet b) { return FromBits(static_cast<Storage>(a.FBits | b.FBits)); }
  friend constexpr TSet operator&(TSet a, TSet b) { return FromBits(static_cast<Storage>(a.FBits & b.FBits)); }
  friend constexpr TSet operator-(TSet a, TSet b) {
    return FromBits(static_cast<Storage>(a.FBits & static_cast<Storage>(~b.FBits)));
  }
  /// The kinds in one of the two sets but not both.
  friend constexpr TSet operator^(TSet a, TSet b) { return FromBits(static_cast<Storage>(a.FBits ^ b.FBits)); }
  constexpr TSet& operator|=(TSet o) { return *this = *this | o; }
  constexpr TSet& operator&=(TSet o) { return *this = *this & o; }
  constexpr TSet& operator-=(TSet o) { return *this = *this - o; }
  friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }
  friend constexpr bool operator!=(TSet a, TSet b) { return a.FBits != b.FBits; }

 private:
  static constexpr Storage Bit(E kind) {
    return static_cast<Storage>(Storage{1} << static_cast<unsigned>(kind));
  }
  Storage FBits = 0;
};

/// Names the set type of an enumeration of kinds, so that `kind | kind` gives that set.
template <class E>
struct TSetOf {};

/// Two kinds joined are the set of both (not the integer or of their ordinals).
template <class E, class S = typename TSetOf<E>::Type>
constexpr S operator|(E a, E b) {
  return S{a, b};
}

}  // namespace Nuv
