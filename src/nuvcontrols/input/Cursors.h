/*
 * Gives mouse cursors plain 16-bit numbers, so a cursor can be stored, compared or written out as
 * an integer.
 */
#pragma once
#include <cstdint>

namespace Nuv {

using TCursor = int16_t;
// Values run from 0 down to -22, but -5 has no name here, so a loop over the range must allow for
// the gap.
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                  crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
                  crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17,
                  crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22;

}  // namespace Nuv
