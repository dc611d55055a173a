# The two set-up commands: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
QSP_BUILD  ?= build-qsp
JOBS       ?= $(shell nproc)
# CI's builds (CI set in the environment) turn every warning into an error.
WERROR     ?= $(if $(CI),ON,OFF)
CMAKE_ARGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test test-sanitize test-qserialport bench install clean format format-check screenshots

deps:
	@bash scripts/deps.sh

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DKELMORA_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kelmora

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, leaks reported. The sanitizers'
# options and the leak suppressions (tests/support/lsan.supp) come with each test from CMake, so that
# `ctest` alone in that build runs the same way.
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELMORA_SANITIZE=ON -DKELMORA_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The QSerialPort line (the Windows one) built here, and the tests of the line, the link and the
# pseudo-terminals run on it; only their programs are built.
QSP_TESTS = tst_serial_line tst_link_frames tst_link_transactions tst_link_pty tst_comm_setup \
            tst_comm_setup_view tst_device_search tst_device_search_pty tst_download_pty \
            tst_monitor_pty tst_transfer_pty tst_transfer_r23_pty
empty :=
space := $(empty) $(empty)
test-qserialport: deps
	@cmake -S . -B $(QSP_BUILD) $(CMAKE_ARGS) -DKELMORA_QSERIALPORT_LINE=ON -DKELMORA_WERROR=$(WERROR) >/dev/null
	@cmake --build $(QSP_BUILD) -j $(JOBS) --target $(QSP_TESTS)
	ctest --test-dir $(QSP_BUILD) --output-on-failure -j $(JOBS) -R '^($(subst $(space),|,$(QSP_TESTS)))'

bench: build
	$(BUILD)/bin/kelmora-bench

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(QSP_BUILD)

# Pictures of the editors in every function mode and language, of the monitor window and the dialogs, in
# $(BUILD)/screenshots: taken on a real X server (Xvfb, the xcb plugin), where sizes and fonts are
# what a user sees. The editors' pictures come from their windows as the program first opens them.
SHOT = KELMORA_SCREENSHOT_DIR=$(CURDIR)/$(BUILD)/screenshots QT_QPA_PLATFORM=xcb \
       xvfb-run -a -s "-screen 0 1280x1024x24"
# The small screen: 1280 x 1000 at scale factor 2 (the file dialogs' pictures name their screen).
SHOT_SMALL = KELMORA_SCREENSHOT_DIR=$(CURDIR)/$(BUILD)/screenshots QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
             xvfb-run -a -s "-screen 0 1280x1000x24"
screenshots: build
	@mkdir -p $(BUILD)/screenshots
	$(SHOT) $(BUILD)/bin/tst_editor_r1_view screenshots
	$(SHOT) $(BUILD)/bin/tst_editor_r23_view screenshots
	$(SHOT) $(BUILD)/bin/tst_window_layout firstWindowsShowWhole
	$(SHOT) $(BUILD)/bin/tst_window_layout dialogsShowWhole
	$(SHOT) $(BUILD)/bin/tst_window_layout fileDialogsShowWhole
	$(SHOT_SMALL) $(BUILD)/bin/tst_window_layout fileDialogsShowWhole

# One code format for the tree (.clang-format at the root).
FORMAT_FILES = $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')

format: deps
	clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run -Werror $(FORMAT_FILES)
