// The page's side of the web backend (platform/web_backend.cpp): the picture on the canvas, the
// waits that hand control back to the browser, the speaker on Web Audio, fullscreen, touch and the
// device's keyboard.

mergeInto(LibraryManager.library, {
  // The picture: the program's 640 x 350 frame, enlarged by whole factors with nearest-neighbour
  // sampling into the canvas, which the browser then shows smoothly at the largest rectangle of
  // the frame's shape that fits the window, centred on black (one drawing a frame, the smooth
  // step the compositor's).
  $TolvaPage__deps: ['$TolvaTouch', '$TolvaTyping'],
  $TolvaPage: {
    stage: null,
    canvas: null,
    context: null,
    frame: null,
    frameContext: null,
    frameHeight: 480,
    pending: 0,
    pendingDrawn: false,
    image: null,       // the program's frame in the heap, as an ImageData
    // The frame's rectangle that changed since the last paint: left, top, right, bottom.
    dirty: [640, 350, 0, 0],
    paintRequested: false,
    closed: false,
    wake: null,
    channel: null,
    wakeUps: 0,        // waits ended, for the page's measurement
    reserve: 0,
    memoryRanOut: false,

    open: function(aspect) {
      var stage = document.getElementById('stage');
      var canvas = document.getElementById('screen');
      if (!stage || !canvas || !canvas.getContext) return false;
      TolvaPage.stage = stage;
      TolvaPage.canvas = canvas;
      TolvaPage.context = canvas.getContext('2d', {alpha: false});
      TolvaPage.frame = document.createElement('canvas');
      TolvaPage.frame.width = 640;
      TolvaPage.frame.height = 350;
      TolvaPage.frameContext = TolvaPage.frame.getContext('2d', {alpha: false});
      TolvaPage.frameHeight = aspect ? 480 : 350;
      TolvaPage.reserve = _malloc(TolvaPage.waitBlockSize());
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      window.addEventListener('resize', TolvaPage.layOut);
      document.addEventListener('fullscreenchange', TolvaPage.layOut);
      var button = document.getElementById('fullscreen');
      if (button) {
        button.addEventListener('click', function(event) {
          TolvaPage.toggleFullscreen();
          button.blur();
        });
      }
      TolvaTouch.open(stage);
      TolvaTyping.open();
      TolvaPage.channel = new MessageChannel();
      TolvaPage.channel.port1.onmessage = function() {
        if (TolvaPage.wake) TolvaPage.wake();
      };
      TolvaPage.layOut();
      return true;
    },

    // The fullscreen button's corner: beside the picture or below it, never over it.
    buttonRoom: 36,

    fit: function(width, height) {
      if (width * TolvaPage.frameHeight > height * 640) {
        return {width: Math.floor(height * 640 / TolvaPage.frameHeight), height: height};
      }
      return {width: width, height: Math.floor(width * TolvaPage.frameHeight / 640)};
    },

    layOut: function() {
      var canvas = TolvaPage.canvas;
      if (!canvas || TolvaPage.closed) return;
      var width = window.innerWidth;
      var height = window.innerHeight;
      var room = document.fullscreenElement ? 0 : TolvaPage.buttonRoom;
      var picture = TolvaPage.fit(width, height);
      if ((width - picture.width) / 2 < room && height - picture.height < room) {
        picture = TolvaPage.fit(width, Math.max(1, height - room));
      }
      var pictureWidth = picture.width;
      var pictureHeight = picture.height;
      var top = Math.floor((height - pictureHeight) / 2);
      if ((width - pictureWidth) / 2 < room) top = Math.min(top, height - room - pictureHeight);
      canvas.style.left = Math.floor((width - pictureWidth) / 2) + 'px';
      canvas.style.top = Math.max(0, top) + 'px';
      canvas.style.width = pictureWidth + 'px';
      canvas.style.height = pictureHeight + 'px';
      var ratio = window.devicePixelRatio || 1;
      canvas.width = 640 * Math.max(1, Math.ceil(pictureWidth * ratio / 640));
      canvas.height = 350 * Math.max(1, Math.ceil(pictureHeight * ratio / 350));
      TolvaPage.draw();
    },

    // The frame's rectangle (all of it by default) enlarged into the canvas; the factors are whole,
    // so a part lands exactly where the whole would.
    draw: function(left, top, width, height) {
      var context = TolvaPage.context;
      var across = TolvaPage.canvas.width / 640;
      var down = TolvaPage.canvas.height / 350;
      if (width === undefined) {
        left = 0;
        top = 0;
        width = 640;
        height = 350;
      }
      context.imageSmoothingEnabled = false;
      context.drawImage(TolvaPage.frame, left, top, width, height, left * across, top * down,
                        width * across, height * down);
    },

    show: function(address, drawn, left, top, width, height) {
      var dirty = TolvaPage.dirty;
      TolvaPage.pending = address;
      TolvaPage.pendingDrawn = drawn;
      dirty[0] = Math.min(dirty[0], left);
      dirty[1] = Math.min(dirty[1], top);
      dirty[2] = Math.max(dirty[2], left + width);
      dirty[3] = Math.max(dirty[3], top + height);
      if (!TolvaPage.paintRequested) {
        TolvaPage.paintRequested = true;
        requestAnimationFrame(TolvaPage.paint);
      }
    },

    // Only the rectangle that changed goes to the frame and on into the canvas.
    paint: function() {
      TolvaPage.paintRequested = false;
      if (TolvaPage.closed || !TolvaPage.pending) return;
      var image = TolvaPage.image;
      if (!image || image.data.buffer !== HEAPU8.buffer || image.address !== TolvaPage.pending) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, TolvaPage.pending, 640 * 350 * 4);
        image = TolvaPage.image = new ImageData(bytes, 640, 350);
        image.address = TolvaPage.pending;
      }
      var dirty = TolvaPage.dirty;
      var width = dirty[2] - dirty[0];
      var height = dirty[3] - dirty[1];
      TolvaPage.dirty = [640, 350, 0, 0];
      if (width <= 0 || height <= 0) return;
      TolvaPage.frameContext.putImageData(image, 0, 0, dirty[0], dirty[1], width, height);
      TolvaPage.draw(dirty[0], dirty[1], width, height);
      if (TolvaPage.pendingDrawn && Module['tolvaFirstFrame'] === undefined) {
        Module['tolvaFirstFrame'] = performance.now();
      }
    },

    // A wait keeps the program's stack in a block of the heap that Asyncify takes as the wait
    // begins and gives back as it ends. Once the program has used the heap up, there is no such
    // block: the reserve taken at the start gives way to it, once, and the program learns that
    // memory has run out (its memory-failure screen then only waits, with no other allocation
    // between one wait's block given back and the next one's taken). True when this wait is the
    // one that ran out.
    waitBlockSize: function() {
      return Asyncify.StackSize + {{{ C_STRUCTS.asyncify_data_s.__size__ }}};
    },

    keepWaitBlock: function() {
      var size = TolvaPage.waitBlockSize();
      var block = _malloc(size);
      if (block) {
        _free(block);
        return false;
      }
      if (TolvaPage.reserve) {
        _free(TolvaPage.reserve);
        TolvaPage.reserve = 0;
      }
      if (TolvaPage.memoryRanOut) return false;
      TolvaPage.memoryRanOut = true;
      return true;
    },

    toggleFullscreen: function() {
      var request = document.fullscreenElement ? document.exitFullscreen()
                                               : TolvaPage.stage.requestFullscreen();
      if (request && request.catch) request.catch(function() {});
    },
  },

  // The speaker: a square wave through the desktop's level and one-pole low-pass. Tones go on the
  // audio clock at the page's time of asking plus a fixed lead (the audio clock moves in blocks,
  // so a change scheduled for "now" may already be late): each tone starts no earlier than the one
  // before ends and lasts as long as it sounded for the program, so no tone is shortened, lost or
  // stretched, and the gaps between tones are the program's.
  // For the page's test driver: while Module.tolvaTones is an array, each tone is added to it as
  // it is scheduled to end, {hertz, start, end} in seconds of the audio clock.
  $TolvaSpeaker: {
    context: null,
    oscillator: null,
    gain: null,
    level: 0.25,
    hertz: 0,
    lead: 0.05,        // seconds between asking and sounding
    offset: null,      // audio time less page time (seconds) of the tones being scheduled
    toneStart: 0,      // audio time the current tone starts
    toneAskedAt: 0,    // page time the program asked for it
    queueEnd: 0,       // audio time the last scheduled tone ends
    restAfterMs: 2000,
    restTimer: 0,
    resting: false,

    start: function() {
      if (TolvaSpeaker.context) {
        if (TolvaSpeaker.context.state === 'suspended' && !TolvaSpeaker.resting) {
          TolvaSpeaker.context.resume().catch(function() {});
        }
        return;
      }
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType) return;
      try {
        var context = new AudioContextType();
        var oscillator = context.createOscillator();
        oscillator.type = 'square';
        var gain = context.createGain();
        gain.gain.value = 0;
        var smoothing = 1 - Math.exp(-2 * Math.PI * 4000 / context.sampleRate);
        var lowPass = context.createIIRFilter([smoothing], [1, smoothing - 1]);
        oscillator.connect(gain);
        gain.connect(lowPass);
        lowPass.connect(context.destination);
        oscillator.start();
        TolvaSpeaker.context = context;
        TolvaSpeaker.oscillator = oscillator;
        TolvaSpeaker.gain = gain;
      } catch (error) {
        TolvaSpeaker.context = null;
      }
    },

    // The audio time for page time `now` (milliseconds): `lead` ahead of the audio clock when
    // first asked after a rest, and again whenever the audio clock has run so far ahead that it
    // would be late.
    audioTimeOf: function(now) {
      var context = TolvaSpeaker.context;
      var at = TolvaSpeaker.offset === null ? -1 : now / 1000 + TolvaSpeaker.offset;
      if (at < context.currentTime + TolvaSpeaker.lead / 4) {
        TolvaSpeaker.offset = context.currentTime + TolvaSpeaker.lead - now / 1000;
        at = now / 1000 + TolvaSpeaker.offset;
      }
      return at;
    },

    // `now`: the page time (performance.now) the program changes the tone.
    set: function(hertz, now) {
      var context = TolvaSpeaker.context;
      if (hertz === TolvaSpeaker.hertz) return;
      if (context && TolvaSpeaker.resting) {
        TolvaSpeaker.resting = false;
        context.resume().catch(function() {});
      } else if (!context || context.state !== 'running') {
        TolvaSpeaker.hertz = 0;
        return;
      }
      clearTimeout(TolvaSpeaker.restTimer);
      var at = Math.max(TolvaSpeaker.audioTimeOf(now), TolvaSpeaker.queueEnd);
      if (TolvaSpeaker.hertz > 0) {
        var length = (now - TolvaSpeaker.toneAskedAt) / 1000;
        at = Math.max(context.currentTime, TolvaSpeaker.toneStart + length);
      }
      if (TolvaSpeaker.hertz > 0 && Module['tolvaTones']) {
        Module['tolvaTones'].push({hertz: TolvaSpeaker.hertz, start: TolvaSpeaker.toneStart, end: at});
      }
      var audible = hertz > 0 && hertz < context.sampleRate / 2;
      if (audible) {
        TolvaSpeaker.oscillator.frequency.setValueAtTime(hertz, at);
      }
      TolvaSpeaker.gain.gain.setValueAtTime(audible ? TolvaSpeaker.level : 0, at);
      TolvaSpeaker.hertz = hertz;
      TolvaSpeaker.toneStart = at;
      TolvaSpeaker.toneAskedAt = now;
      TolvaSpeaker.queueEnd = at;
      if (hertz === 0) TolvaSpeaker.restTimer = setTimeout(TolvaSpeaker.rest, TolvaSpeaker.restAfterMs);
    },

    // A running audio context renders all the time, silence included: after a while without a
    // tone the speaker rests, and the next tone wakes it.
    rest: function() {
      var context = TolvaSpeaker.context;
      if (!context || context.state !== 'running' || TolvaSpeaker.hertz !== 0) return;
      TolvaSpeaker.resting = true;
      TolvaSpeaker.offset = null;  // the audio clock stands still while the speaker rests
      context.suspend().catch(function() {});
    },

    stop: function() {
      TolvaSpeaker.set(0, performance.now());
      if (TolvaSpeaker.context) {
        var context = TolvaSpeaker.context;
        setTimeout(function() { context.close().catch(function() {}); }, 1000);
        TolvaSpeaker.context = null;
      }
    },
  },

  // Touch: a tap is a left click where the finger was; a press held for half a second (a ring
  // shows around the finger then) or a tap with two fingers is a right click; a finger that moves
  // drags with the button it holds (the left one, or the right one after the long press). The
  // page itself never scrolls or zooms. The picture stays the program's alone: the ring is an
  // element of the page over it.
  $TolvaTouch__deps: ['$TolvaTyping'],
  $TolvaTouch: {
    longPressMs: 500,
    slop: 10,          // CSS pixels a finger may wander and still tap
    finger: null,      // {id, x, y, startX, startY, button: 0 | 1 | 2, twoFingers, timer}
    cue: null,

    open: function(stage) {
      TolvaTouch.cue = document.getElementById('long-press');
      var options = {passive: false};
      stage.addEventListener('touchstart', TolvaTouch.start, options);
      stage.addEventListener('touchmove', TolvaTouch.move, options);
      stage.addEventListener('touchend', TolvaTouch.end, options);
      stage.addEventListener('touchcancel', TolvaTouch.cancel, options);
    },

    // 0 moved, 1 pressed, 2 released, 3 touched; 1 left, 2 right (platform/web_backend.cpp).
    send: function(what, x, y, button) {
      _tolva_page_pointer(what, x, y, button || 1);
    },

    // The page's own buttons and links stay buttons.
    ours: function(event) {
      return !event.target.closest || !event.target.closest('button, a, input');
    },

    find: function(touches) {
      for (var i = 0; i < touches.length; ++i) {
        if (touches[i].identifier === TolvaTouch.finger.id) return touches[i];
      }
      return null;
    },

    start: function(event) {
      if (!TolvaTouch.ours(event)) return;
      event.preventDefault();
      var finger = TolvaTouch.finger;
      if (finger) {
        if (finger.button === 0) {
          clearTimeout(finger.timer);
          finger.twoFingers = true;
        }
        return;
      }
      var touch = event.changedTouches[0];
      finger = TolvaTouch.finger = {
        id: touch.identifier, x: touch.clientX, y: touch.clientY, startX: touch.clientX,
        startY: touch.clientY, button: 0, twoFingers: false, timer: 0,
      };
      finger.timer = setTimeout(TolvaTouch.held, TolvaTouch.longPressMs);
      TolvaTouch.send(3, finger.x, finger.y);
    },

    held: function() {
      var finger = TolvaTouch.finger;
      if (!finger || finger.button !== 0 || finger.twoFingers) return;
      finger.button = 2;
      TolvaTouch.showCue(finger.x, finger.y);
      TolvaTouch.send(1, finger.x, finger.y, 2);
    },

    move: function(event) {
      if (!TolvaTouch.ours(event)) return;
      event.preventDefault();
      var finger = TolvaTouch.finger;
      var touch = finger && TolvaTouch.find(event.changedTouches);
      if (!touch || finger.twoFingers) return;
      finger.x = touch.clientX;
      finger.y = touch.clientY;
      if (finger.button === 0) {
        if (Math.hypot(finger.x - finger.startX, finger.y - finger.startY) < TolvaTouch.slop) return;
        clearTimeout(finger.timer);
        finger.button = 1;
        TolvaTouch.send(1, finger.startX, finger.startY, 1);
      }
      if (finger.button === 2) TolvaTouch.showCue(finger.x, finger.y);
      TolvaTouch.send(0, finger.x, finger.y);
    },

    end: function(event) {
      if (!TolvaTouch.ours(event)) return;
      event.preventDefault();
      var finger = TolvaTouch.finger;
      if (!finger || !TolvaTouch.find(event.changedTouches)) {
        if (event.touches.length === 0) TolvaTouch.finger = null;
        return;
      }
      clearTimeout(finger.timer);
      if (finger.button === 0) {
        var button = finger.twoFingers ? 2 : 1;
        TolvaTouch.send(1, finger.x, finger.y, button);
        TolvaTouch.send(2, finger.x, finger.y, button);
      } else {
        TolvaTouch.send(2, finger.x, finger.y, finger.button);
      }
      TolvaTouch.hideCue();
      TolvaTouch.finger = event.touches.length === 0 ? null : {id: -1, button: 3};
      TolvaTyping.offerKeyboard();
    },

    cancel: function(event) {
      var finger = TolvaTouch.finger;
      if (finger && (finger.button === 1 || finger.button === 2)) {
        TolvaTouch.send(2, finger.x, finger.y, finger.button);
      }
      if (finger) clearTimeout(finger.timer);
      TolvaTouch.hideCue();
      if (event.touches.length === 0) TolvaTouch.finger = null;
    },

    showCue: function(x, y) {
      var cue = TolvaTouch.cue;
      if (!cue) return;
      cue.style.left = x + 'px';
      cue.style.top = y + 'px';
      cue.hidden = false;
    },

    hideCue: function() {
      if (TolvaTouch.cue) TolvaTouch.cue.hidden = true;
    },
  },

  // The device's keyboard while a dialog takes typed text: a text field of the page, off the
  // picture, whose typing goes to the key buffer. Keys that the page's key handling already took
  // never reach the field; what a touch keyboard types arrives as the field's input.
  $TolvaTyping: {
    field: null,
    wanted: false,
    rest: '  ',        // the field's text between inputs, so that Backspace always has one to take

    open: function() {
      var field = document.getElementById('typing');
      if (!field) return;
      TolvaTyping.field = field;
      field.addEventListener('input', TolvaTyping.typed);
      field.addEventListener('keydown', function(event) {
        if (event.key === 'Enter') field.blur();
      });
    },

    want: function(on) {
      TolvaTyping.wanted = on;
      var field = TolvaTyping.field;
      if (!field) return;
      if (on) {
        field.value = TolvaTyping.rest;
        TolvaTyping.offerKeyboard();
      } else {
        field.blur();
      }
    },

    // Within a tap the browser lets the field bring the keyboard up.
    offerKeyboard: function() {
      var field = TolvaTyping.field;
      if (!field || !TolvaTyping.wanted || document.activeElement === field) return;
      field.value = TolvaTyping.rest;
      field.focus({preventScroll: true});
    },

    // What changed since the field held `rest`: characters taken back are Backspaces, characters
    // added are typed.
    typed: function() {
      var field = TolvaTyping.field;
      var text = field.value;
      var rest = TolvaTyping.rest;
      var kept = 0;
      while (kept < rest.length && kept < text.length && text[kept] === rest[kept]) ++kept;
      for (var taken = kept; taken < rest.length; ++taken) _tolva_page_typed(8);
      for (var character of text.slice(kept)) {
        _tolva_page_typed(character === '\n' ? 13 : character.codePointAt(0));
      }
      field.value = rest;
    },
  },

  tolva_text_entry__deps: ['$TolvaTyping'],
  tolva_text_entry: function(on) {
    TolvaTyping.want(on !== 0);
  },

  tolva_open_page__deps: ['$TolvaPage', '$TolvaSpeaker', '$TolvaTouch', 'malloc'],
  tolva_open_page: function(aspect, volume) {
    TolvaSpeaker.level = 0.25 * Math.min(Math.max(volume, 0), 100) / 100;
    if (Module['onPageOpened']) Module['onPageOpened']();
    return TolvaPage.open(aspect) ? 1 : 0;
  },

  tolva_close_page__deps: ['$TolvaPage', '$TolvaSpeaker'],
  tolva_close_page: function() {
    TolvaSpeaker.stop();
    TolvaPage.closed = true;
    if (Module['onProgramEnd']) Module['onProgramEnd']();
  },

  tolva_show_frame__deps: ['$TolvaPage'],
  tolva_show_frame: function(address, drawn, left, top, width, height) {
    TolvaPage.show(address, drawn !== 0, left, top, width, height);
  },

  tolva_picture_rect__deps: ['$TolvaPage'],
  tolva_picture_rect: function(rect) {
    var box = TolvaPage.canvas.getBoundingClientRect();
    HEAPF64[rect >> 3] = box.left;
    HEAPF64[(rect >> 3) + 1] = box.top;
    HEAPF64[(rect >> 3) + 2] = box.width;
    HEAPF64[(rect >> 3) + 3] = box.height;
  },

  // Hands control to the browser for `milliseconds` (0: just long enough for pending events and
  // paints); a wakeable wait also ends at the next input. Returns 1 when memory ran out.
  tolva_wait__deps: ['$TolvaPage', 'malloc', 'free'],
  tolva_wait: function(milliseconds, wakeable) {
    return Asyncify.handleSleep(function(wakeUp) {
      var ranOut = TolvaPage.keepWaitBlock() ? 1 : 0;
      var timer = 0;
      var resume = function() {
        if (TolvaPage.wake !== resume) return;
        TolvaPage.wake = null;
        TolvaPage.wakeUps++;
        clearTimeout(timer);
        wakeUp(ranOut);
      };
      TolvaPage.wake = resume;
      TolvaPage.wakeable = wakeable !== 0;
      if (milliseconds > 0) {
        timer = setTimeout(resume, milliseconds);
      } else {
        TolvaPage.channel.port2.postMessage(0);
      }
    });
  },

  // Input came: a wakeable wait ends once the event's handler has returned.
  tolva_wake__deps: ['$TolvaPage'],
  tolva_wake: function() {
    var wake = TolvaPage.wake;
    if (wake && TolvaPage.wakeable) Promise.resolve().then(wake);
  },

  tolva_speaker__deps: ['$TolvaSpeaker'],
  tolva_speaker: function(hertz, at) {
    TolvaSpeaker.set(hertz, at);
  },

  // Browsers let a page make sound only after the user's first click or key.
  tolva_start_sound__deps: ['$TolvaSpeaker'],
  tolva_start_sound: function() {
    TolvaSpeaker.start();
  },

  tolva_toggle_fullscreen__deps: ['$TolvaPage'],
  tolva_toggle_fullscreen: function() {
    TolvaPage.toggleFullscreen();
  },
});
