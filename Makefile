# Front door of the build: make test, make bench, make test-sanitize, make fuzz.
BUILD      ?= build
SANITIZE   ?= build-sanitize
FUZZ       ?= build-fuzz
JOBS       ?= $(shell nproc)
EXERCISE   ?= $(BUILD)/exercise
# No test may run longer than this (seconds): a test that hangs fails instead of stopping the run.
TEST_TIMEOUT ?= 600
# Each fuzz target runs this long (seconds), FUZZ_JOBS of them at once; FUZZ_TARGETS picks some.
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 2
FUZZ_TARGETS ?=

.PHONY: all deps configure build test test-sanitize fuzz bench run package data clean

all: build

deps:
	@tools/ensure-packages.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

$(SANITIZE)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DORVE_SANITIZE=ON -DORVE_BENCH=OFF

test-sanitize: deps $(SANITIZE)/CMakeCache.txt
	cmake --build $(SANITIZE) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE) --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

# The readers of outside input under libFuzzer, in a clang build of their own libraries only.
$(FUZZ)/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVE_FUZZ=ON

fuzz: deps $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) -j $(JOBS) --target orve_fuzzers
	tests/fuzz/run-fuzzers.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

bench: build
	$(BUILD)/bin/orve-bench

# The Debian package of the program, from the build's install rules: $(BUILD)/package/*.deb.
package: build
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package

# The program runs in a working exercise directory: the bundled data is copied there once, and
# files a user changed there are never overwritten.
run: build
	mkdir -p $(EXERCISE)
	cp -r -n data/. $(EXERCISE)/
	cd $(EXERCISE) && $(CURDIR)/$(BUILD)/bin/orve-spectra

# Regenerates every generated file of data/ from its tool, byte for byte: the pictures (they need
# ImageMagick's convert), the library's forest lines where the CALSPEC spectra are installed, the
# spectral library, the star fields where the catalogues are installed, and the unknown spectra with
# their answer key, taken with the built orve-data.
CATALOGUE ?= /usr/share/kstars/stars.dat
HIPPARCOS ?= /usr/share/stellarium/stars/default

data: configure
	python3 tools/make-pictures.py data
	@# The forest lines of the library are found in HST's solar analogs where pysynphot brings them.
	@sh tests/data/needs-calspec.sh sh -c 'echo "$$ORVE_PYTHON tools/find-forest-lines.py $$ORVE_CALSPEC tools"; \
	  "$$ORVE_PYTHON" tools/find-forest-lines.py "$$ORVE_CALSPEC" tools' || [ $$? -eq 77 ]
	python3 tools/make-library.py data
	@if [ -r $(CATALOGUE) ] && [ -r $(HIPPARCOS)/hip_plx_err.dat ]; then \
	  echo "python3 tools/make-starfields.py --catalogue $(CATALOGUE) --hipparcos $(HIPPARCOS) data"; \
	  python3 tools/make-starfields.py --catalogue $(CATALOGUE) --hipparcos $(HIPPARCOS) data; \
	else \
	  echo "Star fields kept: no catalogue at $(CATALOGUE) or $(HIPPARCOS) (Debian packages kstars-data, stellarium-data)"; \
	fi
	cmake --build $(BUILD) -j $(JOBS) --target orve-data
	python3 tools/make-unknowns.py --key docs/answer-key.md $(BUILD)/bin/orve-data data

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ)
