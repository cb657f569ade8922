/*
 * Renders a score offline by turning its notes into timed on and off events and letting the synth
 * fill the buffer up to each event before sending it. The frame position thus serves as the clock,
 * and no audio device or MIDI player is involved. Settings must be complete before the synth is
 * created, and the soundfont loaded before channels can select their programs.
 */
#include "tools/audio/FluidRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Log.h"

namespace jw::audiogen {

namespace {

// Channels count from zero here, so this is the tenth MIDI channel, which General MIDI reserves
// for drums. FluidSynth finds drum kits in bank 128.
constexpr int kPercussionChannel = 9;
constexpr int kPercussionBank = 128;
constexpr int kVolumeController = 7;
constexpr int kPanController = 10;
constexpr int kReverbController = 91;
constexpr int kChorusController = 93;
constexpr size_t kMostFramesPerWrite = 4096;

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

struct MidiEvent {
    size_t frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

std::vector<MidiEvent> EventsOf(const Score& score) {
    std::vector<MidiEvent> events;
    auto frameAt = [&score](double beat) {
        // Negative times are raised to zero before the cast, since size_t cannot hold them.
        return static_cast<size_t>(std::llround(std::max(0.0, score.SecondsAt(beat)) * kAudioSampleRate));
    };
    for (const ScoreNote& note : score.notes) {
        events.push_back({frameAt(note.beat), true, note.channel, note.key, note.velocity});
        events.push_back({frameAt(note.beat + note.beats), false, note.channel, note.key, 0});
    }
    // At one instant a note ends before the next one starts, so that a repeated key sounds again.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& left, const MidiEvent& right) {
        // The sort is stable, so notes of a chord that start together keep their order in the
        // score.
        return left.frame != right.frame ? left.frame < right.frame : (!left.on && right.on);
    });
    return events;
}

void SetUpChannels(fluid_synth_t* synth, int fontId, const Score& score) {
    for (const Instrument& instrument : score.instruments) {
        const int bank = instrument.channel == kPercussionChannel ? kPercussionBank : 0;
        fluid_synth_program_select(synth, instrument.channel, fontId, bank, instrument.program);
        fluid_synth_cc(synth, instrument.channel, kVolumeController, instrument.volume);
        fluid_synth_cc(synth, instrument.channel, kPanController, instrument.pan);
        fluid_synth_cc(synth, instrument.channel, kReverbController, instrument.reverb);
        fluid_synth_cc(synth, instrument.channel, kChorusController, 0);
    }
}

void RenderFrames(fluid_synth_t* synth, AudioBuffer& buffer, size_t fromFrame, size_t toFrame) {
    for (size_t frame = fromFrame; frame < toFrame;) {
        const size_t count = std::min(kMostFramesPerWrite, toFrame - frame);
        // Left and right samples alternate in one buffer: both channels write to the same array
        // with a stride of 2, so frame 100 goes to offsets 200 and 201.
        fluid_synth_write_float(synth, static_cast<int>(count), buffer.samples.data(),
                                static_cast<int>(frame * 2), 2, buffer.samples.data(),
                                static_cast<int>(frame * 2 + 1), 2);
        frame += count;
    }
}

}  // namespace

std::optional<AudioBuffer> RenderScore(const Score& score, const std::filesystem::path& soundFont,
                                       double tailSeconds) {
    // Declared before the synth so that it is destroyed after it; the synth must not outlive its
    // settings.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kAudioSampleRate);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    // Only the presets a piece uses are decoded from the compressed soundfont.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.3);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    // A synth that could not be created takes the same exit as a soundfont that could not be
    // loaded.
    const int fontId = synth ? fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) : FLUID_FAILED;
    if (fontId == FLUID_FAILED) {
        DebugLog("Could not load the soundfont " + soundFont.string());
        return std::nullopt;
    }
    SetUpChannels(synth.get(), fontId, score);

    AudioBuffer buffer;
    buffer.channels = 2;
    const size_t totalFrames =
        static_cast<size_t>((score.SecondsAt(score.endBeat) + tailSeconds) * kAudioSampleRate);
    buffer.samples.assign(totalFrames * 2, 0.0f);
    size_t frame = 0;
    for (const MidiEvent& event : EventsOf(score)) {
        // Events past the end are held at the last frame, so rendering cannot run beyond the
        // buffer. Events at the same frame render nothing between them.
        const size_t at = std::min(event.frame, totalFrames);
        RenderFrames(synth.get(), buffer, frame, at);
        frame = at;
        if (event.on) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    // Fills the rest after the last event, where released notes and reverb fade out.
    RenderFrames(synth.get(), buffer, frame, totalFrames);
    return buffer;
}

}  // namespace jw::audiogen
