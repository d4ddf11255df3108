# Front door: `make run` starts the program against the stand-in radio, `make test` runs every test,
# `make fuzz SECONDS=600` searches the codec for failing inputs for that long.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
SECONDS ?= 600

.PHONY: setup build run test test-asan fuzz clean

setup:
	bash scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 600

# An input that fails is written into tests/codec/fuzz/regressions, which `make test` replays.
fuzz: setup
	bash tests/codec/fuzz/run.sh explore $(BUILD)/codec-fuzz $(SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
