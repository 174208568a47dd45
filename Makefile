# `make run [ARGS="..."]` builds a release tree and starts zj; `make test` builds a sanitized Debug tree and runs every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug

.PHONY: run test build-release build-debug deps bench clean

deps:
	@tools/install-deps

build-release: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZJ_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

run: build-release
	./$(RELEASE)/zj $(ARGS)

build-debug: deps
	@cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZJ_SANITIZE=ON >/dev/null
	@cmake --build $(DEBUG) -j $(JOBS)

test: build-debug
	@ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)

bench: build-release
	@cmake -S . -B $(RELEASE) -DZJ_BENCHMARKS=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@for b in $(RELEASE)/benchmarks/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
