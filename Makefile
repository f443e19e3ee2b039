# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
PREFIX ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: all deps build run install package test test-release test-asan test-asan-build goldens soak bench bench-count fuzz format clean web web-atlas serve test-web

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DATLAS16_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/atlas16 -A$(BUILD)/atlas $(ARGS) 'maps\start.mac'

# Installs under PREFIX; DESTDIR=DIR stages the installation in DIR.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in $(BUILD) whose dependencies are read from the binaries.
package: build
	cd $(BUILD) && cpack -G DEB

test: format-check test-release test-asan

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Leaks inside system libraries' caches (tests/lsan.supp) are not the program's.
LSAN_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp

test-asan: test-asan-build
	cd $(ASAN_BUILD) && $(LSAN_ENV) ctest --output-on-failure -j $(JOBS)

test-asan-build: deps
	cmake -S . -B $(ASAN_BUILD) -DATLAS16_WERROR=ON -DATLAS16_SANITIZE=ON -DATLAS16_BENCH=OFF \
	  -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The golden pictures that failing tests wrote as candidates, each with a difference picture
# beside its reference (tests/README.md says how to review and accept them).
goldens: build
	@sh scripts/goldens.sh $(BUILD)

# The full soak run: SOAK_EVENTS random events on the demo atlas in the sanitizer build (make
# test runs a shorter one).
SOAK_EVENTS ?= 200000
soak: test-asan-build
	cd $(ASAN_BUILD) && $(LSAN_ENV) ATLAS16_SOAK_EVENTS=$(SOAK_EVENTS) ./tests/e2e_tests --gtest_filter='SoakTest.*'

# Every fuzz target for FUZZ_SECONDS each, built with clang in build-fuzz (fuzz/run.sh).
FUZZ_SECONDS ?= 60
fuzz: deps
	bash fuzz/run.sh $(FUZZ_SECONDS)

# The build type of the package; the benchmarks and their instruction counts are taken in it, so
# that they measure the program users get.
PACKAGE_BUILD_TYPE = RelWithDebInfo
package bench bench-count: CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=$(PACKAGE_BUILD_TYPE)

# Every benchmark beside its peer, with the goals (bench/run.sh); instruction counts of the hot
# paths against bench/instructions.txt with `make bench-count`.
bench: build
	@bash bench/run.sh $(BUILD)

bench-count: build
	@bash bench/count.sh $(BUILD)

# The web page: a WebAssembly build (Debian's emscripten) in $(WEB_BUILD) and the demo atlas as a
# static page in $(WEB_OUT). The native build comes first: it makes the atlas and the font table.
WEB_BUILD ?= $(BUILD)/web-build
WEB_OUT ?= $(BUILD)/web
PORT ?= 8016
export NODE_PATH ?= /usr/share/nodejs

web: build
	@command -v emcmake >/dev/null || { echo "make web: emscripten (emcmake) is not installed"; exit 1; }
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DATLAS16_WERROR=ON \
	  -DATLAS16_FONT_TABLE=$(abspath $(BUILD))/src/platform/kit/font_table.cpp >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS)
	bash scripts/web-page.sh $(WEB_BUILD)/src $(BUILD)/atlas $(WEB_OUT)

# An author's atlas as a web page: make web-atlas ATLAS=DIR OUT=DIR [MACRO='maps\start.mac'].
web-atlas: web
	@[ -n "$(ATLAS)" ] && [ -n "$(OUT)" ] || { echo "usage: make web-atlas ATLAS=DIR OUT=DIR [MACRO=...]"; exit 2; }
	bash scripts/web-page.sh $(WEB_BUILD)/src $(ATLAS) $(OUT) $(MACRO)

# Serves the page on this machine only: http://localhost:$(PORT)/
serve: web
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_OUT) $(PORT)

# The page in headless Chromium against the headless program's goldens; skips without
# emscripten or Chromium.
test-web:
	@bash tests/web/run.sh $(BUILD) $(WEB_OUT)

SOURCES = $(shell git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null)

format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
