// The game kept in the page's local storage (part of make web-test): a page reloaded in the middle
// of a hand lays out, after the title box's OK, exactly the table it showed before; with ?nosave
// the page reads and writes nothing. It leaves the storage empty behind it.

// The first hand's first card discarded where it popped out, then the pointer at rest off the
// cards, so that both pictures show it in the same place.
const PlaySteps = [
  ['move', '395', '189'], ['press', 'left'], ['release', 'left'],
  ['move', '40', '27'], ['move', '134', '27'], ['press', 'right'], ['release', 'right'],
  ['move', '470', '300'],
];
const ResumeSteps = [['move', '395', '189'], ['press', 'left'], ['release', 'left'], ['move', '470', '300']];
const StorageItem = "window.localStorage.getItem('tolva-saved-game')";

function samePixels(a, b) {
  return a.length === b.length && a.every((value, i) => value === b[i]);
}

async function playSteps(page, steps) {
  for (const step of steps) await page.step(step);
  return page.canvasPixels();
}

// `loadPage(browser, url)` opens the page and waits for the program to rest; `fail(message)`
// records a failure.
export async function reloadResumesTheGame(browser, pageUrl, loadPage, fail) {
  await loadPage(browser, pageUrl);
  await browser.evaluate('window.localStorage.clear()');
  const played = await playSteps(await loadPage(browser, pageUrl), PlaySteps);
  const kept = await browser.evaluate(StorageItem);
  if (kept === null) fail('saved game: nothing was kept in the local storage after a move');

  const resumed = await playSteps(await loadPage(browser, pageUrl), ResumeSteps);
  if (samePixels(played, resumed)) {
    console.log('ok   saved game: the reloaded page lays out the table it showed, pixel for pixel');
  } else {
    fail('saved game: the reloaded page does not show the table it showed before the reload');
  }

  const fresh = await playSteps(await loadPage(browser, `${pageUrl}&nosave`), ResumeSteps);
  const untouched = (await browser.evaluate(StorageItem)) === kept;
  if (!samePixels(played, fresh) && untouched) {
    console.log('ok   saved game: with ?nosave the page deals afresh and leaves the kept game alone');
  } else {
    fail(`saved game: with ?nosave the page ${untouched ? 'resumed the kept game' : 'changed the kept game'}`);
  }
  await browser.evaluate('window.localStorage.clear()');
}
