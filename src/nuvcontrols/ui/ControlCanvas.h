#pragma once
#include <memory>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>

namespace Nuv {

class TControl;
class TControlCanvasTarget;

/// The canvas a control paints itself on, as TCustomControl and TGraphicControl give it: it
/// draws into the form's back buffer at the control's place, clipped to what of the control
/// is visible (and, during a paint cycle, to the area being painted). It lives as long as the
/// control it was made for.
class NUV_API TControlCanvas {
 public:
  explicit TControlCanvas(const TControl& control);
  ~TControlCanvas();
  TControlCanvas(const TControlCanvas&) = delete;
  TControlCanvas& operator=(const TControlCanvas&) = delete;

  /// The canvas drawing into the control's place.
  TCanvas& Canvas() { return FCanvas; }

 private:
  std::unique_ptr<TControlCanvasTarget> FTarget;
  TCanvas FCanvas;
};

/// A control class Base (TControl or a class derived from it) with a canvas of its own to
/// paint itself on, made with the control and freed with it: the base of TCustomControl and
/// TGraphicControl.
template <class Base>
class NUV_API TSelfPaintingControl : public Base {
 public:
  using Base::Base;

  /// The canvas the control paints itself on (see TControlCanvas).
  TCanvas& Canvas() { return FCanvas.Canvas(); }

 private:
  TControlCanvas FCanvas{*this};
};

}  // namespace Nuv
