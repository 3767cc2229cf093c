# The two commands of the README live here; everything else is a step they take.
JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: play test deps debug asan release bench demo screenshots balance format clean fuzz fuzz-build fuzz-replay \
  soak wasm wasm-deps wasm-test web web-build web-deps web-test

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
	@$(MAKE) --no-print-directory fuzz-replay
	@$(MAKE) --no-print-directory wasm-test
	@$(MAKE) --no-print-directory web-test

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
# near second 69; a later second than the run's end keeps the world going up to it), a bonus game with
# one item in the air at its monster and the next coming along the belt (seed 3, second 27.6). Then every
# menu screen and popup, on a phone and on a tablet, into docs/screens/ (the list is MenuScreens() in
# src/apps/sim/menu_screens.cpp).
screenshots: deps
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target tidewell-sim
	rm -rf build/screenshot-prefs
	$(SIM) --seed 8 --prefs build/screenshot-prefs/results --screenshot docs/results.png --at-second 50 \
	  --max-seconds 120 >/dev/null
	$(SIM) --level RecyclingYard --unlock-all --seed 3 --prefs build/screenshot-prefs/bonus \
	  --screenshot docs/bonus.png --at-second 27.6 >/dev/null
	rm -f docs/screens/*.png
	$(SIM) --menu-screens docs/screens --size 720x1280 --prefs build/screenshot-prefs/menus
	$(SIM) --menu-screens docs/screens --size 1024x768 --prefs build/screenshot-prefs/menus
	$(SIM) --menu-screens docs/screens --size 1280x720 --prefs build/screenshot-prefs/menus
	# Every snake level with the hero close to its wall, at each screen shape; the level picture is Beach's.
	/usr/bin/python3 tools/wall-shots.py $(SIM) docs/screens --level-picture docs/level.png >/dev/null
	# A few seconds of the first level and of the bonus level for the README.
	bash tools/play-gif.sh $(SIM) docs/play.gif

# Every level over SEEDS seeds with the bots, on every core, summed up in build/balance/report.md with
# charts beside it; the report before is kept and compared with.
SEEDS ?= 100
balance: deps
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target tidewell-sim
	/usr/bin/python3 tools/balance.py --seeds $(SEEDS)

# libFuzzer targets (clang, ASan and UBSan) under tests/fuzz/. `make fuzz` runs each one for FUZZ_SECONDS
# from its seeds; what it learns stays in build/fuzz/corpus, and a crash input lands in
# tests/fuzz/crashes/<target>/, to be mended and committed so that `make test` replays it for good.
FUZZ_SECONDS ?= 60
FUZZERS = prefs_parse_fuzz prefs_store_fuzz format_fuzz options_fuzz content_fuzz replay_fuzz
FUZZ_BIN = build/fuzz/tests/fuzz

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	@status=0; for f in $(FUZZERS); do \
	  mkdir -p build/fuzz/corpus/$$f; \
	  $(FUZZ_BIN)/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=tests/fuzz/crashes/$$f/ \
	    build/fuzz/corpus/$$f tests/fuzz/corpus/$$f > build/fuzz/$$f.log 2>&1 || status=1; \
	  echo "$$f: $$(grep -o 'stat::number_of_executed_units: *[0-9]*' build/fuzz/$$f.log | grep -o '[0-9]*$$') runs," \
	    "$$(ls tests/fuzz/crashes/$$f | wc -l) saved crash inputs (log: build/fuzz/$$f.log)"; \
	done; exit $$status

# Every seed and every saved crash input once through its target: a mended crash stays mended.
fuzz-replay: fuzz-build
	@for f in $(FUZZERS); do \
	  $(FUZZ_BIN)/$$f tests/fuzz/corpus/$$f/* $$(ls -d tests/fuzz/crashes/$$f/* 2>/dev/null) > build/fuzz/$$f.replay.log 2>&1 \
	    || { echo "fuzz replay: $$f failed, see build/fuzz/$$f.replay.log"; exit 1; }; \
	done; echo "fuzz replay: $(words $(FUZZERS)) targets over their corpus and saved crash inputs, no fault"

# The ASan runner over many seeds on every snake level, each run twice and compared byte for byte, and
# runs with continues and replays. Long: not part of `make test`.
SOAK_SEEDS ?= 200
soak: deps
	cmake --preset asan >/dev/null
	cmake --build build/asan -j $(JOBS) --target tidewell-sim
	@bash tools/soak.sh build/asan/src/apps/sim/tidewell-sim $(SOAK_SEEDS) $(JOBS)

# The core (engine, game, content, the runner and the engine's and game's tests) in WebAssembly, into
# build/wasm/, run under node. Emscripten's link runs its JavaScript tools, which need Debian's node
# modules; its ports are never used.
WASM_ENV = NODE_PATH=/usr/share/nodejs
wasm-deps:
	@JOBS=$(JOBS) bash tools/wasm/install-deps.sh

wasm: wasm-deps
	$(WASM_ENV) cmake --preset wasm >/dev/null
	$(WASM_ENV) cmake --build build/wasm -j $(JOBS)

# The wasm test programs under node, then the debug build's runner against the wasm one over every level
# (WASM_SEEDS seeds, continues, replays, the bonus bot's fingers and mouse), and recordings of the window
# played by both and recorded again under node.
WASM_SEEDS ?= 2
wasm-test: wasm
	cd build/wasm && $(CTEST)
	cmake --build build/debug -j $(JOBS) --target tidewell-sim tidewell-play sim_tests
	@JOBS=$(JOBS) bash tools/wasm/compare-runs.sh build/debug/src/apps/sim/tidewell-sim $(WASM_SEEDS)
	@bash tools/wasm/compare-replays.sh build/debug

# The game in a browser page, built into build/web/ and served on 127.0.0.1 (WEB_PORT, 0: a free one).
# A phone on the same network opens it with WEB_HOST=0.0.0.0 at this machine's address (see README).
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
web-deps:
	@bash tools/web/install-deps.sh

web-build: wasm-deps web-deps
	$(WASM_ENV) cmake --preset wasm >/dev/null
	$(WASM_ENV) cmake --build build/wasm -j $(JOBS) --target tidewell-web
	@bash tools/web/build-page.sh build/wasm build/web

web: web-build
	node tools/web/serve.mjs --host $(WEB_HOST) --port $(WEB_PORT) build/web

# The browser tests: the page as built, the wasm probes of the sound and the store, and the debug runner
# for the replays they play natively.
web-test: deps web-build
	$(WASM_ENV) cmake --build build/wasm -j $(JOBS) --target store_bridge web_audio_probe
	cmake --preset debug >/dev/null
	cmake --build build/debug -j $(JOBS) --target tidewell-sim
	@bash tools/web/run-tests.sh

bench: release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
