#pragma once
// CityMapLoader: reads a city map file and checks it. A bad map stops with a CityMapError whose
// message names the file and the field ("map.json: roads[4].to: no node \"n99\""): unknown
// fields, missing or mistyped values, duplicate or dangling ids, lanes that cannot connect.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/traffic/CityMap.h"

namespace parkade {

class CityMapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CityMapLoader {
 public:
  static CityMap Load(const std::string& path);
  // `file` names the text in messages.
  static CityMap Parse(std::string_view text, const std::string& file);
  // The city's map under the assets folder: $PARKADE_ASSETS_DIR/city/map.json, else the first
  // assets/city/map.json above the running program or the working folder.
  static std::string DefaultPath();
};

}  // namespace parkade
