#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstdint>
#include <stdexcept>

namespace ec {
namespace {

std::runtime_error ClipError(const std::string& key, const std::string& what) {
    return std::runtime_error("audio clip " + key + ": " + what);
}

std::uint64_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

double WavLength(const std::string& key, const std::string& bytes) {
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!ops || !SDL_LoadWAV_RW(ops, 1, &format, &samples, &length)) throw ClipError(key, SDL_GetError());
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (format.freq <= 0 || frameBytes <= 0) throw ClipError(key, "WAV without a sample rate");
    return static_cast<double>(length) / frameBytes / format.freq;
}

// Size of the Ogg page starting at `at`, or 0 when no whole page starts there.
std::size_t OggPageSize(const std::string& bytes, std::size_t at) {
    constexpr std::size_t kHeader = 27;
    if (at + kHeader > bytes.size() || bytes.compare(at, 4, "OggS") != 0 || bytes[at + 4] != 0) return 0;
    const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (at + kHeader + segments > bytes.size()) return 0;
    std::size_t size = kHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(bytes[at + kHeader + i]);
    return at + size <= bytes.size() ? size : 0;
}

// The length of an Ogg Vorbis stream is the granule position (sample count) of its last page over
// the sample rate in its identification header. Pages are walked from the start, so bytes that
// merely look like a page header inside the sound data cannot mislead it.
double OggLength(const std::string& key, const std::string& bytes) {
    if (OggPageSize(bytes, 0) == 0) throw ClipError(key, "damaged Ogg page at byte 0");
    const std::size_t packet = 27 + static_cast<unsigned char>(bytes[26]);
    if (packet + 16 > bytes.size() || bytes.compare(packet, 7, "\x01vorbis") != 0) {
        throw ClipError(key, "Ogg stream is not Vorbis");
    }
    const auto rate = static_cast<double>(LittleEndian(bytes, packet + 12, 4));
    if (rate <= 0) throw ClipError(key, "Vorbis stream without a sample rate");
    std::int64_t samples = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t size = OggPageSize(bytes, at);
        if (size == 0) throw ClipError(key, "damaged Ogg page at byte " + std::to_string(at));
        const auto granule = static_cast<std::int64_t>(LittleEndian(bytes, at + 6, 8));
        if (granule > 0) samples = granule;  // -1: no packet ends on this page
        at += size;
    }
    if (samples == 0) throw ClipError(key, "Ogg stream has no audio");
    return static_cast<double>(samples) / rate;
}

}  // namespace

AudioClip::AudioClip(std::string key, AudioFormat format, std::string bytes, double length)
    : key_(std::move(key)), format_(format), bytes_(std::move(bytes)), length_(length) {}

std::shared_ptr<const AudioClip> AudioClip::Decode(const std::string& key, std::string bytes) {
    AudioFormat format;
    double length;
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        format = AudioFormat::Wav;
        length = WavLength(key, bytes);
    } else if (bytes.compare(0, 4, "OggS") == 0) {
        format = AudioFormat::Ogg;
        length = OggLength(key, bytes);
    } else {
        throw ClipError(key, "neither WAV nor Ogg");
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(key, format, std::move(bytes), length));
}

}  // namespace ec
