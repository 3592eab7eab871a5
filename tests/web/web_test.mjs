// The browser build's test (make web-test): headless Chromium loads build-web/tolva.html and
// plays the script tests/web/play.script. At each "check" line the canvas must show, pixel for
// pixel, what the program shows on the headless backend after the same steps with the same seed
// (tools/replay). Then Quit must leave the closing line on the page. In a fresh page memory then
// runs out under the page's cap: the memory-failure screen must show and end the program with
// its line. In a third, the ticks of autoplay's pause between hands must each be scheduled on
// the audio clock for their whole 10 ms, in order. Those pages keep no game (?nosave); then a page
// reloaded in the middle of a hand must resume it exactly (saved_game.mjs). Nothing may reach the
// browser's console as an error.
//
//   node tests/web/web_test.mjs --page build-web/tolva.html --replay build/tools/replay
//        --out build-web/web-test [--measure | --hand]
//
// A failed check saves <name>.page.png (the page's screenshot) and <name>.canvas.png beside
// <name>.expected.png in the --out folder. --measure prints the page's size, the time of its
// first frame and its CPU use while idle instead. --hand plays a whole hand with the mouse in
// Chromium's window on the X server of $DISPLAY (make web-hand runs it on Xvfb): the replay tool
// chooses the cards, the canvas must match at the score sheet, and the page's screenshot is
// saved as hand.page.png.

import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { Chromium } from './chromium.mjs';
import { decodePng, encodePng } from './png.mjs';
import { reloadResumesTheGame } from './saved_game.mjs';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' },
    replay: { type: 'string' },
    out: { type: 'string' },
    script: { type: 'string', default: join(dirname(fileURLToPath(import.meta.url)), 'play.script') },
    measure: { type: 'boolean', default: false },
    hand: { type: 'boolean', default: false },
  },
});

const Seed = 1989;
const ClosingLine = 'Thanks for playing Tolva Keruan.';
const IdleTimeoutMs = 30000;
const ClickMs = 50;
// The memory-failure screen's box, drawn whole by the program whatever lies beneath.
const MemoryBox = { x1: 50, y1: 120, x2: 590, y2: 245 };
const MemoryLine = 'More Memory Please!!';
// Autoplay's pause between hands: 20 ticks of 10 ms at 500 Hz.
const PauseTicks = 20;
const PauseTickHz = 500;
const PauseTickSeconds = 0.010;
const AutoplayTimeoutMs = 300000;
const outDir = resolve(options.out);
mkdirSync(outDir, { recursive: true });

const failures = [];
function fail(message) {
  failures.push(message);
  console.log(`FAIL ${message}`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The script: steps, and "check <name>" lines where the canvas is compared.
function readScript(path) {
  const steps = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length > 0) steps.push(words);
  }
  return steps;
}

// The reference picture: the steps so far played on the headless backend.
function expectedPicture(steps, name) {
  const script = join(outDir, `${name}.script`);
  writeFileSync(script, steps.filter((s) => s[0] !== 'check').map((s) => s.join(' ')).join('\n') + '\n');
  const png = join(outDir, `${name}.expected.png`);
  execFileSync(resolve(options.replay), [String(Seed), script, png], { stdio: 'inherit' });
  return decodePng(readFileSync(png));
}

class Page {
  constructor(browser) {
    this.browser = browser;
  }

  // Once the program waits for input with nothing left to do, and the page has painted.
  async settle() {
    const started = Date.now();
    const resting =
      '(Module.calledRun && Module._tolva_idle() === 1) || !document.getElementById("closing").hidden';
    while (!(await this.browser.evaluate(resting))) {
      if (Date.now() - started > IdleTimeoutMs) throw new Error('the program never came to rest');
      await sleep(10);
    }
    await this.browser.evaluate(
      'new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))');
  }

  async pictureRect() {
    return this.browser.evaluate(
      '(() => { const r = document.getElementById("screen").getBoundingClientRect();' +
      ' return {left: r.left, top: r.top, width: r.width, height: r.height}; })()');
  }

  // The middle of picture pixel (x, y) on the page, in whole CSS pixels.
  async pagePoint(x, y) {
    const rect = await this.pictureRect();
    return {
      x: Math.floor(rect.left + (x + 0.5) * rect.width / 640),
      y: Math.floor(rect.top + (y + 0.5) * rect.height / 350),
    };
  }

  async mouse(type, x, y, button = 'none') {
    const point = await this.pagePoint(x, y);
    this.at = { x, y };
    await this.browser.send('Input.dispatchMouseEvent', {
      type, x: point.x, y: point.y, button, clickCount: type === 'mouseMoved' ? 0 : 1,
    });
  }

  async key(type, code, key, keyCode, location = 0, shift = false) {
    await this.browser.send('Input.dispatchKeyEvent', {
      type, code, key, windowsVirtualKeyCode: keyCode, location, modifiers: shift ? 8 : 0,
      text: type === 'keyDown' ? key : undefined,
    });
  }

  async step(words) {
    const [verb, a, b] = words;
    const at = this.at ?? { x: 320, y: 175 };
    if (verb === 'move') {
      await this.mouse('mouseMoved', Number(a), Number(b));
    } else if (verb === 'press' || verb === 'release') {
      await this.mouse(verb === 'press' ? 'mousePressed' : 'mouseReleased', at.x, at.y, a);
    } else if (verb === 'click') {
      await this.mouse('mousePressed', at.x, at.y, a);
      await sleep(ClickMs);
      await this.mouse('mouseReleased', at.x, at.y, a);
    } else if (verb === 'keypad') {
      const shift = b === 'shift';
      await this.key('rawKeyDown', `Numpad${a}`, a, 0x60 + Number(a), 3, shift);
      await this.settle();
      await this.key('keyUp', `Numpad${a}`, a, 0x60 + Number(a), 3, shift);
    } else if (verb === 'key') {
      await this.key('keyDown', `Key${a.toUpperCase()}`, a, a.toUpperCase().charCodeAt(0));
      await this.key('keyUp', `Key${a.toUpperCase()}`, a, a.toUpperCase().charCodeAt(0));
    } else {
      throw new Error(`unknown step: ${words.join(' ')}`);
    }
    await this.settle();
  }

  // The 640 x 350 frame the page shows, exactly as the program's pixels.
  async canvasPixels() {
    const base64 = await this.browser.evaluate(`(() => {
      const frame = TolvaPage.frame;
      const bytes = frame.getContext('2d').getImageData(0, 0, 640, 350).data;
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    })()`);
    return Buffer.from(base64, 'base64');
  }
}

const WholePicture = { x1: 0, y1: 0, x2: 639, y2: 349 };

function comparePixels(actual, expected, area) {
  let differing = 0;
  let first = null;
  for (let y = area.y1; y <= area.y2; ++y) {
    for (let x = area.x1; x <= area.x2; ++x) {
      const i = 4 * (y * 640 + x);
      if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
        if (first === null) first = { x, y };
        ++differing;
      }
    }
  }
  return { differing, first };
}

async function check(page, steps, name, area = WholePicture) {
  await compareCanvas(page, expectedPicture(steps, name), name, area);
}

async function compareCanvas(page, expected, name, area = WholePicture) {
  const actual = await page.canvasPixels();
  const { differing, first } = comparePixels(actual, expected.rgba, area);
  const where = area === WholePicture ? 'the canvas' : `the canvas in (${area.x1}, ${area.y1})-(${area.x2}, ${area.y2})`;
  if (differing === 0) {
    console.log(`ok   ${name}: ${where} matches the headless backend pixel for pixel`);
    return;
  }
  writeFileSync(join(outDir, `${name}.page.png`), await page.browser.screenshot());
  writeFileSync(join(outDir, `${name}.canvas.png`), encodePng(640, 350, actual));
  fail(`${name}: ${differing} pixels of ${where} differ, the first at (${first.x}, ${first.y}); ` +
       `see ${join(outDir, name)}.{page,canvas,expected}.png`);
}

async function closingText(browser) {
  return browser.evaluate(
    '(() => { const c = document.getElementById("closing"); return c.hidden ? null :' +
    ' {text: document.getElementById("closing-text").textContent,' +
    ' again: document.getElementById("play-again").textContent}; })()');
}

// Browser CPU time (all of Chromium's processes) in seconds, from /proc.
function chromiumCpuSeconds(rootPid) {
  const ticksPerSecond = 100;
  let total = 0;
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      children.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = children.get(p)?.parent ?? 0) if (p === rootPid) return true;
    return false;
  };
  for (const [pid, info] of children) if (inTree(pid)) total += info.ticks;
  return total / ticksPerSecond;
}

async function measure(browser, pageUrl) {
  const size = statSync(options.page).size;
  console.log(`measure page size: ${size} bytes (${(size / 1048576).toFixed(2)} MB)`);
  const firstFrames = [];
  for (let run = 0; run < 3; ++run) {
    await browser.navigate(pageUrl);
    const started = Date.now();
    let first;
    while ((first = await browser.evaluate('Module.tolvaFirstFrame')) === undefined) {
      if (Date.now() - started > 10000) throw new Error('no first frame');
      await sleep(5);
    }
    firstFrames.push(first);
  }
  console.log(`measure first frame after navigation start: ${firstFrames.map((t) => t.toFixed(0)).join(', ')} ms`);
  await new Page(browser).settle();
  await sleep(1000);
  await browser.send('Performance.enable', { timeDomain: 'timeTicks' });
  const metric = async (name) =>
    (await browser.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const seconds = 10;
  const task0 = await metric('TaskDuration');
  const cpu0 = chromiumCpuSeconds(browser.child.pid);
  await sleep(seconds * 1000);
  const task1 = await metric('TaskDuration');
  const cpu1 = chromiumCpuSeconds(browser.child.pid);
  console.log(`measure idle: page main thread ${(100 * (task1 - task0) / seconds).toFixed(2)}% of a core, ` +
              `all Chromium processes ${(100 * (cpu1 - cpu0) / seconds).toFixed(2)}% of a core`);
}

async function loadPage(browser, pageUrl) {
  await browser.navigate(pageUrl);
  const page = new Page(browser);
  await page.settle();
  return page;
}

// The script's game, its checks, and Quit's closing line.
async function playScript(browser, pageUrl) {
  const steps = readScript(options.script);
  const page = await loadPage(browser, pageUrl);
  for (let i = 0; i < steps.length; ++i) {
    if (steps[i][0] === 'check') await check(page, steps.slice(0, i), steps[i][1]);
    else await page.step(steps[i]);
  }
  const closing = await closingText(browser);
  if (closing === null || closing.text.trim() !== ClosingLine || closing.again !== 'Play again') {
    fail(`the closing line: ${JSON.stringify(closing)}`);
  } else {
    console.log(`ok   quit: the page shows "${closing.text.trim()}" and "${closing.again}"`);
  }
}

// The page takes every block of the program's heap it can get, up to the cap; resting on "Game"
// then opens its menu, which needs memory: the memory-failure screen shows, and a click ends the
// program with its line.
async function memoryRunsOut(browser, pageUrl) {
  const page = await loadPage(browser, pageUrl);
  const taken = await browser.evaluate(`(() => {
    let bytes = 0;
    for (let size = 1 << 24; size >= 1; size >>= 1) {
      while (Module._malloc(size) !== 0) bytes += size;
    }
    return { bytes, heap: HEAPU8.length };
  })()`);
  console.log(`     memory: the page took ${taken.bytes} bytes; the heap is ${taken.heap} bytes`);
  const steps = [['move', '130', '7']];
  await page.step(steps[0]);
  await check(page, [...steps, ['memory-failure']], 'memory', MemoryBox);
  await page.step(['click', 'left']);
  const closing = await closingText(browser);
  if (closing === null || closing.text.trim() !== MemoryLine) {
    fail(`memory: the closing line: ${JSON.stringify(closing)}`);
  } else {
    console.log(`ok   memory: the page shows "${closing.text.trim()}"`);
  }
}

// Autoplay's pause between hands: its 20 ticks of 10 ms are each scheduled on the audio clock for
// at least 10 ms, one after the other.
async function pauseTicksAtFullLength(browser, pageUrl) {
  const page = await loadPage(browser, pageUrl);
  await browser.evaluate('Module.tolvaTones = []');
  const steps = readScript(join(dirname(fileURLToPath(import.meta.url)), 'autoplay.script'));
  for (const step of steps) await page.step(step);
  // Autoplay keeps the program busy, so the click does not wait for it to rest.
  await page.mouse('mousePressed', page.at.x, page.at.y, 'left');
  await sleep(ClickMs);
  await page.mouse('mouseReleased', page.at.x, page.at.y, 'left');
  const started = Date.now();
  let ticks = null;
  while (ticks === null) {
    if (Date.now() - started > AutoplayTimeoutMs) throw new Error('autoplay never reached the pause between hands');
    await sleep(250);
    const tones = await browser.evaluate('Module.tolvaTones');
    // The first run of at least PauseTicks tones of the tick's pitch.
    let run = [];
    for (const tone of [...tones, null]) {
      if (tone !== null && tone.hertz === PauseTickHz) {
        run.push(tone);
      } else if (run.length >= PauseTicks) {
        ticks = run;
        break;
      } else {
        run = [];
      }
    }
  }
  await page.key('keyDown', 'Space', ' ', 32);
  await page.key('keyUp', 'Space', ' ', 32);
  const lengths = ticks.map((t) => (t.end - t.start) * 1000);
  console.log(`     ticks: ${ticks.length} scheduled, ${Math.min(...lengths).toFixed(2)} to ` +
              `${Math.max(...lengths).toFixed(2)} ms long`);
  const short = ticks.filter((t) => t.end - t.start < PauseTickSeconds - 1e-9);
  const overlapping = ticks.filter((t, i) => i > 0 && t.start < ticks[i - 1].end);
  if (ticks.length !== PauseTicks || short.length > 0 || overlapping.length > 0) {
    fail(`ticks: ${ticks.length} scheduled (${PauseTicks} asked), ${short.length} shorter than ` +
         `10 ms, ${overlapping.length} starting before the one before ended: ${JSON.stringify(ticks)}`);
  } else {
    console.log(`ok   ticks: each of the ${PauseTicks} ticks of the pause lasts at least 10 ms, in order`);
  }
}

// A whole hand with the mouse, as the replay tool chooses the cards; the score sheet at its end.
async function playHand(browser, pageUrl) {
  const script = join(outDir, 'hand.script');
  const expectedPng = join(outDir, 'hand.expected.png');
  execFileSync(resolve(options.replay), ['--play-hand', String(Seed), script, expectedPng], { stdio: 'inherit' });
  const steps = readScript(script);
  const page = await loadPage(browser, pageUrl);
  const started = Date.now();
  for (const step of steps) await page.step(step);
  const clicks = steps.filter((s) => s[0] === 'click').length;
  console.log(`     hand: ${clicks} cards clicked in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  await compareCanvas(page, decodePng(readFileSync(expectedPng)), 'hand');
  writeFileSync(join(outDir, 'hand.page.png'), await browser.screenshot());
  console.log(`     hand: the page at the score sheet: ${join(outDir, 'hand.page.png')}`);
}

async function main() {
  const browser = await Chromium.launch({ headless: !options.hand });
  browser.on('Runtime.exceptionThrown', (p) => fail(`page exception: ${p.exceptionDetails.exception?.description ?? p.exceptionDetails.text}`));
  browser.on('Runtime.consoleAPICalled', (p) => {
    if (p.type === 'error' || p.type === 'warning' || p.type === 'assert') {
      fail(`console ${p.type}: ${p.args.map((a) => a.value ?? a.description).join(' ')}`);
    }
  });
  browser.on('Log.entryAdded', (p) => {
    if (p.entry.level === 'error') fail(`browser log: ${p.entry.text}`);
  });
  const pageUrl = `${pathToFileURL(resolve(options.page)).href}?seed=${Seed}`;
  const keepingNoGame = `${pageUrl}&nosave`;
  try {
    if (options.measure) {
      await measure(browser, pageUrl);
    } else if (options.hand) {
      await playHand(browser, pageUrl);
    } else {
      await playScript(browser, keepingNoGame);
      await memoryRunsOut(browser, keepingNoGame);
      await pauseTicksAtFullLength(browser, keepingNoGame);
      await reloadResumesTheGame(browser, pageUrl, loadPage, fail);
    }
  } catch (error) {
    writeFileSync(join(outDir, 'failure.page.png'), await browser.screenshot());
    fail(`${error.message} (the page: ${join(outDir, 'failure.page.png')})`);
  } finally {
    await browser.close();
  }
  if (failures.length > 0) {
    console.log(`web test: ${failures.length} failure(s)`);
    process.exit(1);
  }
  console.log('web test: passed');
}

await main();
