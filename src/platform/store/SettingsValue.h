#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

namespace parkade {

// A stored setting holds exactly one value of one of these types.
using SettingsValue = std::variant<int32_t, float, std::string>;
using SettingsMap = std::unordered_map<std::string, SettingsValue>;

}  // namespace parkade
