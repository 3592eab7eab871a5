// The SDL2 backend's audio: the audio device, whose callback renders the speaker's square wave.

#include <SDL.h>

#include <memory>
#include <span>

#include "platform/sdl_backend_private.h"
#include "platform/speaker.h"

namespace tolva {

// No audio device means silence, not an error.
void SdlBackend::openSpeaker() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return;
  }
  int obtained = 0;
  if (!openAudioDevice(48000, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, obtained)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  speaker_ = std::make_unique<SquareWaveSpeaker>(obtained, options_.volume);
}

// Opens the device, rendering the speaker's sound from then on.
bool SdlBackend::openAudioDevice(int frequency, int allowedChanges, int& obtainedFrequency) {
  SDL_AudioSpec wanted{};
  wanted.freq = frequency;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.userdata = this;
  wanted.callback = [](void* user, Uint8* stream, int length) {
    auto& backend = *static_cast<SdlBackend*>(user);
    backend.speaker_->render(std::span(reinterpret_cast<float*>(stream),
                                       static_cast<std::size_t>(length) / sizeof(float)));
  };
  SDL_AudioSpec obtained{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
  if (audio_ == 0) {
    return false;
  }
  obtainedFrequency = obtained.freq;
  SDL_PauseAudioDevice(audio_, 0);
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
