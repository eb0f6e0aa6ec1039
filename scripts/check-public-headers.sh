#!/usr/bin/env bash
# Compiles the installed headers as a user's program would, with every warning an error,
# under GCC and Clang: each header on its own (so each includes what it uses), and one file
# including them all that also uses the controls' inherited Color setter and builds sets;
# then a set built from an integer, each such misuse in a file of its own, must not compile.
#   check-public-headers.sh [SOURCE_ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=(-std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$root/src")
# pkg-config's flags of the libraries beneath are not needed: no public header includes
# them, but for the Qt 6 widget header, which needs Qt's own (as system headers, whose
# warnings are Qt's).
# The installed headers, as the install rule lists them.
mapfile -t headers < <(cmake -DNUV_ROOT="$root" -P "$root/cmake/PublicHeaders.cmake" 2>&1)
[ ${#headers[@]} -gt 0 ] && [ -f "$root/src/${headers[0]}" ] \
  || { echo "check-public-headers: cannot list the public headers: ${headers[*]}" >&2; exit 1; }
if qt=$(pkg-config --cflags Qt6Widgets 2>/dev/null); then
  for f in $qt; do flags+=("${f/#-I/-isystem}"); done
  flags+=(-fPIC)  # Qt built with reduced relocations wants it
else
  echo "check-public-headers: no Qt6Widgets (pkg-config): nuvcontrols/backend/qt6/Qt6FormWidget.h left out"
  mapfile -t headers < <(printf '%s\n' "${headers[@]}" | grep -vx 'nuvcontrols/backend/qt6/Qt6FormWidget.h')
fi

{
  for h in "${headers[@]}"; do echo "#include <$h>"; done
  cat <<'EOT'
// Every control takes the inherited Color setter next to its colour properties.
void UseColorSetters(NuvButton::TNuvButton* b, NuvPanel::TNuvPanel* p,
                     NuvProgressBar::TNuvProgressBar* g, NuvTrackBar::TNuvTrackBar* t) {
  b->SetColor(Nuv::clRed);
  p->SetColor(Nuv::clRed);
  g->SetColor(Nuv::clRed);
  t->SetColor(Nuv::clRed);
}
// A set is built from its kinds, either way, with the bits of the stored form.
static_assert(Nuv::TAnchors{Nuv::akRight, Nuv::akBottom} == (Nuv::akRight | Nuv::akBottom));
static_assert((Nuv::akRight | Nuv::akBottom).ToBits() == 0x0C);
static_assert(Nuv::TShiftState{Nuv::ssShift, Nuv::ssCtrl}.ToBits() == 0x05);
static_assert((Nuv::fsBold | Nuv::fsUnderline).Contains(Nuv::fsUnderline));
void UseSets(Nuv::TControl* c, Nuv::THeadlessDriver& d) {
  c->SetAnchors(Nuv::akRight | Nuv::akBottom);
  c->SetAnchors({Nuv::akLeft, Nuv::akTop});
  c->SetAnchors(Nuv::akTop);
  d.Key(Nuv::VK_TAB, Nuv::ssShift);
  d.Click(Nuv::mbLeft, Nuv::ssCtrl | Nuv::ssShift);
}
EOT
} > "$work/all.cpp"

# Misuses of the sets, each of which must be refused by the compiler.
misuses=(
  'void F(Nuv::TControl* c) { c->SetAnchors(1); }'
  'void F(Nuv::TControl* c) { c->SetAnchors(Nuv::akRight + Nuv::akBottom); }'
  'void F(Nuv::TControl* c) { c->SetAnchors((1u << Nuv::akRight) | (1u << Nuv::akBottom)); }'
  'Nuv::TShiftState s = 4;'
  'void F(Nuv::THeadlessDriver& d) { d.Press(Nuv::mbLeft, 1); }'
  'Nuv::TFontStyles f = 1;'
  'bool F(Nuv::TShiftState s) { return s == 0; }'
)

status=0
for cxx in g++ clang++; do
  if ! command -v "$cxx" >/dev/null; then
    echo "check-public-headers: $cxx not found" >&2
    exit 1
  fi
  "$cxx" "${flags[@]}" -x c++ "$work/all.cpp" 2>"$work/$cxx-all.log" \
    || { echo "check-public-headers: $cxx: all headers together:"; cat "$work/$cxx-all.log"; status=1; }
  # shellcheck disable=SC2016
  printf '%s\n' "${headers[@]}" | xargs -P "${JOBS:-6}" -I{} bash -c \
    'cxx=$1 h=$2; shift 2; printf "#include <%s>\n" "$h" | "$cxx" "$@" -x c++ - 2>&1 | sed "s|^|$h: |"' \
    _ "$cxx" "{}" "${flags[@]}" > "$work/$cxx-each.log"
  if [ -s "$work/$cxx-each.log" ]; then
    echo "check-public-headers: $cxx: headers compiled alone:"
    cat "$work/$cxx-each.log"
    status=1
  fi
done
for cxx in g++ clang++; do
  for m in "${misuses[@]}"; do
    if printf '#include <nuvcontrols/nuvcontrols.h>\n%s\n' "$m" |
        "$cxx" "${flags[@]}" -x c++ - 2>/dev/null; then
      echo "check-public-headers: $cxx compiles a set built from an integer: $m"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "check-public-headers: ${#misuses[@]} set misuses refused"
[ $status -eq 0 ] && echo "check-public-headers: ${#headers[@]} headers clean under g++ and clang++ (-Wall -Wextra -Wpedantic -Werror)"
exit $status
