#pragma once

// The "Graphix" and "SoundFX" sections: the model and sound files of the standard.

#include <string_view>

namespace tb {

struct Session;
class DtbReader;

void ReadGraphicsSection(Session& session, DtbReader& reader, int mode, int version);
void ReadSoundSection(Session& session, DtbReader& reader, int mode, int version);

// The list look-ups, each remembering its last answer.
int FindGraphic(const Session& session, std::string_view fileName);
int FindSound(const Session& session, std::string_view fileName);

}  // namespace tb
