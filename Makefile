# zelko: the two commands a new machine needs are `make test` and `make run`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# The CMake generator is chosen when a build folder is configured, after the
# setup script has run: a folder keeps the generator it was first configured
# with, a new one gets Ninja when it is there. (Choosing it when make reads
# this file would pick Unix Makefiles on a fresh machine, before setup has
# installed ninja, and Ninja on the next call: CMake refuses such a switch.)
generator = $$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' $(1)/CMakeCache.txt 2>/dev/null | grep . \
	|| { command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles"; })

.PHONY: setup configure build test run install deb bench sanitize format format-check clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G "$(call generator,$(BUILD))" -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# With a display the desktop program starts; without one the bundled script
# solves the default round twinlead in batch mode and prints the results.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/zelko; \
	else $(BUILD)/zelko --run examples/default_solve.txt; fi

# Installs under PREFIX (default /usr/local); DESTDIR, as usual, puts the
# whole tree under another root for packaging.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package: build/zelko_<version>_amd64.deb.
deb: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls zelko_*_amd64.deb

# The robustness tests (malformed scripts and images, the work split at its
# limits) once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
sanitize: setup
	@cmake -S . -B $(SAN_BUILD) -G "$(call generator,$(SAN_BUILD))" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKO_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target test_map test_script test_estatic test_app test_core
	@ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS) -R 'Robustness|Hostile'

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# Every tracked C++ file as .clang-format says; CI fails on one that is not.
format: setup
	@git ls-files -z -- '*.cpp' '*.h' '*.h.in' | xargs -0 clang-format -i

format-check: setup
	@bash scripts/check_format.sh

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
