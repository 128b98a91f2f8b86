# zelko: the two commands a new machine needs are `make test` and `make run`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: setup configure build test run bench sanitize clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Without a display (or without the desktop face) the bundled script solves
# the default round twinlead in batch mode and prints the results.
run: build
	@$(BUILD)/zelko --run examples/default_solve.txt

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS) 2>/dev/null || true
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
