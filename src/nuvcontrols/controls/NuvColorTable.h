#pragma once
// The colour table of a control: one row for each colour property, from which the indexed
// colour setter, the colour schemes, the scheme source text and the class table all work.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/ui/StringList.h>

namespace NuvColorTable {

using Nuv::TGraphicsColor;

/// One colour property of Control. Scheme is the control's scheme row, with one named member
/// for each colour; Value is that member's type (a colour, or an optional colour where a
/// scheme may leave the colour as it is).
template <class Control, class Scheme, class Value = TGraphicsColor>
struct TColorRow {
  int Index;                            // the property's slot: SetColor's argument
  const char* Name;                     // the published property
  TGraphicsColor Control::*Field;       // where the colour is kept
  Value Scheme::*Column;                // the colour in a scheme row
  int Line;                             // its line in the scheme source text, from 0
};

/// The row of slot Index; null for an index the table does not have.
template <class Row, size_t N>
const Row* FindColor(const Row (&table)[N], int Index) {
  for (const Row& row : table)
    if (row.Index == Index) return &row;
  return nullptr;
}

/// The scheme source text of control: one line per row in the order of Line, made of
/// label(row), the text form of the row's colour and ";".
template <class Row, size_t N, class Control, class Label>
std::unique_ptr<Nuv::TStringList> SourceLines(const Row (&table)[N], const Control& control,
                                              Label label) {
  std::array<const Row*, N> byLine{};
  for (const Row& row : table)
    if (row.Line >= 0 && static_cast<size_t>(row.Line) < N) byLine[static_cast<size_t>(row.Line)] = &row;
  auto lines = std::make_unique<Nuv::TStringList>();
  for (const Row* row : byLine)
    if (row) lines->Add(std::string(label(*row)) + Nuv::ColorToString(control.*(row->Field)) + ";");
  return lines;
}

/// Publishes the table's colours on a class table in the table's order: read from the field,
/// written through the control's indexed colour setter.
template <class Builder, class Control, class Row, size_t N>
void PublishColors(Builder& builder, const Row (&table)[N],
                   void (Control::*setColor)(int, TGraphicsColor)) {
  for (const Row& row : table)
    builder.Color(
        row.Name, [field = row.Field](const Control& control) { return control.*field; },
        [index = row.Index, setColor](Control& control, TGraphicsColor value) {
          (control.*setColor)(index, value);
        });
}

}  // namespace NuvColorTable
