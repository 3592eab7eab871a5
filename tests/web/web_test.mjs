// The browser build's test (make web-test): headless Chromium loads build-web/tolva.html and
// plays the script tests/web/play.script. At each "check" line the canvas must show, pixel for
// pixel, what the program shows on the headless backend after the same steps with the same seed
// (tools/replay). Then Quit must leave the closing line on the page, and nothing may reach the
// browser's console as an error.
//
//   node tests/web/web_test.mjs --page build-web/tolva.html --replay build/tools/replay
//        --out build-web/web-test [--measure]
//
// A failed check saves <name>.page.png (the page's screenshot) and <name>.canvas.png beside
// <name>.expected.png in the --out folder. --measure also prints the page's size, the time of
// its first frame and its CPU use while idle.

import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { Chromium } from './chromium.mjs';
import { decodePng, encodePng } from './png.mjs';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' },
    replay: { type: 'string' },
    out: { type: 'string' },
    script: { type: 'string', default: join(dirname(fileURLToPath(import.meta.url)), 'play.script') },
    measure: { type: 'boolean', default: false },
  },
});

const Seed = 1989;
const ClosingLine = 'Thanks for playing Tolva Keruan.';
const IdleTimeoutMs = 30000;
const ClickMs = 50;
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

function comparePixels(actual, expected) {
  let differing = 0;
  let first = null;
  for (let i = 0; i < expected.length; i += 4) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
      if (first === null) first = { x: (i / 4) % 640, y: Math.floor(i / 4 / 640) };
      ++differing;
    }
  }
  return { differing, first };
}

async function check(page, steps, name) {
  const expected = expectedPicture(steps, name);
  const actual = await page.canvasPixels();
  const { differing, first } = comparePixels(actual, expected.rgba);
  if (differing === 0) {
    console.log(`ok   ${name}: the canvas matches the headless backend pixel for pixel`);
    return;
  }
  writeFileSync(join(outDir, `${name}.page.png`), await page.browser.screenshot());
  writeFileSync(join(outDir, `${name}.canvas.png`), encodePng(640, 350, actual));
  fail(`${name}: ${differing} pixels differ, the first at (${first.x}, ${first.y}); ` +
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

async function main() {
  const steps = readScript(options.script);
  const browser = await Chromium.launch();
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
  try {
    if (options.measure) {
      await measure(browser, pageUrl);
    } else {
      await browser.navigate(pageUrl);
      const page = new Page(browser);
      await page.settle();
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
