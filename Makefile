# Tolva Keruan: `make run` to play, `make test` to run the whole test suite.
BUILD_DIR ?= build
GAME_DIR ?= build-game
SANITIZE_DIR ?= build-sanitize
PACKAGE_DIR ?= build-package
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

WEB_DIR ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: run test build deps game-deps configure sanitize-test bench clean art-sheet monkey screenshots \
  package package-test web web-test web-hand web-measure accept-golden-transcripts \
  accept-golden-screens lint

deps:
	@scripts/install-deps build test

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# make run builds the game alone in a folder of its own (no tests, so no test libraries to
# install), so that the first window comes as soon as the program is built.
game-deps:
	@scripts/install-deps build

$(GAME_DIR)/build.ninja: | game-deps
	cmake -S . -B $(GAME_DIR) -G Ninja -DBUILD_TESTING=OFF $(CMAKE_FLAGS)

run: game-deps $(GAME_DIR)/build.ninja
	cmake --build $(GAME_DIR) --target tolva -j $(JOBS)
	$(GAME_DIR)/game/tolva $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Every test but those labelled slow (the soak, the monkey, the real-window tests, the
# every-allocation shards): the developer's loop, in seconds. `make test` still runs them all.
.PHONY: quick-test plant-faults
quick-test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --label-exclude slow

# On demand, not in CI: plants each fault of scripts/planted-faults.txt in turn, rebuilds, runs the
# quick tests and prints the faults no test caught. The tree is put back after each one.
plant-faults: build
	scripts/plant-faults $(BUILD_DIR) scripts/planted-faults.txt

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVA_SANITIZE=ON \
	  -DTOLVA_WERROR=ON -DTOLVA_BENCHMARKS=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# Static analysis: every source file laid out as .clang-format says, then clang-tidy's checks
# (.clang-tidy) over the program's, tests' and tools' own sources through the compilation
# database, two files at a time (the generated art tables live in the build folder and are left out).
# Refreshing build.ninja first brings sources added since the last configure into the database.
# On a finding it prints each one once, by file and line; the whole output stays in lint.log.
# LINT_FILES narrows clang-tidy to the files matching a regular expression, e.g. to recheck one
# folder after a fix: make lint LINT_FILES=/opponent/
LINT_FOLDERS = engine opponent platform screen ui game help tests bench tools
empty :=
space := $(empty) $(empty)
LINT_FILES ?= ^$(CURDIR)/($(subst $(space),|,$(LINT_FOLDERS)))/
lint: configure
	@scripts/install-deps lint
	find $(LINT_FOLDERS) -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror
	cmake --build $(BUILD_DIR) --target build.ninja
	run-clang-tidy -p $(BUILD_DIR) -j 2 -quiet '$(LINT_FILES)' >$(BUILD_DIR)/lint.log 2>&1 \
	  || { sed 's/\x1b\[[0-9;]*m//g; s|^$(CURDIR)/||' $(BUILD_DIR)/lint.log \
	         | grep -E ': (error|warning): |^Error while processing' | sort -u; \
	       echo "lint: clang-tidy found the above; whole output in $(BUILD_DIR)/lint.log"; exit 1; }

# The long monkey run: the whole program under 500,000 random input events (about a minute).
MONKEY_EVENTS ?= 500000
MONKEY_SEED ?= 1989
monkey: build
	TOLVA_MONKEY_EVENTS=$(MONKEY_EVENTS) TOLVA_MONKEY_SEED=$(MONKEY_SEED) \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  $(BUILD_DIR)/tests/tolva_game_tests --gtest_filter='MonkeyTest.*'

# Golden files: the game tests compare the simulation's transcripts and a few screens with the files
# under tests/golden/ and write what differs beside them as <name>.actual.<ext>. These targets run
# those tests and accept every actual file as the new expected one; review the diff before
# committing it.
define accept-golden
	cmake --build $(BUILD_DIR) --target tolva_game_tests -j $(JOBS)
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(BUILD_DIR)/tests/tolva_game_tests \
	  --gtest_filter='$(1)' >/dev/null || true
	@for actual in tests/golden/$(2)/*.actual.$(3); do \
	  [ -e "$$actual" ] || continue; \
	  mv "$$actual" "$${actual%.actual.$(3)}.$(3)"; echo "accepted $${actual%.actual.$(3)}.$(3)"; \
	done
endef

accept-golden-transcripts: configure
	$(call accept-golden,*GoldenTranscript*,transcripts,txt)

accept-golden-screens: configure
	$(call accept-golden,GoldenScreen*:*GoldenSceneScreen.*,screens,png)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# Every picture, bitmap font and the stroke font on one PNG, for reviewing the art.
art-sheet: configure
	cmake --build $(BUILD_DIR) --target artsheet -j $(JOBS)
	$(BUILD_DIR)/tools/artsheet $(BUILD_DIR)/art-sheet.png
	@echo "wrote $(BUILD_DIR)/art-sheet.png"

# The README's screenshot, made by the program on the headless backend.
screenshots: configure
	cmake --build $(BUILD_DIR) --target shots -j $(JOBS)
	$(BUILD_DIR)/tools/shots docs/screenshot.png

# The Debian packages (tolva and tolva-dbgsym), built from the source package in debian/ with
# dpkg-buildpackage, in a scratch copy of the tree: Release flags from dpkg-buildflags, hardened,
# the game alone (no tests), the program in /usr/games.
PACKAGE_ENV = TOLVA_CMAKE_FLAGS='$(CMAKE_FLAGS)' DEB_BUILD_OPTIONS='parallel=$(JOBS) $(DEB_BUILD_OPTIONS)'
package:
	@scripts/install-deps build package
	$(PACKAGE_ENV) scripts/build-package $(PACKAGE_DIR)/first

# A second build in another scratch copy must give the same bytes; then lintian, the validators
# and a run of the unpacked program.
package-test: package
	$(PACKAGE_ENV) scripts/build-package $(PACKAGE_DIR)/second
	tests/package/package_test.sh $(PACKAGE_DIR)/first $(PACKAGE_DIR)/second

# The browser page: $(WEB_DIR)/tolva.html, one self-contained file (emscripten, Debian's).
web:
	@scripts/install-deps web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DTOLVA_WEB=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_BUILD_TYPE=Release
	$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

# Headless Chromium plays the page; its canvas must match the headless backend's pages.
web-test: web configure
	cmake --build $(BUILD_DIR) --target replay -j $(JOBS)
	node tests/web/web_test.mjs --page $(WEB_DIR)/tolva.html --replay $(BUILD_DIR)/tools/replay \
	  --out $(WEB_DIR)/web-test

# A whole hand played with the mouse in Chromium's window on an X server (Xvfb, not headless);
# the page at the score sheet is saved as $(WEB_DIR)/web-test/hand.page.png.
web-hand: web configure
	cmake --build $(BUILD_DIR) --target replay -j $(JOBS)
	xvfb-run -a -s "-screen 0 1280x1024x24" node tests/web/web_test.mjs --page $(WEB_DIR)/tolva.html \
	  --replay $(BUILD_DIR)/tools/replay --out $(WEB_DIR)/web-test --hand

# The page's size, first frame and idle CPU in headless Chromium (the README's figures).
web-measure: web
	node tests/web/web_test.mjs --page $(WEB_DIR)/tolva.html --out $(WEB_DIR)/web-test --measure

clean:
	rm -rf $(BUILD_DIR) $(GAME_DIR) $(SANITIZE_DIR) $(PACKAGE_DIR) $(WEB_DIR)
