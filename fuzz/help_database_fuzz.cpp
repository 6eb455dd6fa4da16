// Feeds arbitrary bytes to the help look-up as the help database, asking for a few windows and
// numbers (a section marker at the end, a missing "}", a "]" anywhere). Every text found must
// lie within the database and carry no "}".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/help_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tb::HelpDatabase database;
  database.Assign(bytes);
  for (const char* window : {"formMain", "formBody", "0", ""}) {
    for (int number : {0, 1, 12, 201, -1, -438, -7}) {
      for (bool egg : {false, true}) {
        const std::string text = tb::HelpText(bytes, window, number, egg);
        if (text.size() > bytes.size() || text.find('}') != std::string::npos) std::abort();
        const auto panel = tb::HelpPanelText(database, window, number, egg);
        if (number == -1 && panel) std::abort();
      }
    }
  }
  return 0;
}
