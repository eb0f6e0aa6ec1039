#pragma once
// The documentation gallery: one form per control showing it in every colour scheme (rows)
// and every visual state (columns), registered as forms the snapshot tool can render.
#include <string>
#include <vector>

namespace Gallery {

// The registered form classes of the gallery, each written to docs/gallery-<suffix>.png
// where the class is "Gallery<Suffix>" (GalleryButton -> docs/gallery-button.png).
const std::vector<std::string>& FormClasses();
std::string ImageName(const std::string& formClass);

}  // namespace Gallery
