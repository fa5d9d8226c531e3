# Two commands do everything on a fresh Debian 12 machine:
#   make run    install what is missing, build, start the desktop program
#   make test   install what is missing (test tools too), build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps deps-test configure build run calc test bench clean

all: build

deps:
	@scripts/install-deps.sh

deps-test:
	@scripts/install-deps.sh --test

configure:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: deps build
	$(BUILD)/ui/coilgui

calc: deps build
	$(BUILD)/cli/coilcalc cases/sample-old.case

test: deps-test build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

bench: deps build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD)
