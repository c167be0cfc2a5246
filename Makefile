# Front door: `make run` builds rukc alone and runs it on the bundled
# example; `make test` builds everything and runs every test; `make dist`
# makes the release packages in dist/.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
DIST_BUILD ?= build-dist
DIST_MINGW_BUILD ?= build-mingw-release
DIST       ?= dist
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE    ?= examples/SampleApp
KEYWORDS   ?= $(BUILD)/USERTYPE.DAT

.PHONY: all build run test sanitize sanitize-threads dist clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program it runs: the tests and the developer tools are not built.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target rukc
	$(BUILD)/rukc $(EXAMPLE) $(KEYWORDS)
	@echo "---- $(KEYWORDS) ----"
	@cat $(KEYWORDS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRUKC_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests in a build with ThreadSanitizer: headers are read on
# several threads.
sanitize-threads:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRUKC_SANITIZE_THREADS=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The release packages: the Linux tar and Debian package from a native
# Release build, the Windows zip from the MinGW-w64 cross build (Release,
# static, stripped). Needs dpkg-dev and file for the Debian package's
# dependencies and g++-mingw-w64-x86-64-posix; .ci/packages.sh installs them.
# Each CPack run writes to a fresh folder, so only this build's packages are
# copied to $(DIST). Beside them: the sources of the commit (git archive, so
# what is not committed is not in it) and SHA256SUMS of every artefact.
dist:
	cmake -S . -B $(DIST_BUILD) -DCMAKE_BUILD_TYPE=Release -DRUKC_BUILD_TESTS=OFF
	cmake --build $(DIST_BUILD) -j $(JOBS)
	cmake -S . -B $(DIST_MINGW_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	      -DCMAKE_BUILD_TYPE=Release -DRUKC_BUILD_TESTS=OFF
	cmake --build $(DIST_MINGW_BUILD) -j $(JOBS)
	rm -rf $(DIST_BUILD)/packages $(DIST_MINGW_BUILD)/packages $(DIST)
	cd $(DIST_BUILD) && cpack -B "$$PWD/packages"
	cd $(DIST_MINGW_BUILD) && cpack -B "$$PWD/packages"
	mkdir -p $(DIST)
	cp $(DIST_BUILD)/packages/*.tar.gz $(DIST_BUILD)/packages/*.deb $(DIST_MINGW_BUILD)/packages/*.zip $(DIST)/
	@version=$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(DIST_BUILD)/CMakeCache.txt); \
	if [ "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$(CURDIR)" ]; then \
	  git archive --format=tar.gz --prefix=rukc-$$version/ -o $(DIST)/rukc-$$version-source.tar.gz HEAD; \
	else \
	  echo "make dist: not a git checkout, so no source tarball" >&2; \
	fi
	cd $(DIST) && artefacts=$$(ls) && sha256sum $$artefacts >SHA256SUMS
	@ls -l $(DIST)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(DIST_BUILD) $(DIST_MINGW_BUILD) $(DIST)
