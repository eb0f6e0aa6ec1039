# Thin front over CMake. Every target installs what is missing first.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_TSAN ?= build-tsan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build demo test test-sanitize test-tsan bench fuzz fuzz-fast consumer package api-docs header-check docs clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The demo and the snapshot tool that writes its headless renders, nothing else: the tests
# and benchmarks are built by the targets that run them.
demo: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target nuv_demo nuv_snapshot
	@bash scripts/run-demo.sh $(BUILD)

# A folder configured without the tests (such as one an install was built in) would have
# ctest report stale results or none: each test target refuses it in one line.
define require_tests
	@grep -Eqi '^NUVCONTROLS_BUILD_TESTS:BOOL=(ON|TRUE|YES|Y|1)$$' $(1)/CMakeCache.txt || \
	  { echo "make $@: $(1)/ is configured without the tests (NUVCONTROLS_BUILD_TESTS is off in $(1)/CMakeCache.txt); remove $(1)/ or build the tests elsewhere with BUILD=<folder>" >&2; exit 1; }
endef

# A failed picture comparison leaves its actual, expected and diff images here.
NUV_TEST_ARTIFACTS ?= $(abspath $(BUILD))/test-artifacts
export NUV_TEST_ARTIFACTS

test: deps $(BUILD)/CMakeCache.txt
	$(call require_tests,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DNUV_SANITIZE=ON $(CMAKE_ARGS)
	$(call require_tests,$(BUILD_SAN))
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) -LE nosanitize

# The unit tests under ThreadSanitizer (build folder build-tsan/): the hand-off to the UI
# thread and everything else the suite drives, with the layer's UI-thread checks compiled in.
# The snapshot tool is built beside the tests, which run it as a program. Then the build is
# installed and programs built against it run as the README shows for a program's own tests.
test-tsan: deps
	cmake -S . -B $(BUILD_TSAN) -DCMAKE_BUILD_TYPE=Debug -DNUV_TSAN=ON $(CMAKE_ARGS)
	$(call require_tests,$(BUILD_TSAN))
	cmake --build $(BUILD_TSAN) -j $(JOBS) --target nuv_tests nuv_snapshot
	cd $(BUILD_TSAN) && \
	  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) -L unit
	@bash scripts/check-tsan-consumer.sh $(BUILD_TSAN)

bench: build
	@bash scripts/run-bench.sh $(BUILD)

# The form-reader fuzz target (clang, libFuzzer, ASan + UBSan) in build-fuzz/, for
# FUZZ_SECONDS (default 60) in all, a quarter of them on large inputs; fails on any crash,
# hang, leak or out-of-memory. fuzz-fast: the same target without sanitizers in
# build-fuzz-fast/, for throughput. See scripts/fuzz.sh for the corpus and the record.
FUZZ_SECONDS ?= 60
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

fuzz-fast: deps
	FUZZ_SANITIZE=0 FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

# Regenerates the demo renders and the control gallery shown in the README (tests check
# that they are current).
docs: build
	$(BUILD)/tools/nuv_snapshot --form TfrmMain --out docs/demo-start.png --script scripts/demo-renders.txt
	for f in GalleryButton GalleryTrackBar GalleryProgressBar GalleryPanel GalleryProgressBarMore; do \
	  $(BUILD)/tools/nuv_snapshot --form $$f --out docs/gallery-$$(echo $${f#Gallery} | tr A-Z a-z).png; done
	$(BUILD)/tools/nuv_snapshot --form TfrmMain --out $(BUILD)/hidpi-1.png > /dev/null
	$(BUILD)/tools/nuv_snapshot --form TfrmMain --scale 2 --out $(BUILD)/hidpi-2.png > /dev/null
	/usr/bin/python3 scripts/hidpi-caption.py $(BUILD)/hidpi-1.png $(BUILD)/hidpi-2.png docs/hidpi-caption.png
	python3 scripts/host-screenshots.py --gtk3 $(BUILD)/examples/gtk3_host --out docs/host-gtk3.png \
	  --qt6 $(BUILD)/examples/qt6_host --qt6-out docs/host-qt6.png

# Builds the library static and shared, installs both and builds and runs the examples
# against each through CMake and pkg-config; also makes the Debian package and serves a
# consumer from it unpacked into a scratch root.
consumer: deps
	@JOBS=$(JOBS) bash scripts/check-consumer.sh

# The API reference of the installed headers: $(BUILD)/api-docs/html/index.html. Fails on
# any Doxygen warning, such as a public class, property or event without a doc comment.
api-docs: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target api-docs

# Every installed header compiled as a user's program would, alone and all together, with
# -Wall -Wextra -Wpedantic -Werror under GCC and Clang.
header-check: deps
	@JOBS=$(JOBS) bash scripts/check-public-headers.sh

# The Debian package of the library, headers, package files and tools, in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_TSAN) build-consumer
