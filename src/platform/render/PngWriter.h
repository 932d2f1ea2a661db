#pragma once
// PngWriter: saves RGBA8 pixels (rows top first) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace parkade {

class PngWriter {
 public:
  // Returns false with `error` set when the file cannot be written.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, std::string* error = nullptr);
};

}  // namespace parkade
