#pragma once

#include <cstdint>

// The build configuration of the game engine: screen and key defaults, frame pacing, memory
// behaviour, sound, packs, texts and the parts of the sprite format and drawing paths in use.
// No instances. Every value is a static field (statics().TesselConfig_s_...), written once by
// staticInit at its place in StaticClass::initStatics and constant afterwards; the code reads
// the fields directly. A switch that is off here may have no code behind it.
class TesselConfig {
public:
    TesselConfig() = delete;

    // Writes every value; the program's configuration initialiser (see ClassInitialisers).
    static void staticInit();

    // Derived values, read from the written fields.
    // Milliseconds of one frame: 1000 / s_framesPerSecond (33).
    static std::int32_t frameTime();
    // Milliseconds of one animation tick: 1000 / s_animTicksPerSecond (40).
    static std::int32_t animTickLength();
};
