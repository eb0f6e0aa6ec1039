#!/usr/bin/env bash
# Builds the library static and shared, installs each into a prefix other than the one it
# was configured for, and builds and runs the examples against each install as a user
# would: through the CMake package and through pkg-config (also --static), the headless
# ones directly and the windowed ones in the real-window harness. Then makes the Debian
# package, unpacks it into a scratch root and builds a consumer against that.
# Prints the measured times; JOBS sets the build parallelism.
#   NUV_CONSUMER_STATIC_BUILD=build  the static install and the Debian package come from that
#                                    build folder of the library's own (static, no sanitizer,
#                                    built with warnings as errors, as CI's build/ is) in place
#                                    of a Release build of their own
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build-consumer"
jobs=${JOBS:-6}
harness=(python3 "$root/tests/harness/examples_check.py")
rm -rf "$work"
mkdir -p "$work"
declare -A times

stamp() { date +%s.%N; }
since() { printf '%.1f' "$(echo "$(stamp) - $1" | bc)"; }
step() { echo "consumer: $*"; }

# Release, warnings as errors (the library's own build is warning-free). Library only: no
# tests, examples or benchmarks, so GoogleTest and Benchmark are not needed; the tools are
# in, since the package carries them.
build_library() {  # kind, extra cmake args...
  local kind=$1; shift
  local t=$(stamp)
  cmake -S "$root" -B "$work/$kind/lib" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/nonexistent/configured-prefix \
    -DNUVCONTROLS_BUILD_TESTS=OFF -DNUVCONTROLS_BUILD_EXAMPLES=OFF \
    -DNUVCONTROLS_BUILD_BENCHMARKS=OFF -DNUVCONTROLS_BUILD_TOOLS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
  times[$kind-configure]=$(since "$t")
  install_library "$kind" "$work/$kind/lib"
}

# Builds the folder (what the package installs: the libraries and the tools) and installs it.
install_library() {  # kind, build dir
  local kind=$1 dir=$2
  local t=$(stamp)
  cmake --build "$dir" -j "$jobs" --target nuvcontrols >/dev/null
  local targets
  targets=$(cmake --build "$dir" --target help)
  if grep -qw nuvcontrols_qt6 <<<"$targets"; then
    cmake --build "$dir" -j "$jobs" --target nuvcontrols_qt6 >/dev/null
  fi
  times[$kind-library]=$(since "$t")
  cmake --build "$dir" -j "$jobs" >/dev/null
  cmake --install "$dir" --prefix "$work/$kind/prefix" >/dev/null
}

# The static install from a build folder the caller has built already.
reuse_static_library() {  # build dir
  local dir cache
  dir=$(cd "$1" && pwd)
  cache="$dir/CMakeCache.txt"
  cache_on() { grep -Eqi "^$1:[A-Z]+=(ON|TRUE|YES|Y|1)\$" "$cache"; }
  local why=""
  if [ ! -f "$cache" ]; then why="is not configured"
  elif cache_on BUILD_SHARED_LIBS; then why="holds a shared library"
  elif cache_on NUV_SANITIZE || cache_on NUV_TSAN; then why="is a sanitizer build"
  elif ! cache_on CMAKE_COMPILE_WARNING_AS_ERROR; then why="is not built with warnings as errors"
  fi
  [ -z "$why" ] || { echo "consumer: NUV_CONSUMER_STATIC_BUILD=$1 $why" >&2; exit 1; }
  times[static-configure]=0
  install_library static "$dir"
  static_build=$dir
  configured_prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$cache")
}

# The examples as a project of their own against an installed package.
cmake_consumer() {  # kind, prefix, build dir
  local kind=$1 prefix=$2 dir=$3
  local t=$(stamp)
  cmake -S "$root/examples" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
  times[$kind-cmake-consumer]=$(since "$t")
  # The package has the GTK 3 backend: the form inside a GTK window is built too.
  [ -x "$dir/gtk3_host" ] || { echo "consumer: $kind: the gtk3_host example was not built" >&2; exit 1; }
  "$dir/form_test" >/dev/null
  "$dir/custom_scheme" >/dev/null
  # A form description linked in and read through CreateForm alone, with no call of the
  # program's own to make the reading machinery present.
  cmake -S "$root/tests/consumer" -B "$dir-linked" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$dir-linked" -j "$jobs" >/dev/null
  "$dir-linked/consumer" >/dev/null
  step "$kind: CMake consumers built; form_test, custom_scheme and the linked-description check pass"
}

# The examples and the package check built by hand with pkg-config's flags, as the README
# shows: the hello window, the custom scheme, the consumer check (which includes only the
# umbrella header), and the hello form with its description linked in through
# nuv_form_resource, driven headless by form_test. A shared install is found at run time
# through the path linked into each program (--rpath), with no loader path set.
pkgconfig_consumer() {  # kind, prefix, pkg-config dir, build dir, [--rpath], pkg-config flags...
  local kind=$1 prefix=$2 pcdir=$3 dir=$4; shift 4
  local link=()
  if [ "${1:-}" = --rpath ]; then
    shift
    link=("-Wl,-rpath,$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=libdir nuvcontrols)")
  fi
  mkdir -p "$dir"
  local flags
  flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config "$@" --cflags --libs nuvcontrols)
  local t=$(stamp)
  "$prefix/bin/nuv_form_resource" "$root/examples/hello_form/hello_form.lfm" TfrmHello \
    "$dir/TfrmHello_resource.cpp"
  local hf="$root/examples/hello_form"
  # shellcheck disable=SC2086  # the flags are words
  {
    g++ -O1 -o "$dir/hello" "$root/examples/hello/hello.cpp" $flags "${link[@]}" &
    g++ -O1 -o "$dir/custom_scheme" "$root/examples/custom_scheme/custom_scheme.cpp" $flags "${link[@]}" &
    g++ -O1 -o "$dir/consumer" "$root/tests/consumer/main.cpp" $flags "${link[@]}" &
    g++ -O1 -o "$dir/form_test" "$root/examples/form_test/form_test.cpp" "$hf/HelloForm.cpp" \
      "$dir/TfrmHello_resource.cpp" $flags "${link[@]}" &
    g++ -O1 -o "$dir/hello_form" "$hf/main.cpp" "$hf/HelloForm.cpp" "$dir/TfrmHello_resource.cpp" \
      $flags "${link[@]}" &
    # The form in a GTK window: the program names GTK itself, beside the package.
    g++ -O1 -I "$root" -o "$dir/gtk3_host" "$root/examples/gtk3_host/main.cpp" \
      "$root/examples/hosted_form/HostedForm.cpp" $flags $(pkg-config --cflags --libs gtk+-3.0) \
      "${link[@]}" &
    wait_all
  }
  # The headless test of the hello form on the core alone (nuvcontrols-core.pc): no GTK.
  # shellcheck disable=SC2046
  g++ -O1 -o "$dir/form_test_core" "$root/examples/form_test/form_test.cpp" "$hf/HelloForm.cpp" \
    "$dir/TfrmHello_resource.cpp" $(PKG_CONFIG_PATH="$pcdir" pkg-config "$@" --cflags --libs nuvcontrols-core) \
    "${link[@]}"
  if ldd "$dir/form_test_core" | grep -Eq 'lib(gtk|gdk)-3'; then
    echo "consumer: $kind: a program on nuvcontrols-core loads GTK 3" >&2; exit 1
  fi
  times[$kind-pkgconfig-consumer]=$(since "$t")
  "$dir/custom_scheme" >/dev/null
  "$dir/consumer" >/dev/null
  "$dir/form_test" >/dev/null
  "$dir/form_test_core" >/dev/null
  step "$kind: pkg-config${*:+ $*} consumer built (gtk3_host too); custom_scheme, the umbrella-header check and form_test (description through nuv_form_resource; again on nuvcontrols-core, without GTK) pass"
}

# Waits for every background job and fails if any failed.
wait_all() {
  local rc=0 pid
  for pid in $(jobs -p); do wait "$pid" || rc=1; done
  [ $rc -eq 0 ] || { echo "consumer: a pkg-config build failed" >&2; exit 1; }
}

# The include path a consumer is given holds nuvcontrols/ alone: no header of the package
# is reachable by its old path or by any other folder name.
include_tree() {  # prefix, pkg-config dir
  local prefix=$1 pcdir=$2
  local top
  top=$(ls -A "$prefix/include")
  [ "$top" = nuvcontrols ] || { echo "consumer: $prefix/include holds more than nuvcontrols/: $top" >&2; exit 1; }
  grep -q 'INTERFACE_INCLUDE_DIRECTORIES "${_IMPORT_PREFIX}/include"' \
    "$prefix"/lib*/cmake/NuvControls/NuvControlsTargets.cmake \
    || { echo "consumer: the CMake target gives another include path" >&2; exit 1; }
  local flags old reached=()
  flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags nuvcontrols)
  # The 0.1.0 paths CHANGES.md lists, and the generic folder names themselves.
  mapfile -t old < <(sed -n 's/^| `"\([^"]*\)"` |.*/\1/p' "$root/CHANGES.md")
  [ ${#old[@]} -gt 0 ] || { echo "consumer: no old header paths found in CHANGES.md" >&2; exit 1; }
  old+=(platform/ui/Application.h controls/NuvButton.h ui/Application.h)
  for h in "${old[@]}"; do
    # shellcheck disable=SC2086
    if printf '#include "%s"\n' "$h" | g++ $flags -E -x c++ - -o /dev/null 2>/dev/null; then
      reached+=("$h")
    fi
  done
  [ ${#reached[@]} -eq 0 ] || { echo "consumer: reachable by an old path: ${reached[*]}" >&2; exit 1; }
  # shellcheck disable=SC2086
  printf '#include <nuvcontrols/nuvcontrols.h>\n' | g++ $flags -E -x c++ - -o /dev/null
  step "include path: nuvcontrols/ alone; none of ${#old[@]} old paths reachable"
}

windowed() {  # what, programs...
  local what=$1; shift
  local args=(--prog "$1")
  [ $# -gt 1 ] && args+=(--prog2 "$2")
  "${harness[@]}" "${args[@]}" --out "$work/harness/$what" >"$work/harness-$what.log" 2>&1 \
    || { cat "$work/harness-$what.log"; echo "consumer: $what: windowed run failed" >&2; exit 1; }
  step "$what: the windowed examples run in a real window"
}

mkdir -p "$work/harness"

# The Qt 6 backend, where the package has it: the hello form in a Qt window, built through
# the CMake package (the Qt6 component, with the other examples) and through
# nuvcontrols-qt6.pc, each run beside the GTK 3 hello window, which must show the same at
# every step; a program that does not choose Qt links none of it.
qt6_consumer() {  # kind, prefix, pkg-config dir, CMake app dir, build dir, [--rpath]
  local kind=$1 prefix=$2 pcdir=$3 cmakeapp=$4 dir=$5 link=()
  [ -f "$pcdir/nuvcontrols-qt6.pc" ] || { step "$kind: no Qt 6 backend in the package"; return 0; }
  for app in qt6_hello_form qt6_host; do
    [ -x "$cmakeapp/$app" ] \
      || { echo "consumer: $kind: the CMake package's Qt6 component built no $app" >&2; exit 1; }
  done
  [ "${6:-}" = --rpath ] && link=("-Wl,-rpath,$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=libdir nuvcontrols)")
  mkdir -p "$dir"
  local hf="$root/examples/hello_form"
  "$prefix/bin/nuv_form_resource" "$hf/hello_form.lfm" TfrmHello "$dir/TfrmHello_resource.cpp"
  # shellcheck disable=SC2046  # the flags are words
  g++ -O1 -o "$dir/qt6_hello_form" "$root/examples/qt6_hello_form/main.cpp" "$hf/HelloForm.cpp" \
    "$dir/TfrmHello_resource.cpp" $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs nuvcontrols-qt6) \
    "${link[@]}"
  # The form in a Qt window: the program names Qt's widgets itself, beside the package.
  # shellcheck disable=SC2046
  g++ -O1 -fPIC -I "$root" -o "$dir/qt6_host" "$root/examples/qt6_host/main.cpp" \
    "$root/examples/hosted_form/HostedForm.cpp" \
    $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs nuvcontrols-qt6 Qt6Widgets) "${link[@]}"
  for prog in "$cmakeapp/hello" "$cmakeapp/hello_form"; do
    if ldd "$prog" | grep -q 'libQt6'; then echo "consumer: $prog links Qt" >&2; exit 1; fi
  done
  for prog in "$cmakeapp/qt6_hello_form" "$cmakeapp/qt6_host" "$dir/qt6_hello_form" "$dir/qt6_host"; do
    if ldd "$prog" | grep -Eq 'lib(gtk|gdk)-3'; then echo "consumer: $prog loads GTK 3" >&2; exit 1; fi
  done
  windowed "$kind-qt6-cmake" "$cmakeapp/hello" "$cmakeapp/qt6_hello_form"
  windowed "$kind-qt6-pkgconfig" "$cmakeapp/hello" "$dir/qt6_hello_form"
  step "$kind: Qt 6 programs built through CMake and nuvcontrols-qt6.pc (qt6_host too) load no GTK 3; the GTK 3 ones link no Qt"
}

# ---- as a subdirectory of another project: the library alone, no test packages looked for ----
mkdir -p "$work/parent"
cat > "$work/parent/CMakeLists.txt" <<EOT
cmake_minimum_required(VERSION 3.25)
project(Parent LANGUAGES CXX)
add_subdirectory("$root" nuvcontrols)
add_executable(app "$root/examples/hello/hello.cpp")
target_link_libraries(app PRIVATE NuvControls::NuvControls)
EOT
cmake -S "$work/parent" -B "$work/parent/build" -DGTest_DIR=/nonexistent -Dbenchmark_DIR=/nonexistent >/dev/null
targets=$(cmake --build "$work/parent/build" --target help)
for t in nuv_tests nuv_demo nuv_snapshot nuv_bench_controls hello_form; do
  if grep -qw "$t" <<<"$targets"; then echo "consumer: a parent project gets $t" >&2; exit 1; fi
done
grep -qw app <<<"$targets" && grep -qw nuvcontrols <<<"$targets"
step "subdirectory: the library alone, without GoogleTest or Benchmark"

# ---- static (the default) ----
static_build="$work/static/lib"
configured_prefix=/nonexistent/configured-prefix
if [ -n "${NUV_CONSUMER_STATIC_BUILD:-}" ]; then
  reuse_static_library "$NUV_CONSUMER_STATIC_BUILD"
  step "static: installed from $static_build"
else
  build_library static
fi
sp="$work/static/prefix"
pc="$sp/lib/pkgconfig"
grep -q 'pcfiledir' "$pc/nuvcontrols.pc" || { echo "consumer: nuvcontrols.pc is not relocatable" >&2; exit 1; }
if grep -rqF "$configured_prefix" "$sp/lib"; then
  echo "consumer: the installed package refers to the configure-time prefix $configured_prefix:" >&2
  grep -rlF "$configured_prefix" "$sp/lib" >&2
  exit 1
fi
cmake_consumer static "$sp" "$work/static/cmake-app"
windowed static-cmake "$work/static/cmake-app/hello" "$work/static/cmake-app/hello_form"
pkgconfig_consumer static "$sp" "$pc" "$work/static/pc-app"
windowed static-pkgconfig "$work/static/pc-app/hello" "$work/static/pc-app/hello_form"
pkgconfig_consumer static-static "$sp" "$pc" "$work/static/pc-static-app" --static
qt6_consumer static "$sp" "$pc" "$work/static/cmake-app" "$work/static/pc-qt6-app"
include_tree "$sp" "$pc"
for f in tsan.supp lsan.supp; do
  cmp -s "$sp/share/nuvcontrols/$f" "$root/tests/$f" \
    || { echo "consumer: share/nuvcontrols/$f is not installed as the suites use it" >&2; exit 1; }
done

# ---- shared ----
build_library shared -DBUILD_SHARED_LIBS=ON
hp="$work/shared/prefix"
lib="$hp/lib/libnuvcontrols.so"
soname=$(readelf -d "$lib" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
[ "$soname" = "libnuvcontrols.so.0.1" ] || { echo "consumer: SONAME is '$soname'" >&2; exit 1; }
exported=$(nm -D --defined-only "$lib" | wc -l)
step "shared: SONAME $soname, $exported exported symbols"
cmake_consumer shared "$hp" "$work/shared/cmake-app"
windowed shared-cmake "$work/shared/cmake-app/hello" "$work/shared/cmake-app/hello_form"
pkgconfig_consumer shared "$hp" "$hp/lib/pkgconfig" "$work/shared/pc-app" --rpath
for prog in hello consumer form_test; do
  used=$(ldd "$work/shared/pc-app/$prog" | awk '$1 == "libnuvcontrols.so.0.1" { print $3 }')
  [ -n "$used" ] && [ "$(realpath "$used")" = "$(realpath "$hp/lib/libnuvcontrols.so.0.1")" ] \
    || { echo "consumer: $prog does not find the installed shared library by its rpath (${used:-none})" >&2; exit 1; }
done
windowed shared-pkgconfig "$work/shared/pc-app/hello"
qt6_consumer shared "$hp" "$hp/lib/pkgconfig" "$work/shared/cmake-app" "$work/shared/pc-qt6-app" --rpath

# ---- the Debian package, unpacked into a scratch root ----
t=$(stamp)
cpack -G DEB --config "$static_build/CPackConfig.cmake" -B "$work/package" >/dev/null
times[package]=$(since "$t")
deb=$(ls "$work"/package/nuvcontrols_*.deb)
# Read whole before matching: grep -q stops at the first match, and under pipefail the
# writer's SIGPIPE would fail the check on a good package.
depends=$(dpkg-deb --field "$deb" Depends)
[[ $depends == *libgtk-3-dev* ]] || { echo "consumer: package lacks its dependencies: $depends" >&2; exit 1; }
dpkg -x "$deb" "$work/debroot"
du=/usr
cmake_consumer deb "$work/debroot$du" "$work/deb/cmake-app"
pkgconfig_consumer deb "$work/debroot$du" "$(dirname "$(find "$work/debroot" -name nuvcontrols.pc)")" "$work/deb/pc-app"
"$work/debroot$du/bin/nuv_snapshot" --form TfrmMain --out "$work/deb/demo.png" >/dev/null
step "deb: $(basename "$deb") unpacked into a scratch root serves both consumers; nuv_snapshot runs"

echo "consumer: times (s, -j$jobs):"
for k in static-configure static-library static-cmake-consumer static-pkgconfig-consumer \
         shared-configure shared-library shared-cmake-consumer shared-pkgconfig-consumer package; do
  printf '  %-28s %s\n' "$k" "${times[$k]}"
done
echo "consumer: package works (CMake and pkg-config, static and shared, Debian package)"
