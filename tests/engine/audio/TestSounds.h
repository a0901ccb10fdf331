#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ec::test {

inline void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xff : 0));
}

// A 16-bit PCM WAV file of a quiet 440 Hz tone.
inline std::string MakeWav(double seconds, int rate = 8000, int channels = 1) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * channels * 2;
    std::string wav = "RIFF";
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, channels, 2);
    PutLittleEndian(wav, rate, 4);
    PutLittleEndian(wav, std::uint64_t{2} * rate * channels, 4);
    PutLittleEndian(wav, std::uint64_t{2} * channels, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(2000 * std::sin(2 * 3.14159265 * 440 * i / rate));
        for (int c = 0; c < channels; ++c) PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

// One Ogg page holding `data` as a single packet (CRC left zero: nothing here checks it).
inline std::string OggPage(std::int64_t granule, std::uint32_t sequence, const std::string& data) {
    std::string page = "OggS";
    page.push_back(0);
    page.push_back(sequence == 0 ? 2 : 0);
    PutLittleEndian(page, static_cast<std::uint64_t>(granule), 8);
    PutLittleEndian(page, 1234, 4);
    PutLittleEndian(page, sequence, 4);
    PutLittleEndian(page, 0, 4);
    std::vector<unsigned char> lacing(data.size() / 255, 255);
    lacing.push_back(static_cast<unsigned char>(data.size() % 255));
    page.push_back(static_cast<char>(lacing.size()));
    page.append(lacing.begin(), lacing.end());
    return page + data;
}

inline std::string VorbisIdentification(std::uint32_t rate) {
    std::string packet = "\x01vorbis";
    PutLittleEndian(packet, 0, 4);  // version
    packet.push_back(2);            // channels
    PutLittleEndian(packet, rate, 4);
    PutLittleEndian(packet, 0, 12);  // bit rates
    packet.push_back(static_cast<char>(0xb8));
    packet.push_back(1);
    return packet;
}

// The page structure of an Ogg Vorbis stream of `samples` samples at `rate`, without real audio:
// enough for reading the length, not for decoding.
inline std::string MakeOggShape(std::uint32_t rate, std::int64_t samples) {
    return OggPage(0, 0, VorbisIdentification(rate)) + OggPage(-1, 1, std::string(300, 'x')) +
           OggPage(samples / 2, 2, std::string(40, 'y')) + OggPage(samples, 3, std::string(40, 'z'));
}

}  // namespace ec::test
