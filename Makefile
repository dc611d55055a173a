# The two set-up commands: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
QSP_BUILD  ?= build-qsp
LINT_BUILD ?= build-lint
JOBS       ?= $(shell nproc)
# CI's builds (CI set in the environment) turn every warning into an error.
WERROR     ?= $(if $(CI),ON,OFF)
CMAKE_ARGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test test-sanitize test-qserialport bench install clean format format-check screenshots lint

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(QSP_BUILD) $(LINT_BUILD)

# Pictures of the editors in every function mode and language, of the monitor window and the dialogs, in
# $(BUILD)/screenshots: taken on a real X server (Xvfb, the xcb plugin), where sizes and fonts are
# what a user sees. The editors' pictures come from their windows as the program first opens them.
SHOT = KELMORA_SCREENSHOT_DIR=$(CURDIR)/$(BUILD)/screenshots QT_QPA_PLATFORM=xcb \
       xvfb-run -a -s "-screen 0 1280x1024x24"
# The small screen: 1280 x 1000 at scale factor 2 (the file dialogs' pictures name their screen).
SHOT_SMALL = KELMORA_SCREENSHOT_DIR=$(CURDIR)/$(BUILD)/screenshots QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
             xvfb-run -a -s "-screen 0 1280x1000x24"
# A user of Taiwan (tests/app/CMakeLists.txt): the file dialogs' dates as that region writes them.
SHOT_TAIWAN = LC_ALL= LANG=zh_TW.UTF-8 QT_FILESYSTEMMODEL_WATCH_FILES=1 $(SHOT)
screenshots: build
	@mkdir -p $(BUILD)/screenshots
	$(SHOT) $(BUILD)/bin/tst_editor_r1_view screenshots
	$(SHOT) $(BUILD)/bin/tst_editor_r23_view screenshots
	$(SHOT) $(BUILD)/bin/tst_window_layout firstWindowsShowWhole
	$(SHOT) $(BUILD)/bin/tst_window_layout dialogsShowWhole
	$(SHOT) $(BUILD)/bin/tst_window_layout fileDialogsShowWhole
	$(SHOT_SMALL) $(BUILD)/bin/tst_window_layout fileDialogsShowWhole
	$(SHOT_TAIWAN) $(BUILD)/bin/tst_window_layout fileDialogsShowWhole:tc

# One code format for the tree (.clang-format at the root).
FORMAT_FILES = $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')

format: deps
	clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run -Werror $(FORMAT_FILES)

# Static analysis of the program's own code, src/ and tools/, every finding an error: clang-tidy with the
# checks in .clang-tidy, clazy, and cppcheck with scripts/cppcheck.supp. The sources are those the compile
# commands of two configured builds name, one per serial line (nothing is built, so no moc or rcc file
# is among them). Headers are looked at only under this checkout's src/ and tools/: the filter starts
# with the checkout's absolute path, so no folder above it or outside it (Qt's headers) can match.
LINT_ROOT    := $(shell printf '%s' '$(CURDIR)' | sed 's/[][\.*^$$+?(){}|]/\\&/g')
LINT_HEADERS  = ^$(LINT_ROOT)/(src|tools)/.*
# clazy's levels 0 and 1 but for two checks: non-pod-global-static, which spares a library's users the
# start-up work of its globals (ours are file-local constant strings and tables, built once at start in
# no order that matters), and qstring-ref, which asks for QStringRef, gone from Qt 6.
CLAZY_CHECKS  = level0,level1,no-non-pod-global-static,no-qstring-ref
LINT_LINES    = posix qsp
lint: SHELL := /bin/bash
lint: .SHELLFLAGS := -o pipefail -c
lint: deps
	@cmake -S . -B $(LINT_BUILD)/posix $(CMAKE_ARGS) >/dev/null
	@cmake -S . -B $(LINT_BUILD)/qsp $(CMAKE_ARGS) -DKELMORA_QSERIALPORT_LINE=ON >/dev/null
	@mkdir -p $(LINT_BUILD)/cppcheck
	@for line in $(LINT_LINES); do \
	  grep -F -e '"file": "$(CURDIR)/src/' -e '"file": "$(CURDIR)/tools/' $(LINT_BUILD)/$$line/compile_commands.json \
	    | sed 's/^ *"file": "\(.*\)",\{0,1\}$$/\1/' | sort -u > $(LINT_BUILD)/$$line.all; \
	done; \
	mv $(LINT_BUILD)/posix.all $(LINT_BUILD)/posix.files; \
	grep -vxF -f $(LINT_BUILD)/posix.files $(LINT_BUILD)/qsp.all > $(LINT_BUILD)/qsp.files || true
	@status=0; \
	for line in $(LINT_LINES); do \
	  echo "clang-tidy ($$line line): $$(wc -l < $(LINT_BUILD)/$$line.files) files"; \
	  xargs -r -n 1 -P $(JOBS) clang-tidy-14 -p $(LINT_BUILD)/$$line --quiet --header-filter='$(LINT_HEADERS)' \
	    < $(LINT_BUILD)/$$line.files 2>&1 | { grep -v '^[0-9]* warnings\{0,1\} generated\.$$' || true; } || status=1; \
	done; \
	for line in $(LINT_LINES); do \
	  echo "clazy ($$line line): $$(wc -l < $(LINT_BUILD)/$$line.files) files"; \
	  xargs -r -n 1 -P $(JOBS) clazy-standalone -p $(LINT_BUILD)/$$line --checks=$(CLAZY_CHECKS) \
	    --header-filter='$(LINT_HEADERS)' --extra-arg=-Werror < $(LINT_BUILD)/$$line.files 2>&1 \
	    | { grep -v '^[0-9]* errors\{0,1\} generated\.$$' || true; } || status=1; \
	done; \
	echo "cppcheck"; \
	cppcheck -q -j $(JOBS) --std=c++20 --library=qt --enable=warning,performance,portability -I src -I tools \
	  --inline-suppr --suppressions-list=scripts/cppcheck.supp --cppcheck-build-dir=$(LINT_BUILD)/cppcheck \
	  --error-exitcode=1 --template='{file}:{line}:{column}: {severity}: {message} [{id}]' src tools || status=1; \
	exit $$status
