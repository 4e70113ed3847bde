# Front door: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench soak clean

all: build

deps:
	@tools/deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/pebblorama

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPEBBLORAMA_BENCH=ON -DPEBBLORAMA_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	QT_QPA_PLATFORM=offscreen build-bench/bench/bench_tick

soak: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPEBBLORAMA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target pebblorama-soak
	QT_QPA_PLATFORM=offscreen $(ASAN_BUILD)/tools/soak/pebblorama-soak --ticks 1000000

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench
