#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/IoFailures.h"
#include "support/TemporaryDirectory.h"

namespace help::test {

// Writes `text` byte for byte to `name` in the directory; returns the full path as text.
inline std::string WriteTextFile(const test_support::TemporaryDirectory& dir, const std::string& name,
                                 const std::string& text) {
    return dir.Write(name, {text.begin(), text.end()}).string();
}

}  // namespace help::test
