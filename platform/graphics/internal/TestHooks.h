#pragma once
// Switches for the tests of the graphics layer's fast paths, which a normal run never
// leaves: with them a test can show that the other path draws the same pixels. Internal
// (not installed); nothing in the library or its programs calls them.

namespace Nuv::TestHooks {

// True makes every raster kernel take its portable path, which machines with AVX2 otherwise
// never take. Default false.
void SetPortableKernelsOnly(bool portable);
bool PortableKernelsOnly();

// False makes every text be drawn by cairo afresh, never replayed from an earlier drawing of
// it over the same pixels; switching it also forgets every drawing kept. Default true.
void SetTextReplay(bool enabled);
bool TextReplay();

}  // namespace Nuv::TestHooks
