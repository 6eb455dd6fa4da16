#pragma once

// Project files made by hand for the loader's tests.

#include <string>
#include <string_view>

#include "data/binary_io.h"
#include "data/record_frame.h"

namespace tb::test {

// A project file's beginning: the signature, the variant word ".Binary" and an [Info] record of
// version 265 (creator 2.16.128, standard "Version111.sdb", archive "Mod.kva", name "Mod",
// priority 500, no corequisites). Records follow it.
inline std::string ProjectFileHeader(std::string_view signature = "KVTB 2.6.4") {
  BinaryWriter out;
  out.FixedText(signature, 10);
  out.FixedText(".Binary", 7);
  WriteRecord(out, "[Info]", 265, [&] {
    out.ShortText("2.16.128");
    out.ShortText("Version111.sdb");
    out.NameText("Mod.kva");
    out.NameText("Mod");
    out.I32(500);
    out.FixedText("{E}", 3);
  });
  return out.Data();
}

}  // namespace tb::test
