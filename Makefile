# Front door of the build: make test, make bench, make test-sanitize.
BUILD      ?= build
SANITIZE   ?= build-sanitize
JOBS       ?= $(shell nproc)
EXERCISE   ?= $(BUILD)/exercise

.PHONY: all deps configure build test test-sanitize bench run clean

all: build

deps:
	@tools/ensure-packages.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SANITIZE)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DORVE_SANITIZE=ON -DORVE_BENCH=OFF

test-sanitize: deps $(SANITIZE)/CMakeCache.txt
	cmake --build $(SANITIZE) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/orve-bench

# The program runs in a working exercise directory: the bundled data is copied there once, and
# files a user changed there are never overwritten.
run: build
	mkdir -p $(EXERCISE)
	cp -r -n data/. $(EXERCISE)/
	cd $(EXERCISE) && $(CURDIR)/$(BUILD)/bin/orve-spectra

clean:
	rm -rf $(BUILD) $(SANITIZE)
