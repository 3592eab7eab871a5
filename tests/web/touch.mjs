// Touch on the page through the DevTools protocol's touch emulation, and each touch step as the
// replay tool's script takes it (the reference the canvas is compared with):
//   tap X Y          a finger on picture pixel (X, Y) and off again: a left click there
//   hold X Y         a finger held there past the long press (its ring must show): a right click
//   twotap X Y       two fingers there and off again: a right click
//   holddrag X Y X2 Y2  a long press at (X, Y), then the finger moves to (X2, Y2) and lets go: a
//                    drag with the right button
//   type TEXT        TEXT through the page's text field, as the device's keyboard types it
//   erase N          N characters taken back in that field, as the device's Backspace does
//   hand             the first hand played by touch alone, as the replay tool chooses the cards:
//                    each card tapped on its strip, then tapped to play it, or discarded by a
//                    long press and a two-finger tap in turn

const LongPressMs = 500;
const LongPressWaitMs = 650;
// A tap waits for the page to rest between the finger's coming down and going up, which on a
// busy machine may take longer than a long press: during a tap the page's long press is put off.
const PutOffMs = 600000;
const TwoFingerGapPx = 40;

export async function enableTouch(browser) {
  await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
}

async function touches(page, type, points) {
  await page.browser.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

async function longPressAfter(page, ms) {
  await page.browser.evaluate(`TolvaTouch.longPressMs = ${ms}`);
}

async function finger(page, x, y) {
  // Touch emulation keeps fractions of a CSS pixel: the pixel's very middle.
  const point = await page.pagePoint(Number(x), Number(y), false);
  page.at = { x: Number(x), y: Number(y) };
  return { x: point.x, y: point.y, id: 1 };
}

// True when `words` was a touch step; the page is not yet settled after it.
export async function touchStep(page, words, sleep) {
  const [verb, x, y] = words;
  if (verb === 'tap' || verb === 'twotap') await longPressAfter(page, PutOffMs);
  if (verb === 'hold' || verb === 'holddrag') await longPressAfter(page, LongPressMs);
  if (verb === 'tap') {
    const point = await finger(page, x, y);
    await touches(page, 'touchStart', [point]);
    await page.settle();
    await touches(page, 'touchEnd', []);
  } else if (verb === 'hold') {
    const point = await finger(page, x, y);
    await touches(page, 'touchStart', [point]);
    await sleep(LongPressWaitMs);
    await page.settle();
    const ring = await page.browser.evaluate('!document.getElementById("long-press").hidden');
    if (!ring) throw new Error(`hold ${x} ${y}: no ring shows the long press`);
    await touches(page, 'touchEnd', []);
  } else if (verb === 'holddrag') {
    const point = await finger(page, x, y);
    await touches(page, 'touchStart', [point]);
    await sleep(LongPressWaitMs);
    await page.settle();
    const to = await finger(page, words[3], words[4]);
    await touches(page, 'touchMove', [to]);
    await page.settle();
    await touches(page, 'touchEnd', []);
  } else if (verb === 'twotap') {
    const point = await finger(page, x, y);
    await touches(page, 'touchStart', [point]);
    await touches(page, 'touchStart', [point, { x: point.x + TwoFingerGapPx, y: point.y, id: 2 }]);
    await touches(page, 'touchEnd', []);
  } else if (verb === 'type' || verb === 'erase') {
    const focused = await page.browser.evaluate('document.activeElement === document.getElementById("typing")');
    if (!focused) throw new Error('type: the page\'s text field has no focus, so no keyboard would show');
    if (verb === 'type') {
      await page.browser.send('Input.insertText', { text: words.slice(1).join(' ') });
    } else {
      await page.browser.evaluate(`(() => { const field = document.getElementById('typing');
        for (let i = 0; i < ${Number(x)}; ++i) {
          field.value = field.value.slice(0, -1);
          field.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
        } })()`);
    }
  } else {
    return false;
  }
  return true;
}

// The replay tool's steps for one step of the script.
export function replaySteps(words) {
  const [verb, x, y] = words;
  if (verb === 'tap') return [['move', x, y], ['click', 'left']];
  if (verb === 'hold' || verb === 'twotap') return [['move', x, y], ['click', 'right']];
  if (verb === 'holddrag') {
    return [['move', x, y], ['press', 'right'], ['move', words[3], words[4]], ['release', 'right']];
  }
  if (verb === 'type') return [...words.slice(1).join(' ')].map((c) => ['key', c]);
  if (verb === 'erase') return Array.from({ length: Number(x) }, () => ['backspace']);
  return [words];
}

// The replay tool's mouse hand (moves and clicks) as touch steps.
export function handByTouch(mouseSteps) {
  const steps = [];
  let discards = 0;
  for (let i = 0; i < mouseSteps.length; ++i) {
    const [verb, x, y] = mouseSteps[i];
    if (verb !== 'move') continue;
    const next = mouseSteps[i + 1] ?? [];
    if (next[0] === 'click' && next[1] === 'right') {
      steps.push([discards++ % 2 === 0 ? 'hold' : 'twotap', x, y]);
    } else {
      steps.push(['tap', x, y]);
    }
  }
  return { steps, discards };
}
