#pragma once
// How the display is opened, from the command line; the desktop window and the web page both
// take it (the page has its own size, so only the aspect and the volume apply there).

namespace tolva {

struct WindowOptions {
  int scale = 0;            // whole window scale; 0: the largest size that fits the desktop
  bool fullscreen = false;  // start in borderless desktop fullscreen
  bool aspect = true;       // show 640 x 350 as 4:3 (pixels 48/35 as tall as wide)
  int volume = 100;         // speaker level 0-100; 100 is about -12 dBFS
};

}  // namespace tolva
