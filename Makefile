# Front door: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# No "Entering directory" line for every make that CMake's build runs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run display test install package bench soak long-run sanitized-tests clean

all: build

deps:
	@tools/deps.sh

# Configures build folder $(1) with options $(2) only when it has no build yet; later builds
# configure themselves again when a CMakeLists.txt changes.
configure_once = [ -f $(1)/CMakeCache.txt ] || cmake -S . -B $(1) $(2)

configure: deps
	@$(call configure_once,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIG))
	@$(if $(CONFIG),cmake -S . -B $(BUILD) $(CONFIG) > /dev/null)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone, once a display is known to be there; `make test` builds the rest.
run: display
	@$(MAKE) configure
	@cmake --build $(BUILD) -j $(JOBS) --target pebblorama
	$(BUILD)/pebblorama

# One line, not a second one from make about a failed command.
display:
	@$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error the game needs a desktop session, and neither DISPLAY nor WAYLAND_DISPLAY is set))

# Warnings are errors here, as in CI; `make run` keeps whatever the build tree was set to.
test: CONFIG = -DPEBBLORAMA_WERROR=ON
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) sanitized-tests CONFIG="$(CONFIG)"
	$(MAKE) long-run SOAK_TICKS=50000 FUZZ_FILES=20000 CONFIG="$(CONFIG)"

# The game, its desktop entry, icons, metadata and manual page under PREFIX (default
# /usr/local; DESTDIR works as usual): the game lands in PREFIX/games.
# The prefix is configured, not only given to the install, so that the game knows the folder
# it is installed into and keeps its settings in the player's configuration folder there.
install: CONFIG += -DCMAKE_INSTALL_PREFIX:PATH=$(abspath $(or $(PREFIX),/usr/local))
install: build
	cmake --install $(BUILD)

# build/pebblorama_VERSION_ARCH.deb, installed under /usr.
package: build
	cd $(BUILD) && cpack -G DEB

# One process per playfield size (24x20, 64x48, 200x200), then the ratios tick / floor.
bench: deps
	@$(call configure_once,build-bench,-DCMAKE_BUILD_TYPE=Release -DPEBBLORAMA_BENCH=ON -DPEBBLORAMA_TESTS=OFF)
	@cmake --build build-bench -j $(JOBS) --target bench_tick
	QT_QPA_PLATFORM=offscreen build-bench/bench/bench_tick

soak:
	$(MAKE) long-run SOAK_TICKS=1000000 FUZZ_FILES=200000

# Random games and random settings files in the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), optimised so that many ticks fit in the time.
SAN_RUN = QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tools/soak/lsan.supp:print_suppressions=0
ASAN_CONFIG = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLORAMA_SANITIZE=ON -DPEBBLORAMA_TESTS=ON $(CONFIG)
# A sanitizer tree from before it had tests gets them now.
asan_configure = $(call configure_once,$(ASAN_BUILD),$(ASAN_CONFIG)) && cmake -S . -B $(ASAN_BUILD) -DPEBBLORAMA_TESTS=ON $(CONFIG) > /dev/null
long-run: deps
	@$(call asan_configure)
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target pebblorama-soak pebblorama-prefs-fuzz
	$(SAN_RUN) $(ASAN_BUILD)/tools/soak/pebblorama-prefs-fuzz --files $(FUZZ_FILES)
	$(SAN_RUN) $(ASAN_BUILD)/tools/soak/pebblorama-soak --ticks $(SOAK_TICKS) --jobs $(JOBS)

# The unit, window and replay tests once more under the sanitizers (the end-to-end ones, with a
# real X server, and the install tests stay in the plain build).
sanitized-tests: deps
	@$(call asan_configure)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SAN_RUN) ctest --output-on-failure -j $(JOBS) -LE "e2e|install"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench
