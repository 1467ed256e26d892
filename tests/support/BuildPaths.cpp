/*
 * Hands out the paths that the build passes in as macros, unchanged.
 */
#include "support/BuildPaths.h"

namespace qorn::test {
const char* TestDataDir() {
    return QORN_TEST_DATA_DIR;
}
const char* BinaryDir() {
    return QORN_BINARY_DIR_PATH;
}
const char* SourceAssetsDir() {
    return QORN_SOURCE_ASSETS_DIR;
}
} // namespace qorn::test
