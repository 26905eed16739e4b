// Fuzzes the driver file's parser: any text gives a setting within its range or a message.
#include <string>

#include "console/driver.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<DriverConfig> config = ParseDriverFile(text, error);
  if (!config) {
    Check(error.starts_with("line "));
    return 0;
  }
  Check(config->scale >= 1 && config->scale <= 8);
  Check(config->clockHour >= 0 && config->clockHour <= 23);
  Check(config->clockMinute >= 0 && config->clockMinute <= 59);
  Check(config->clockSecond >= 0 && config->clockSecond <= 59);
  Check(config->clockStep >= 0 && config->clockStep <= 86399);
  return 0;
}
