#pragma once

#include <memory>
#include <string>

namespace ec {

enum class AudioFormat { Wav, Ogg };

// A sound file held in memory: WAV (any encoding SDL reads) or Ogg Vorbis. Immutable, so one clip
// can be shared by many voices; backends decode it when it is first played or preloaded.
class AudioClip {
public:
    // Checks the format and reads the length from the file bytes; throws naming the key when they
    // are neither WAV nor Ogg Vorbis or are damaged. Safe off the main thread (AssetStore loads clips).
    static std::shared_ptr<const AudioClip> Decode(const std::string& key, std::string bytes);

    const std::string& Key() const { return key_; }
    AudioFormat Format() const { return format_; }
    const std::string& Bytes() const { return bytes_; }
    // Seconds of sound.
    double Length() const { return length_; }

private:
    AudioClip(std::string key, AudioFormat format, std::string bytes, double length);

    std::string key_;
    AudioFormat format_;
    std::string bytes_;
    double length_;
};

}  // namespace ec
