# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
RUN_DIR ?= run
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test build configure setup clean install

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

clean:
	rm -rf $(BUILD_DIR)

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
