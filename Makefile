# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
RUN_DIR ?= run
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

SHELL := /bin/bash

# `make` alone builds everything (installing what building needs first).
.DEFAULT_GOAL := build

.PHONY: run test unit format build build-program configure setup setup-test clean install uninstall package

# What building and running need; `make test` adds what the tests need.
setup:
	@bash tools/setup-dependencies.sh build
setup-test:
	@bash tools/setup-dependencies.sh test

# The build says what it builds only when something goes wrong: the
# compiler's warnings and errors and a failing step always come through, the
# progress lines and directory changes do not. $(call quiet_build,DIR,TARGETS)
quiet_build = set -o pipefail; cmake --build $(1) -j $(JOBS) $(if $(2),--target $(2)) -- --no-print-directory 2>&1 \
	| { grep -v -E '^\[ *[0-9]+%\] Built target ' || true; }

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_RULE_MESSAGES=OFF $(CMAKE_FLAGS) >/dev/null

build: configure
	@$(call quiet_build,$(BUILD_DIR),)
	@echo "Built in $(BUILD_DIR)/"

# `make run` builds the program and its library, nothing for the tests.
build-program: configure
	@$(call quiet_build,$(BUILD_DIR),fretolux fretolux_library_files)
	@echo "Built $(BUILD_DIR)/fretolux"

run: build-program
	@bash tools/seed-run-directory.sh $(BUILD_DIR) $(RUN_DIR)
	@cd $(RUN_DIR) && ../$(BUILD_DIR)/fretolux

# ctest's lines cut to 80 columns (its names run long); a test's own output
# passes whole.
CTEST_LINES = awk -f $(CURDIR)/tools/ctest-lines.awk

# The sanitizer and fuzz step needs clang's fuzzer runtime; where the system
# has none, it says so and the rest of the tests stand.
test: setup-test build
	@set -o pipefail; cd $(BUILD_DIR) && ctest --no-tests=error --output-on-failure -j $(JOBS) | $(CTEST_LINES)
	@if runtime_problem=$$(bash tools/fuzzer-runtime.sh 2>&1 >/dev/null); then \
		$(MAKE) --no-print-directory sanitize-build && \
		cd $(SANITIZE_DIR) && set -o pipefail && \
		$(SANITIZER_ENV) ctest -L 'unit|fuzz' --output-on-failure -j $(JOBS) | $(CTEST_LINES); \
	else \
		echo "make test: sanitizer and fuzz step skipped: $$runtime_problem"; \
	fi

# The unit tests alone, for a fast loop while working.
unit: setup-test configure
	@$(call quiet_build,$(BUILD_DIR),unit_tests)
	@set -o pipefail; cd $(BUILD_DIR) && ctest -L unit --no-tests=error --output-on-failure -j $(JOBS) | $(CTEST_LINES)

# Rewrites every C++ source as .clang-format says (`make test` checks it).
format:
	@git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u | \
		while IFS= read -r file; do [ ! -f "$$file" ] || echo "$$file"; done | xargs -r clang-format -i

# The unit tests and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang): any report fails the run. `make test`
# runs each fuzz target for 10 to 20 s; `make fuzz FUZZ_SECONDS=3600` for
# longer. The tests build unoptimised (three times faster to compile with
# the sanitizers); the program's libraries stay optimised for the fuzzers.
SANITIZE_DIR ?= $(BUILD_DIR)-asan
CLANG_CXX ?= clang++
export CLANG_CXX
FUZZ_SECONDS ?= 300
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
.PHONY: sanitize-build fuzz
sanitize-build: setup-test
	@bash tools/fuzzer-runtime.sh >/dev/null
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_CXX_COMPILER=$(CLANG_CXX) -DFRETOLUX_SANITIZE=ON -DFRETOLUX_FUZZ=ON \
		-DCMAKE_RULE_MESSAGES=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only" $(CMAKE_FLAGS) >/dev/null
	@$(call quiet_build,$(SANITIZE_DIR),unit_tests fuzz_targets)
	@echo "Built the unit tests and fuzz targets under the sanitizers in $(SANITIZE_DIR)/"

fuzz: sanitize-build
	@cd $(SANITIZE_DIR) && FUZZ_SECONDS=$(FUZZ_SECONDS) $(SANITIZER_ENV) ctest -L fuzz --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(PACKAGE_DIR)

# The program, its library tool and seed script, the shipped library and the
# man pages, under $(DESTDIR)$(PREFIX). $(INSTALL_RECORD) records where it
# went and every file it wrote with its checksum, for `make uninstall`.
INSTALL_RECORD = $(BUILD_DIR)/install-record.txt
install: build
	@bash tools/install.sh "$(BUILD_DIR)" "$(PREFIX)" "$(DESTDIR)" "$(INSTALL_RECORD)"

# Removes what the last `make install` wrote, where it wrote it (its DESTDIR
# too; no need to give it again), and the program's own folders once empty.
# It removes nothing when a file is missing, changed since or owned by a
# package, and says which.
uninstall:
	@bash tools/uninstall.sh "$(INSTALL_RECORD)" "$(DESTDIR)"

# The .deb, as Debian builds its own and reproducibly (tools/package.sh).
PACKAGE_DIR ?= $(BUILD_DIR)-deb
package: setup
	@JOBS=$(JOBS) bash tools/package.sh $(PACKAGE_DIR)

# Measures the real program on a terminal of its own and fails only when a
# target is missed; not part of `make test`. Figures: $(BUILD_DIR)/bench-results.txt
# BENCH_OPTIONS="--voice pluck --root ..." starts the program with options.
.PHONY: bench
bench: setup-test build
	@$(BUILD_DIR)/bench/fretolux_bench --program $(BUILD_DIR)/fretolux \
		--print-program $(BUILD_DIR)/fretolux-print --identify-program $(BUILD_DIR)/fretolux-identify \
		--chords-program $(BUILD_DIR)/fretolux-chords \
		--tone-segments $(BUILD_DIR)/tests/tone_segments --results $(BUILD_DIR)/bench-results.txt \
		$(if $(BENCH_OPTIONS),--program-options "$(BENCH_OPTIONS)")
	@$(BUILD_DIR)/bench/listening_bench --results $(BUILD_DIR)/bench-results.txt
