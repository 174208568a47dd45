# `make run [ARGS="..."] [EDITION=0]` builds a release tree and starts zj; `make test` builds a sanitized
# Debug tree and runs every test.
JOBS ?= $(shell nproc)
# The edition is built into the program: 6 (a federation edition) is the default, 0 the general edition.
# Each other edition gets a tree of its own, so switching does not rebuild the default one.
EDITION ?= 6
RELEASE := build/release$(if $(filter-out 6,$(EDITION)),-e$(EDITION))
DEBUG := build/debug
# The benchmarks are built in the release tree only, where their figures mean something; `make bench`
# and CI turn them on.
BENCHMARKS ?= OFF

.PHONY: run test build-release build-debug deps bench clean

deps:
	@tools/install-deps

build-release: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZJ_TESTS=OFF \
	  -DZJ_EDITION=$(EDITION) -DZJ_BENCHMARKS=$(BENCHMARKS) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

run: build-release
	./$(RELEASE)/zj $(ARGS)

# The sanitized tree compiles with clang where it is installed (tools/install-deps installs it): unoptimised
# and with the sanitizers it compiles the same sources in a little over half of GCC's time, and the test tree
# is what a new machine builds first. The program users run stays GCC's, so both compilers see every source.
# A tree configured with another compiler starts again from an empty cache: CMake would otherwise drop the
# options given here (the sanitizers among them) when it notices the change.
build-debug: deps
	@cxx=$$(command -v clang++-16 || true); \
	if [ -n "$$cxx" ] && [ -f $(DEBUG)/CMakeCache.txt ] && \
	   ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$$cxx$$" $(DEBUG)/CMakeCache.txt; then \
	  rm -rf $(DEBUG)/CMakeCache.txt $(DEBUG)/CMakeFiles; \
	fi; \
	cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZJ_SANITIZE=ON -DZJ_BENCHMARKS=OFF \
	  $${cxx:+-DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=$$cxx} >/dev/null
	@cmake --build $(DEBUG) -j $(JOBS)

test: build-debug
	@ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)

bench:
	@$(MAKE) --no-print-directory build-release BENCHMARKS=ON
	@for b in $(RELEASE)/benchmarks/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
