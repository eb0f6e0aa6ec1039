#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/Set.h>
#include <nuvcontrols/graphics/Color.h>

namespace Nuv {

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
/// A set of TFontStyle (bit n for ordinal n): `{fsBold, fsItalic}`, `fsBold | fsItalic`.
using TFontStyles = TSet<TFontStyle, uint8_t>;
/// Joining two TFontStyle kinds gives this set.
template <>
struct TSetOf<TFontStyle> {
  using Type = TFontStyles;
};

/// How lines and outlines are drawn: colour, style and width in pixels.
class NUV_API TPen {
 public:
  /// Line colour.
  ///@{
  TGraphicsColor Color() const { return FColor; }
  void SetColor(TGraphicsColor v) { FColor = v; }
  ///@}
  /// Solid, dashed, dotted or clear.
  ///@{
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v) { FStyle = v; }
  ///@}
  /// Line width in pixels; values below 1 are taken as 1.
  ///@{
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v < 1 ? 1 : v; }
  ///@}
  void Assign(const TPen& o) { FColor = o.FColor; FStyle = o.FStyle; FWidth = o.FWidth; }

 private:
  TGraphicsColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
};

/// How areas are filled: colour and style.
class NUV_API TBrush {
 public:
  /// Fill colour.
  ///@{
  TGraphicsColor Color() const { return FColor; }
  void SetColor(TGraphicsColor v) { FColor = v; }
  ///@}
  /// Solid fill, or clear (nothing is filled; text is drawn without background).
  ///@{
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle v) { FStyle = v; }
  ///@}
  void Assign(const TBrush& o) { FColor = o.FColor; FStyle = o.FStyle; }

 private:
  TGraphicsColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

/// Name "default" and Size 0 mean the layer's default font (DejaVu through "Sans", 10 pt at
/// 96 dpi); Color clDefault means clWindowText.
class NUV_API TFont {
 public:
  /// Font family name; "default" selects the layer's default font.
  ///@{
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { FName = v; Changed(); }
  ///@}
  ///@{
  /// Size in points; 0 selects the default size. Text is drawn at most at 384 points.
  int Size() const { return FSize; }
  void SetSize(int v) { FSize = v; Changed(); }
  ///@}
  /// Bold, italic, underline and strike-out.
  ///@{
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v) { FStyle = v; Changed(); }
  ///@}
  /// Text colour; clDefault means clWindowText.
  ///@{
  TGraphicsColor Color() const { return FColor; }
  void SetColor(TGraphicsColor v) { FColor = v; Changed(); }
  ///@}
  void Assign(const TFont& o) {
    FName = o.FName; FSize = o.FSize; FStyle = o.FStyle; FColor = o.FColor; Changed();
  }
  bool IsDefault() const {
    return FName == "default" && FSize == 0 && FStyle == TFontStyles{} && FColor == clDefault;
  }
  bool SameAs(const TFont& o) const {
    return FName == o.FName && FSize == o.FSize && FStyle == o.FStyle && FColor == o.FColor;
  }
  /// Called after every write; the owning control turns it into its font-changed message.
  std::function<void()> OnChange;
  /// Bumped on every write, so text caches can tell when to re-shape.
  uint64_t Generation() const { return FGeneration; }

 private:
  void Changed() { ++FGeneration; if (OnChange) OnChange(); }
  std::string FName = "default";
  int FSize = 0;
  TFontStyles FStyle{};
  TGraphicsColor FColor = clDefault;
  uint64_t FGeneration = 0;
};

}  // namespace Nuv
