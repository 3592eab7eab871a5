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
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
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
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  speaker_ = std::make_unique<SquareWaveSpeaker>(obtained.freq, options_.volume);
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlBackend::closeSpeaker() {
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  speaker_.reset();
}

void SdlBackend::setSpeaker(int hertz) {
  if (speaker_ != nullptr) {
    speaker_->setFrequency(hertz, elapsedMilliseconds());
  }
}

}  // namespace tolva
