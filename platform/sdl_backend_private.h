#pragma once
// Between the pieces of the SDL2 backend: the backend's class, shared by its video and layout
// (sdl_video.cpp), input (sdl_input.cpp) and audio (sdl_audio.cpp), and by the opening, closing
// and waits that tie them together (sdl_backend.cpp). Only the backend's files include it.

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_pacing.h"
#include "platform/sdl_backend.h"
#include "platform/speaker.h"
#include "screen/display_memory.h"
#include "screen/ega_palette.h"

namespace tolva {

constexpr int AspectHeight = 480;  // 640 x 350 shown as 4:3

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

// The wall-clock time in microseconds, for the measurements' reports on standard error.
long long wallClockMicroseconds();

// With SDL on an X display: a lost connection ends the process at once (sdl_lost_display.cpp),
// watched from video start-up, and once the window exists also through its socket.
void watchForLostDisplay();
void watchConnection(SDL_Window* window);
// With SDL on an X display: protocol errors end nothing, and the window destroyed from outside is
// the window closed (sdl_window_closed.cpp). The errors are watched from before video start-up;
// the window once it exists, through its X events (noteSystemEvent) and errors.
void watchForProtocolErrors();
void watchWindow(SDL_Window* window);
void noteSystemEvent(const SDL_SysWMmsg& message);
bool windowDestroyed();

class SdlBackend final : public PlatformBackend {
 public:
  explicit SdlBackend(const WindowOptions& options) : options_(options) {}
  ~SdlBackend() override { shutdown(); }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool open(std::string& reason);

  void sound(int hertz) override { setSpeaker(hertz); }
  void noSound() override { setSpeaker(0); }
  void delay(int milliseconds) override;
  std::uint64_t elapsedMilliseconds() override { return nowMicroseconds() / 1000; }
  bool mouseDriverPresent() override { return true; }
  MouseReading mouseRead() override { return MouseReading{buttons_, mouseX_ - 1, mouseY_ - 1}; }
  void mouseSetPosition(int x, int y) override;
  void poll() override;
  void shutdown() override;

  // The audio device's callback: the speaker's sound, or silence while there is no speaker.
  static void renderAudio(void* backend, Uint8* stream, int length);

 private:
  bool createWindow(std::string& reason);
  void setIcon();
  void createRenderer();
  Uint32 pageFormat() const;
  void closeVideo();
  void openSpeaker();
  bool openAudioDevice(int frequency, int allowedChanges, int& obtainedFrequency);
  void closeAudioDevice();
  void closeSpeaker();
  SDL_Rect initialWindowSize();
  SDL_Rect windowLimit() const;
  void keepWithinLimit();
  int frameHeight() const { return options_.aspect ? AspectHeight : ScreenHeight; }

  bool pumpEvents();
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  void handleKeyUp(const SDL_KeyboardEvent& key);
  void handleText(const SDL_TextInputEvent& text);
  void handleMouseMotion(int windowX, int windowY);
  void toggleFullscreen();

  std::uint64_t nowMicroseconds() const;
  void waitForEvent(std::uint64_t microseconds);
  void layOut();
  bool pageChanged() const;
  bool frameWaiting() const { return layoutChanged_ || pageChanged(); }
  void presentIfDue(std::optional<std::uint64_t> deadline);
  void present();
  void uploadPage();
  void setSpeaker(int hertz);
  void restSpeaker();

  WindowOptions options_;
  bool videoStarted_ = false;
  WindowHandle window_;
  RendererHandle renderer_;
  TextureHandle page_;   // 640 x 350, updated only when the page changed
  TextureHandle sharp_;  // the page enlarged by whole factors, nearest neighbour
  int sharpWidth_ = 0;
  int sharpHeight_ = 0;
  bool softwareRenderer_ = false;
  std::vector<std::uint32_t> converted_ = std::vector<std::uint32_t>(PagePixelCount);
  std::vector<std::uint32_t> uploaded_ = std::vector<std::uint32_t>(PagePixelCount);  // 0: none
  std::uint64_t uploadedGeneration_ = 0;
  int uploadedPage_ = -1;
  bool layoutChanged_ = true;
  SDL_Rect picture_{0, 0, ScreenWidth, AspectHeight};
  FramePacing pacing_{17'000};
  std::uint64_t generationAtLastPoll_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // For start-up measurements (bench/measure-desktop.sh): with TOLVA_REPORT_FIRST_FRAME set, the
  // wall-clock time of the first frame that shows the program's drawing goes to standard error.
  bool reportFirstFrame_ = SDL_getenv("TOLVA_REPORT_FIRST_FRAME") != nullptr;
  // With TOLVA_REPORT_DELAYS set, the wall-clock start of every delay goes to standard error, for
  // measuring the steps of the animations.
  bool reportDelays_ = SDL_getenv("TOLVA_REPORT_DELAYS") != nullptr;

  int mouseX_ = ScreenWidth / 2;  // the picture pixel under the mouse
  int mouseY_ = ScreenHeight / 2;
  std::uint16_t buttons_ = 0;
  std::optional<SDL_Event> heldRelease_;
  std::optional<SDL_Point> warpEcho_;  // where a warp put the mouse, to ignore its motion
  bool cursorShown_ = true;
  SDL_Scancode lastKeyDown_ = SDL_SCANCODE_UNKNOWN;
  bool lastKeyCombined_ = false;  // the last key went down with Ctrl, Alt or the system key

  // The device is open only while the speaker sounds or has just sounded (audio_ is then not 0);
  // speaker_ stays from the first opening to the end.
  SDL_AudioDeviceID audio_ = 0;
  std::unique_ptr<SquareWaveSpeaker> speaker_;
};

}  // namespace tolva
