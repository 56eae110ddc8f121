# `make test` and `make run` each do the whole set-up: packages, configure, build (`make run` builds only
# the application).
# `make test SANITIZE=1` runs the suite under the address and undefined-behaviour sanitizers, in its own
# build folder. `make bench` runs the benchmarks; `make fuzz` builds the libFuzzer targets with clang and
# `make fuzz-run` runs each of them (FUZZ_SECONDS each, or FUZZ_RUNS executions each).
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_OPTIONS = -DWATCHAPP_SANITIZE=ON
else
BUILD_DIR ?= build
CMAKE_OPTIONS = -DWATCHAPP_SANITIZE=OFF
endif
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
JOBS ?= $(shell nproc)
ARGS ?=
BENCHMARKS = snapshot_bench layout_audit_bench message_page_bench amr_codec_bench gateway_bench position_snapshot_bench offline_unpack_bench stored_watches_bench text_layout_bench picture_bench feed_reply_bench feed_pictures_bench

.PHONY: all deps configure build test run bench fuzz fuzz-run format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The application alone, its build quiet unless it fails, so that the shell's output is all there is.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target watchapp >$(BUILD_DIR)/run-build.log 2>&1 || \
		{ cat $(BUILD_DIR)/run-build.log >&2; exit 1; }
	@$(BUILD_DIR)/src/app/watchapp $(ARGS)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(BENCHMARKS)
	@for bench in $(BENCHMARKS); do $(BUILD_DIR)/bench/$$bench || exit 1; done

fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
		-DWATCHAPP_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers

fuzz-run: fuzz
	@scripts/run-fuzzers $(FUZZ_DIR)/fuzz "$(FUZZ_SECONDS)" "$(FUZZ_RUNS)" $(FUZZERS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(FUZZ_DIR)
