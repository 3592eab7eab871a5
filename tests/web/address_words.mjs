// The page's address as its command line: what the program prints shows on the page in the
// page's own words (?name=value), the words the page cannot honour are refused with a line that
// says why, names are matched in any letter case, and "Play again" starts the game without the
// words that were refused.

// Each case: the address's query, lines the closing text must hold, words it must not hold, and
// the query "Play again" must lead to (null: the game starts instead of a closing text).
const Cases = [
  { query: '?help', holds: ['usage: tolva.html?name=value', '  seed=N', '  nomouse', '  nosave', '  opponent=P'],
    lacks: ['--', '/NOMOUSE', 'scale', 'simulate', 'jobs'], again: '' },
  { query: '?version', holds: [/^tolva \d+\.\d+\.\d+$/m], lacks: ['usage'], again: '' },
  { query: '?simulate&games=1000000000&paired=expert', again: '',
    holds: ['tolva: ?simulate: simulations run in the desktop program, not in the page',
      'tolva: ?games: simulations run', 'tolva: ?paired: simulations run'] },
  { query: '?scale=2&seed=7', again: '?seed=7',
    holds: ['tolva: ?scale: the page takes the size of its window', 'usage: tolva.html'] },
  { query: '?seed=7&FullScreen', again: '?seed=7',
    holds: ['tolva: ?FullScreen: the page goes fullscreen with its button'] },
  { query: '?Seed=abc&nomouse', again: '?nomouse', holds: ['tolva: ?seed=abc'], lacks: ['--'] },
  { query: '?seed=7&bogus=1', again: '?seed=7', holds: ['tolva: unknown option ?bogus'] },
  { query: '?nomouse=yes', again: '', holds: ['tolva: ?nomouse takes no value'] },
  { query: '?Seed=5&NOMOUSE&No-Aspect&NoSave', again: null },
];

async function pageState(browser) {
  return browser.evaluate(`(() => {
    const closing = document.getElementById('closing');
    return { closed: !closing.hidden, text: document.getElementById('closing-text').textContent,
      again: new URL(document.getElementById('play-again').href).search,
      running: Module.calledRun === true && Module._tolva_idle() === 1 };
  })()`);
}

async function settled(browser, sleep) {
  const started = Date.now();
  for (;;) {
    const state = await pageState(browser);
    if (state.closed || state.running) return state;
    if (Date.now() - started > 20000) throw new Error('the page neither closed nor came to rest');
    await sleep(20);
  }
}

function contains(text, expected) {
  return typeof expected === 'string' ? text.includes(expected) : expected.test(text);
}

export async function addressWords({ browser, pageFile, sleep, fail, pass }) {
  for (const { query, holds = [], lacks = [], again } of Cases) {
    await browser.navigate(pageFile + query);
    const state = await settled(browser, sleep);
    if (again === null) {
      if (state.closed) fail(`${query}: the game should start, the page shows: ${state.text}`);
      else pass(`${query}: the game starts`);
      continue;
    }
    const missing = holds.filter((line) => !contains(state.text, line));
    const extra = lacks.filter((word) => state.text.includes(word));
    if (!state.closed || missing.length > 0 || extra.length > 0 || state.again !== again) {
      fail(`${query}: the page shows ${JSON.stringify(state.text)}, "Play again" leads to ` +
           `${JSON.stringify(state.again)} (expected ${JSON.stringify(again)}); missing ` +
           `${JSON.stringify(missing.map(String))}, not wanted ${JSON.stringify(extra)}`);
      continue;
    }
    await browser.navigate(pageFile + again);
    const replayed = await settled(browser, sleep);
    if (replayed.closed) fail(`${query}: "Play again" (${again}) shows ${JSON.stringify(replayed.text)}`);
    else pass(`${query}: the page says why in its own words; "Play again" (${again || 'no words'}) starts the game`);
  }
}
