// Level files from outside: any text must either read as a level or be refused with a
// LevelFileError; nothing else may escape (no crash, no other exception, no undefined
// behaviour under the sanitizers).
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/levels/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    parkade::LevelFile::Parse(text, "fuzz.json");
  } catch (const parkade::LevelFileError&) {
  }
  return 0;
}
