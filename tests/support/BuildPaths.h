#pragma once

// Where the test fixtures, the build tree and the shipped content lie. The paths are compiled into
// BuildPaths.cpp alone, so every other test object is the same whichever checkout builds it.
namespace qorn::test {
const char* TestDataDir();
const char* BinaryDir();
const char* SourceAssetsDir();
} // namespace qorn::test

#define QORN_TEST_DATA (::qorn::test::TestDataDir())
#define QORN_BINARY_DIR (::qorn::test::BinaryDir())
#define QORN_SOURCE_ASSETS (::qorn::test::SourceAssetsDir())
