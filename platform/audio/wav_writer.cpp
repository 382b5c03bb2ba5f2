/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go. The helpers append little-endian numbers and four-letter tags, so the order of the calls is
 * the file layout.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace plat {

namespace {

void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Copies exactly four characters and no terminator, so the text must have at least four.
void putText(std::vector<char>& out, const char* text) { out.insert(out.end(), text, text + 4); }

}  // namespace

void writeToneWav(const std::string& path, double frequencyHz, double durationMs, int sampleRate) {
    // At least one sample, even for a zero duration. 100 ms at 22050 Hz gives 2205 samples, 4410
    // data bytes and a RIFF size of 36 + 4410 = 4446.
    auto samples = static_cast<std::uint32_t>(std::max(1.0, durationMs * sampleRate / 1000));
    std::uint32_t dataBytes = samples * 2;
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    put32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    putText(out, "data");
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        double fade = 1.0 - static_cast<double>(i) / samples;
        // The factor 0.5 keeps the peak near 16384, well within 16 bits.
        double value = std::sin(2 * std::numbers::pi * frequencyHz * i / sampleRate) * fade * 0.5;
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace plat
