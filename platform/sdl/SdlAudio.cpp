/*
 * Loads sound files as clips, plays them as numbered voices, and either drives SDL_mixer or only
 * counts time. LoadClip caches an id for each path, and Play turns a clip id into a voice id that
 * the later calls take. With a device, a voice is tied to a mixer channel or to the single music
 * stream, and two ownership tables tell whether it still holds that place. Without one, Advance
 * shortens the remaining time of each voice and SecondsUntilChange tells how long until the next
 * one ends. Mixer callbacks run on another thread, so they touch no state here and only push an
 * SDL event.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

namespace {

constexpr int kChannels = 32;
// The channel of a voice that plays the music stream.
constexpr int kStreamChannel = -2;

bool IsMusic(std::string_view resourcePath) {
    // Matches whole folder names only, and with exact case: "Sounds/Music/a.ogg" is music,
    // "Sounds/MyMusic/a.ogg" is not.
    return resourcePath.starts_with("Music/") || resourcePath.find("/Music/") != std::string_view::npos;
}

// Reads without a bounds check, so callers first make sure that at + width lies within the bytes.
// The bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint64_t LittleEndian(std::string_view bytes, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// A RIFF WAVE file's length: the data chunk's size over the byte rate of its format chunk.
float WaveSeconds(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return -1;
    uint64_t byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string_view id = bytes.substr(at, 4);
        uint64_t size = LittleEndian(bytes, at + 4, 4);
        // The byte rate sits 8 bytes into the chunk's body, after its 8-byte header, hence at +
        // 16, and the read ends at at + 20.
        if (id == "fmt " && at + 20 <= bytes.size()) byteRate = LittleEndian(bytes, at + 16, 4);
        // A data chunk that comes before any format chunk has no rate to divide by and gives -1.
        // With 352800 bytes at 176400 bytes a second the clip lasts 2 seconds.
        if (id == "data") return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : -1;
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return -1;
}

// An Ogg Vorbis file's length: the last page's sample position over the rate of the identification header.
float VorbisSeconds(std::string_view bytes) {
    if (bytes.substr(0, 4) != "OggS") return -1;
    size_t header = bytes.find("\x01vorbis");
    size_t last = bytes.rfind("OggS");
    // The rate ends 16 bytes after the start of the marker (7 of marker, 4 of version, 1 of
    // channel count, 4 of rate), and the sample position ends 14 bytes into a page.
    if (header == std::string_view::npos || header + 16 > bytes.size() || last + 14 > bytes.size()) return -1;
    uint64_t rate = LittleEndian(bytes, header + 12, 4);
    uint64_t samples = LittleEndian(bytes, last + 6, 8);
    return rate > 0 ? static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate)) : -1;
}

// Run on the audio thread: they only post an event.
void PostMusicEnded() {
    SDL_Event event{};
    event.type = SdlAudio::ClipEndedEvent();
    SDL_PushEvent(&event);
}
void PostClipEnded(int /*channel*/) {
    PostMusicEnded();
}

}  // namespace

uint32_t SdlAudio::ClipEndedEvent() {
    // The static makes the registration happen once, so the callbacks and the event loop compare
    // the same number.
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

SdlAudio::SdlAudio(PackedData& packed, Mode mode) : packed_(packed) {
    if (mode == Mode::Counting) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugLog(std::string("No audio device, sounds are only counted: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        DebugLog(std::string("No audio device, sounds are only counted: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceOpen_ = true;
    // Sized by the count the mixer really allocated, which can be below kChannels, so a channel
    // number it returns is a valid index.
    channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), -1);
    ClipEndedEvent();  // registered on this thread, before the audio thread can ask
    Mix_ChannelFinished(PostClipEnded);
    Mix_HookMusicFinished(PostMusicEnded);
}

SdlAudio::~SdlAudio() {
    if (!deviceOpen_) return;
    // The callbacks go first because halting a channel would call them. Halting comes before
    // freeing, so the mixer no longer reads a chunk or a song when its memory goes.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& clip : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        if (clip.music) Mix_FreeMusic(clip.music);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::LoadClip(std::string_view resourcePath) {
    std::string key(resourcePath);
    if (auto known = clipIds_.find(key); known != clipIds_.end()) return known->second;
    // The failure is stored up front, so each early return below leaves -1 in the map and a later
    // request neither reads the file nor logs again.
    int& id = clipIds_[key] = -1;
    auto file = packed_.FindResource(resourcePath);
    auto bytes = file ? ReadWholeFile(*file) : std::nullopt;
    if (!bytes) {
        DebugLog("Audio clip " + key + " not found");
        return -1;
    }
    // A reader that does not recognise the format gives -1, so the larger value is the answer of
    // the one that does, and -1 remains only if both fail.
    Clip clip{key, nullptr, nullptr, std::max(WaveSeconds(*bytes), VorbisSeconds(*bytes))};
    if (deviceOpen_ && IsMusic(key)) {
        clip.music = Mix_LoadMUS(file->c_str());
        if (!clip.music) {
            DebugLog("Audio clip " + key + " cannot be decoded: " + Mix_GetError());
            return -1;
        }
    } else if (deviceOpen_) {
        // The mixer decodes into a buffer of its own and closes the stream (the last argument), so
        // `bytes` need only live through this call.
        clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (!clip.chunk) {
            DebugLog("Audio clip " + key + " cannot be decoded: " + Mix_GetError());
            return -1;
        }
    }
    // The clip is not in clips_ yet, so the destructor would not free what was decoded; it is
    // freed here. The check holds in counting mode too, so a clip without a known length is
    // refused there as well.
    if (clip.length < 0) {
        DebugLog("Audio clip " + key + " is neither WAVE nor Ogg Vorbis");
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        if (clip.music) Mix_FreeMusic(clip.music);
        return -1;
    }
    id = static_cast<int>(clips_.size());
    clips_.push_back(std::move(clip));
    return id;
}

float SdlAudio::ClipLength(int clip) const {
    if (clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return 0;
    return clips_[static_cast<size_t>(clip)].length;
}

SdlAudio::Voice* SdlAudio::Find(int voice) {
    return voice >= 0 && static_cast<size_t>(voice) < voices_.size() ? &voices_[static_cast<size_t>(voice)]
                                                                     : nullptr;
}

const SdlAudio::Voice* SdlAudio::Find(int voice) const {
    return const_cast<SdlAudio*>(this)->Find(voice);
}

// A channel is reused once its sound ends. If voice 3 played on channel 0 and voice 7 got that
// channel later, the table holds 7, and stopping voice 3 leaves the newer sound alone.
bool SdlAudio::OwnsChannel(int voice, const Voice& state) const {
    return state.channel >= 0 && channelVoice_[static_cast<size_t>(state.channel)] == voice;
}

bool SdlAudio::OwnsStream(int voice, const Voice& state) const {
    return state.channel == kStreamChannel && streamVoice_ == voice;
}

void SdlAudio::RecordCall(const char* action, const Voice& voice) {
    Record({action, clips_[static_cast<size_t>(voice.clip)].path, voice.volume, voice.loop});
}

// Returns a voice id even when no channel is free or the song fails to start: the call is still
// recorded, and IsPlaying is false for that voice. Only an unknown clip gives -1.
int SdlAudio::Play(int clip, float volume, bool loop) {
    if (clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return -1;
    const Clip& played = clips_[static_cast<size_t>(clip)];
    Voice voice{clip, -1, std::clamp(volume, 0.0f, 1.0f), played.length, loop, false, false};
    int id = static_cast<int>(voices_.size());
    if (played.music) {
        if (Mix_PlayMusic(played.music, loop ? -1 : 0) == 0) {
            voice.channel = kStreamChannel;
            // Taking over the stream also ends the ownership of the song before, whose id then no
            // longer controls the music.
            streamVoice_ = id;
            Mix_VolumeMusic(static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME)));
        }
    } else if (deviceOpen_) {
        voice.channel = Mix_PlayChannel(-1, played.chunk, loop ? -1 : 0);
        if (voice.channel >= 0) {
            channelVoice_[static_cast<size_t>(voice.channel)] = id;
            // A mixer channel keeps its volume from one sound to the next, so it is set on each
            // play. A volume of 0.5 becomes 64 of 128.
            Mix_Volume(voice.channel, static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME)));
        }
    }
    voices_.push_back(voice);
    if (!deviceOpen_) counted_.push_back(id);
    RecordCall("play", voice);
    return id;
}

void SdlAudio::Stop(int voice) {
    Voice* state = Find(voice);
    if (!state) return;
    RecordCall("stop", *state);
    if (OwnsChannel(voice, *state)) {
        Mix_HaltChannel(state->channel);
        channelVoice_[static_cast<size_t>(state->channel)] = -1;
    }
    if (OwnsStream(voice, *state)) {
        Mix_HaltMusic();
        streamVoice_ = -1;
    }
    // Marks the voice for good, even if it held no channel. In counting mode the next Advance
    // drops it from counted_.
    state->ended = true;
}

void SdlAudio::Pause(int voice) {
    Voice* state = Find(voice);
    if (!state) return;
    RecordCall("pause", *state);
    if (OwnsChannel(voice, *state)) Mix_Pause(state->channel);
    if (OwnsStream(voice, *state)) Mix_PauseMusic();
    state->paused = true;
}

void SdlAudio::Resume(int voice) {
    Voice* state = Find(voice);
    if (!state) return;
    RecordCall("resume", *state);
    if (OwnsChannel(voice, *state)) Mix_Resume(state->channel);
    if (OwnsStream(voice, *state)) Mix_ResumeMusic();
    state->paused = false;
}

void SdlAudio::SetVolume(int voice, float volume) {
    Voice* state = Find(voice);
    if (!state) return;
    // The change itself is not recorded, but the stored volume shows up in later stop, pause and
    // resume records.
    state->volume = std::clamp(volume, 0.0f, 1.0f);
    if (OwnsChannel(voice, *state))
        Mix_Volume(state->channel, static_cast<int>(std::lround(state->volume * MIX_MAX_VOLUME)));
    if (OwnsStream(voice, *state))
        Mix_VolumeMusic(static_cast<int>(std::lround(state->volume * MIX_MAX_VOLUME)));
}

// A paused voice counts as not playing in both modes. With a device, ownership is checked before
// the mixer is asked, since the channel may by now be busy with another voice's sound.
bool SdlAudio::IsPlaying(int voice) const {
    const Voice* state = Find(voice);
    if (!state || state->ended || state->paused) return false;
    if (!deviceOpen_) return state->loop || state->remaining > 0;
    if (state->channel == kStreamChannel) return OwnsStream(voice, *state) && Mix_PlayingMusic() != 0;
    return OwnsChannel(voice, *state) && Mix_Playing(state->channel) != 0;
}

void SdlAudio::Advance(float deltaSeconds) {
    if (deviceOpen_) return;  // the device knows when its channels finish
    for (int id : counted_) {
        Voice& voice = voices_[static_cast<size_t>(id)];
        if (voice.ended || voice.paused || voice.loop) continue;
        voice.remaining -= deltaSeconds;
        // A clip of 1 second advanced in steps of 0.4 goes to 0.6, 0.2 and -0.2, and ends in the
        // third step.
        if (voice.remaining <= 0) voice.ended = true;
    }
    // Erased after the loop, so counted_ does not change while it is walked. Looping and paused
    // voices stay in it.
    std::erase_if(counted_, [this](int id) { return voices_[static_cast<size_t>(id)].ended; });
}

// Empty when nothing is due to end by itself: with a device counted_ holds no voices, and looping
// or paused ones are passed over. Voices with 2.5 and 0.75 seconds left give 0.75.
std::optional<double> SdlAudio::SecondsUntilChange() const {
    std::optional<double> soonest;
    for (int id : counted_) {
        const Voice& voice = voices_[static_cast<size_t>(id)];
        if (voice.ended || voice.paused || voice.loop) continue;
        soonest = std::min(soonest.value_or(voice.remaining), static_cast<double>(voice.remaining));
    }
    return soonest;
}

}  // namespace jw
