# Front door: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
NOQT_BUILD ?= build-noqt
JOBS ?= $(shell nproc)
# No "Entering directory" line for every make that CMake's build runs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure game build build-tests run display test check-rules check-window check install uninstall package bench soak long-run sanitized-tests clean

all: build

# Every package any target below needs; each target asks only for its own set.
deps:
	@tools/deps.sh

# The flags of each tree are written once, as the presets in CMakePresets.json: $(BUILD) is
# configured from `default` whichever command does it, so that `make run` and `make test` never
# rebuild what the other built (warnings are errors, as in CI), and $(ASAN_BUILD) from `asan`.
# A new $(BUILD) leaves the tests out (their packages may be missing); `make test` adds them,
# which builds nothing the game needs again.
configure:
	@if [ -f $(BUILD)/CMakeCache.txt ]; then tools/configure.sh default $(BUILD) > /dev/null; \
	 else tools/configure.sh default $(BUILD) -DPEBBLORAMA_TESTS=OFF; fi

# The game alone.
game:
	@tools/deps.sh build
	@$(MAKE) configure
	@cmake --build $(BUILD) -j $(JOBS) --target pebblorama

# Everything the build folder holds, tests and tools included.
build: build-tests
	@cmake --build $(BUILD) -j $(JOBS)

# The game, once a display is known to be there; `make test` builds the rest.
run: display game
	$(BUILD)/pebblorama

# One line, not a second one from make about a failed command.
display:
	@$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error the game needs a desktop session, and neither DISPLAY nor WAYLAND_DISPLAY is set))

# Builds and runs the tests in $(BUILD), the rules' tests again without Qt in $(NOQT_BUILD), then
# the tests in the sanitizer build, then the long runs there;
# the logs go to $(BUILD)/test-logs and a short summary ends the output.
test:
	@tools/deps.sh test
	@BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) NOQT_BUILD=$(NOQT_BUILD) JOBS=$(JOBS) \
	 SOAK_TICKS=50000 FUZZ_FILES=20000 tools/test.sh

# A contributor's quick round in $(BUILD), building only what the tests run need:
# check-rules the rules' tests, the golden games on the rules and the short fuzz;
# check-window the window's tests and the golden games in the window; check T=REGEX the tests
# whose names match, after building everything.
CTEST = cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
check-rules check-window: build-tests
	@cmake --build $(BUILD) -j $(JOBS) --target $@-programs
	@$(CTEST) -L '^$(@:check-%=%)$$'
check: build-tests
	@$(if $(T),,$(error say which tests: make check T=REGEX, e.g. T=game_tick or T='^window_'))
	@cmake --build $(BUILD) -j $(JOBS)
	@$(CTEST) -R '$(T)'
build-tests:
	@tools/deps.sh test
	@$(MAKE) configure
	@cmake -S . -B $(BUILD) -DPEBBLORAMA_TESTS=ON > /dev/null

# The game, its desktop entry, icons, metadata, manual page and how-to-play picture under
# PREFIX (default /usr/local; DESTDIR works as usual): the game lands in PREFIX/games,
# stripped. Only the game is built. The prefix is configured, not only given to the install, so that the game knows the
# folder it is installed into and keeps its settings in the player's configuration folder there.
# What is installed where is recorded in INSTALL_RECORDS, for `make uninstall`.
# The shell makes the prefix absolute, as make's abspath would split it at a space.
INSTALL_PREFIX = $(shell realpath -ms -- "$(or $(PREFIX),/usr/local)")
INSTALL_RECORDS ?= $(abspath $(BUILD))/install-records
install:
	@tools/deps.sh build
	@$(MAKE) configure
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX:PATH="$(INSTALL_PREFIX)" > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target pebblorama
	@tools/install.sh install $(BUILD) "$(INSTALL_PREFIX)" "$(INSTALL_RECORDS)"

# Removes what `make install` with the same PREFIX (and DESTDIR) put there, and the folders it
# made once they are empty; builds nothing.
uninstall:
	@tools/install.sh uninstall $(BUILD) "$(INSTALL_PREFIX)" "$(INSTALL_RECORDS)"

# build/pebblorama_VERSION_ARCH.deb, installed under /usr, the game stripped; only the game
# is built (plain cpack would build everything the build folder holds), with the package's own
# program, which knows /usr/games alone whatever prefix `make install` configured before.
package:
	@tools/deps.sh package
	@$(MAKE) game
	@cmake --build $(BUILD) -j $(JOBS) --target pebblorama-packaged
	cd $(BUILD) && cpack --config CPackAsBuilt.cmake -G DEB

# One process per playfield size (24x20, 64x48, 200x200), then the ratios tick / floor; then
# the memory a recording takes to read, against its size.
bench:
	@tools/deps.sh bench
	@[ -f build-bench/CMakeCache.txt ] || cmake --preset bench
	@cmake --build build-bench -j $(JOBS) --target bench_tick bench_demo bench_kept
	QT_QPA_PLATFORM=offscreen build-bench/bench/bench_tick
	build-bench/bench/bench_demo
	build-bench/bench/bench_kept

soak:
	$(MAKE) long-run SOAK_TICKS=1000000 FUZZ_FILES=200000

# Random games and random settings files in the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), optimised so that many ticks fit in the time.
SAN_RUN = QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tools/soak/lsan.supp:print_suppressions=0
long-run:
	@tools/deps.sh test
	@tools/configure.sh asan $(ASAN_BUILD) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target pebblorama-soak pebblorama-prefs-fuzz
	$(SAN_RUN) $(ASAN_BUILD)/tools/soak/pebblorama-prefs-fuzz --files $(FUZZ_FILES)
	$(SAN_RUN) $(ASAN_BUILD)/tools/soak/pebblorama-soak --ticks $(SOAK_TICKS) --jobs $(JOBS)

# The unit, window and replay tests once more under the sanitizers (the end-to-end ones, with a
# real X server, and the install tests stay in the plain build).
sanitized-tests:
	@tools/deps.sh test
	@tools/configure.sh asan $(ASAN_BUILD) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SAN_RUN) ctest --output-on-failure -j $(JOBS) -LE "e2e|install"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(NOQT_BUILD) build-bench
