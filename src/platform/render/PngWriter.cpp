/*
 * Checks the pixel buffer against its stated size, encodes the whole PNG in memory and only then
 * opens the file, so a bad size or a failed encoding leaves an existing file untouched. Failures
 * return false, with the reason in `error` when the caller gave one.
 */
#include "platform/render/PngWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>

// The one place stb_image_write's implementation is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace parkade {

namespace {

// The encoder's output callback: `context` is the vector Write passed in, and appending keeps the
// pieces in order however many there are.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // The sign tests come first, before the casts to size_t. A 2x2 image must have exactly 16 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return fail("image of " + std::to_string(width) + "x" + std::to_string(height) + " has " +
                std::to_string(rgba.size()) + " bytes");
  std::vector<std::uint8_t> png;
  // The last argument is the row stride: rows are tightly packed.
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4))
    return fail("could not encode the PNG");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot write " + path + ": " + std::strerror(errno));
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) return fail("cannot write " + path + ": " + std::strerror(errno));
  return true;
}

}  // namespace parkade
