// The SDL2 backend's audio: the audio device, whose callback renders the speaker's square wave.

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <span>

#include "platform/sdl_backend_private.h"
#include "platform/speaker.h"

namespace tolva {

namespace {

extern "C" void ignoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library reports a machine without a sound card on standard error, line by line, while SDL
// looks for a device; but no device only means a silent game. Its reports are dropped: the handler
// is set in the library SDL loads (the same one, by name, kept loaded from here on).
void quietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (alsa == nullptr) {
    return;
  }
  using ReportHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetReportHandler = int (*)(ReportHandler);
  if (auto* setHandler =
          reinterpret_cast<SetReportHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    setHandler(ignoreAlsaReport);
  }
}

}  // namespace

// No audio device means silence, not an error. The speaker is in place before the device starts:
// from then on the audio thread renders it.
void SdlBackend::openSpeaker() {
  quietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return;
  }
  int obtained = 0;
  if (!openAudioDevice(48000, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, obtained)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  speaker_ = std::make_unique<SquareWaveSpeaker>(obtained, options_.volume);
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlBackend::renderAudio(void* backend, Uint8* stream, int length) {
  const std::span samples(reinterpret_cast<float*>(stream),
                          static_cast<std::size_t>(length) / sizeof(float));
  SquareWaveSpeaker* speaker = static_cast<SdlBackend*>(backend)->speaker_.get();
  if (speaker == nullptr) {
    std::fill(samples.begin(), samples.end(), 0.0F);
    return;
  }
  speaker->render(samples);
}

// Opens the device, paused: it renders nothing until it is started.
bool SdlBackend::openAudioDevice(int frequency, int allowedChanges, int& obtainedFrequency) {
  SDL_AudioSpec wanted{};
  wanted.freq = frequency;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.userdata = this;
  wanted.callback = renderAudio;
  SDL_AudioSpec obtained{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
  if (audio_ == 0) {
    return false;
  }
  obtainedFrequency = obtained.freq;
  return true;
}

void SdlBackend::closeAudioDevice() {
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
}

void SdlBackend::closeSpeaker() {
  closeAudioDevice();
  if (speaker_ != nullptr) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  speaker_.reset();
}

// A tone after the device was closed opens it again first; its moment is taken once the device
// renders, so the tone starts whole at the next buffer. Silence needs no closed device.
void SdlBackend::setSpeaker(int hertz) {
  if (speaker_ == nullptr) {
    return;
  }
  if (audio_ == 0) {
    int obtained = 0;
    if (hertz == 0 || !openAudioDevice(speaker_->sampleRate(), 0, obtained)) {
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
  }
  speaker_->setFrequency(hertz, elapsedMilliseconds());
}

// While the speaker has been silent for a while, the device is closed, so that SDL's audio thread
// does not wake every few milliseconds to render silence.
void SdlBackend::restSpeaker() {
  if (audio_ != 0 && speaker_->atRest()) {
    closeAudioDevice();
  }
}

}  // namespace tolva
