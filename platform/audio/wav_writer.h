#pragma once
// Short generated sounds as 16-bit mono PCM WAV files: placeholder effects
// and test fixtures.

#include <string>

namespace plat {

// A sine tone that fades out, so it does not click. Throws std::runtime_error
// when the file cannot be written.
void writeToneWav(const std::string& path, double frequencyHz, double durationMs, int sampleRate = 22050);

}  // namespace plat
