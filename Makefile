# The two commands of the README live here; everything else is a step they take.
JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: play test deps debug asan release bench demo screenshots format clean

# The game in a window, with the built-in content and the player's own preferences folder. Without a
# display there is nothing to open it on: say so before building anything.
play: deps
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ]; then \
	  echo "make play: there is no display to open the game's window on (neither DISPLAY nor WAYLAND_DISPLAY is set)."; \
	  echo "Try 'make demo': the bot plays the first level headless and sums the run up."; \
	  exit 2; fi
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target tidewell-play
	build/release/src/apps/play/tidewell-play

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

# The game as it runs today: the bot plays the first level headless and the run is summed up. Only the
# runner is built: a new machine's first run does not wait for the tests and benchmarks.
SIM = build/release/src/apps/sim/tidewell-sim
demo: deps
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target tidewell-sim
	$(SIM)

# The README's pictures, drawn by the runner as the window would show them: a level under way, and the
# results a few seconds after the bot's hero meets its end (with the main scene's interface, seed 3 ends
# near second 69; a later second than the run's end keeps the world going up to it).
screenshots: deps
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target tidewell-sim
	rm -rf build/screenshot-prefs
	$(SIM) --seed 3 --prefs build/screenshot-prefs/level --screenshot docs/level.png --at-second 8 >/dev/null
	$(SIM) --seed 8 --prefs build/screenshot-prefs/results --screenshot docs/results.png --at-second 50 \
	  --max-seconds 120 >/dev/null

bench: release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
