# The two commands of the README live here; everything else is a step they take.
JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: test deps debug asan release bench demo format clean

test: deps
	@bash tools/check-layers.sh
	cmake --preset debug >/dev/null
	cmake --build build/debug -j $(JOBS)
	cd build/debug && $(CTEST)
	cmake --preset asan >/dev/null
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 $(CTEST)

deps:
	@bash tools/install-deps.sh

debug asan release: deps
	cmake --preset $@ >/dev/null
	cmake --build build/$@ -j $(JOBS)

# The game as it runs today: the bot plays the first level headless and the run is summed up.
demo: release
	build/release/src/apps/sim/tidewell-sim

bench: release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
