#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

// Writes the input to the file `name` in the target's own directory and hands the file's path to
// `read` with the fuzz host installed. When the reader ends
// the program (the input/output error report), `read` returns here.
void ReadAsFile(const std::uint8_t* data, std::size_t size, std::string_view name,
                const std::function<void(const std::string& path)>& read);

// A promise of the reader that the input broke: reported and aborted, so libFuzzer keeps the input.
void Require(bool holds, const char* what);

}  // namespace fuzz
