# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
RUN_DIR ?= run
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test unit format build configure setup clean install

setup:
	@bash tools/setup-dependencies.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash tools/seed-run-directory.sh $(BUILD_DIR) $(RUN_DIR)
	@cd $(RUN_DIR) && ../$(BUILD_DIR)/fretolux

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize-build
	@cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest -L 'unit|fuzz' --output-on-failure -j $(JOBS)

# The unit tests alone, for a fast loop while working.
unit: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target unit_tests
	@cd $(BUILD_DIR) && ctest -L unit --output-on-failure -j $(JOBS)

# Rewrites every C++ source as .clang-format says (`make test` checks it).
format:
	@git ls-files -- '*.cpp' '*.h' | xargs clang-format -i

# The unit tests and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang): any report fails the run. `make test`
# runs each fuzz target for 10 to 20 s; `make fuzz FUZZ_SECONDS=3600` for
# longer. The tests build unoptimised (three times faster to compile with
# the sanitizers); the program's libraries stay optimised for the fuzzers.
SANITIZE_DIR ?= $(BUILD_DIR)-asan
FUZZ_SECONDS ?= 300
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
.PHONY: sanitize-build fuzz
sanitize-build: setup
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_CXX_COMPILER=clang++ -DFRETOLUX_SANITIZE=ON -DFRETOLUX_FUZZ=ON \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target unit_tests fuzz_targets

fuzz: sanitize-build
	@cd $(SANITIZE_DIR) && FUZZ_SECONDS=$(FUZZ_SECONDS) $(SANITIZER_ENV) ctest -L fuzz --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)

# The program, its library tool and seed script, the shipped library and the
# man page, under $(DESTDIR)$(PREFIX).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Measures the real program on a terminal of its own and fails only when a
# target is missed; not part of `make test`. Figures: $(BUILD_DIR)/bench-results.txt
.PHONY: bench
bench: build
	@$(BUILD_DIR)/bench/fretolux_bench --program $(BUILD_DIR)/fretolux \
		--tone-segments $(BUILD_DIR)/tests/tone_segments --results $(BUILD_DIR)/bench-results.txt
