# Front door for people and CI. `make run` builds and starts the game; `make test` builds and runs every test in
# the Release build and in the ASan+UBSan build. Both install the Debian packages first (scripts/deps.sh).
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: deps run test test-release test-asan bench fuzz format clean

deps:
	./scripts/deps.sh

build-%: deps
	@test -f build/$*/build.ninja || cmake --preset $* -DSH_WERROR=$(WERROR) > /dev/null
	cmake --build build/$* -j $(JOBS)

run: build-release
	./build/release/app/steelhorde $(ARGS)

test-release: build-release
	ctest --test-dir build/release -j $(JOBS) --output-on-failure

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build/asan -j $(JOBS) --output-on-failure

test: test-release test-asan

bench: build-release
	cmake --build build/release --target bench -j $(JOBS)
	for b in build/release/bench/*/bench_*; do $$b; done

# libFuzzer targets of tests/fuzz, each run for FUZZ_SECONDS; a finding fails with its reproducer printed.
fuzz: deps
	./scripts/fuzz.sh $(FUZZ_SECONDS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
