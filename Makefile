# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES   := $(shell cat deps/*.txt | sed 's/\#.*//' | tr -s ' \n' ' ')
# Only the windowed benchmark needs these.
BENCH_WINDOW_PACKAGES := $(shell cat deps/bench/window.txt | sed 's/\#.*//' | tr -s ' \n' ' ')

WEB_TEST_PACKAGES := $(shell cat deps/web/test.txt | sed 's/\#.*//' | tr -s ' \n' ' ')
# The browser build: its libraries are built from Debian's source packages into WEB_CACHE, outside the repository.
WEB_BUILD ?= build-web
WEB_CACHE ?= $(HOME)/.cache/jadewell-web

.PHONY: run test deps build build-asan test-fast test-asan fuzz soak bench bench-window bench-server format web serve-web test-web bench-web

run: build
	./$(BUILD)/jadewell

test: test-fast test-asan fuzz

# Installs those of the packages $(1) that are missing.
define install
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install,$(PACKAGES))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DJADEWELL_SANITIZE=ON -DJADEWELL_ASSETS=OFF -DJADEWELL_BENCH=OFF \
	  -DJADEWELL_CHAOS_PACK_DIR=$(CURDIR)/$(BUILD)/data
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE asset

fuzz: deps
	@if [ -f tests/fuzz/run.sh ]; then bash tests/fuzz/run.sh; fi

# The careless player under the sanitizers for MINUTES minutes, session after session, with the normal build's
# pictures, sounds and fonts; the scripts of failed sessions are left in $(ASAN_BUILD)/chaos.
MINUTES ?= 30
soak: build build-asan
	/usr/bin/python3 tools/chaos/chaos_player.py --game $(ASAN_BUILD)/jadewell --server $(ASAN_BUILD)/server/jadewell-server \
	  --pack-dir $(BUILD)/data --out $(ASAN_BUILD)/chaos --seconds $$(( $(MINUTES) * 60 )) --keep-going run

bench: build
	./$(BUILD)/jadewell_bench

# The windowed game under Xvfb: idle CPU, peak memory, start-up. BENCH_ARGS=--peers measures GNOME Mahjongg
# and KMahjongg in the same run.
bench-window: build
	$(call install,$(BENCH_WINDOW_PACKAGES))
	bash bench/window_bench.sh --game $(BUILD)/jadewell $(BENCH_ARGS)

# The back-end under load over loopback: SQLite, PostgreSQL with two processes, and a kill mid-load.
bench-server: build
	bash bench/server_bench.sh $(BUILD)

# The game for the browser in $(WEB_BUILD), with the desktop build's pictures, sounds and fonts packed in.
web: build
	bash tools/web/build-deps.sh $(WEB_CACHE) $(JOBS)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DJADEWELL_WEB_PREFIX=$(WEB_CACHE)/prefix -DJADEWELL_WEB_ASSETS=$(CURDIR)/$(BUILD)/data \
	  -DJADEWELL_WEB_DATA=$(CURDIR)/$(BUILD)/data-web
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# The shipped site on this machine, with its compressed copies, as a static host sends them.
serve-web: web
	/usr/bin/python3 tools/web/serve-site.py $(WEB_BUILD)/site 8080

# The web build in Debian's Chromium, driven by playwright-core from npm (installed into WEB_CACHE).
test-web: web
	$(call install,$(WEB_TEST_PACKAGES))
	cd $(WEB_CACHE) && [ -d node_modules/playwright-core ] || npm install --prefix $(WEB_CACHE) --no-save playwright-core
	NODE_PATH=$(WEB_CACHE)/node_modules node tools/web/site-test.js $(WEB_BUILD)/site $(CURDIR) $(WEB_BUILD)/shots
	NODE_PATH=$(WEB_CACHE)/node_modules node tools/web/browser-test.js $(WEB_BUILD)/test-site $(WEB_BUILD)/shots
	NODE_PATH=$(WEB_CACHE)/node_modules node tools/web/storage-test.js $(WEB_BUILD)/test-site $(WEB_BUILD)/shots
	NODE_PATH=$(WEB_CACHE)/node_modules node tools/web/context-test.js $(WEB_BUILD)/test-site $(WEB_BUILD)/shots
	NODE_PATH=$(WEB_CACHE)/node_modules node tools/web/online-test.js $(WEB_BUILD)/test-site $(BUILD)/server/jadewell-server $(WEB_BUILD)/shots

# The shipped site's first and second visit on a throttled phone network: bytes and time to the main menu.
bench-web: web
	$(call install,$(WEB_TEST_PACKAGES))
	cd $(WEB_CACHE) && [ -d node_modules/playwright-core ] || npm install --prefix $(WEB_CACHE) --no-save playwright-core
	NODE_PATH=$(WEB_CACHE)/node_modules node tools/web/site-bench.js $(WEB_BUILD)/site

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
