// The installable page (build-web/app/) over HTTP, as any static server serves it: its manifest
// parses and names the program's icons at their sizes, the page links its icon (so the browser
// asks for no /favicon.ico), and once visited the service worker starts the page with no
// network at all. Every answer of the server must be found (no 404 in the browser's log either).

import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';

import { decodePng } from './png.mjs';

const Types = {
  '.html': 'text/html', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server for `root` on a free port of the loopback interface.
async function serve(root) {
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(root, path));
    try {
      if (!file.startsWith(root)) throw new Error('outside');
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': Types[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((done) => {
      server.close(done);
      for (const socket of sockets) socket.destroy();
    }),
  };
}

function checkManifest(app, fail, pass) {
  let manifest;
  try {
    manifest = JSON.parse(readFileSync(join(app, 'manifest.webmanifest'), 'utf8'));
  } catch (error) {
    fail(`manifest: ${error.message}`);
    return;
  }
  const sizes = [];
  for (const icon of manifest.icons ?? []) {
    const png = decodePng(readFileSync(join(app, icon.src)));
    if (icon.sizes !== `${png.width}x${png.height}` || icon.type !== 'image/png') {
      fail(`manifest: ${icon.src} is ${png.width} x ${png.height}, the manifest says ${icon.sizes} ${icon.type}`);
    }
    sizes.push(png.width);
  }
  if (manifest.name !== 'Tolva Keruan' || !sizes.includes(192) || !sizes.includes(512) || !manifest.start_url) {
    fail(`manifest: ${JSON.stringify(manifest)}`);
  } else {
    pass(`manifest: "${manifest.name}", icons ${sizes.join(' and ')} pixels`);
  }
}

export async function installable({ browser, webDir, seed, loadPage, compareTitle, sleep, fail, pass }) {
  const app = join(webDir, 'app');
  checkManifest(app, fail, pass);
  const misses = [];
  browser.on('Network.responseReceived', (p) => {
    if (p.response.status >= 400) misses.push(`${p.response.status} ${p.response.url}`);
  });
  await browser.send('Network.enable');
  const server = await serve(webDir);
  try {
    await loadPage(`${server.url}/tolva.html?seed=${seed}`);
    await loadPage(`${server.url}/app/?seed=${seed}`);
    const started = Date.now();
    while (!(await browser.evaluate('navigator.serviceWorker.controller !== null'))) {
      if (Date.now() - started > 20000) throw new Error('installable: the service worker never took the page');
      await sleep(50);
    }
    const links = await browser.evaluate(
      '[...document.querySelectorAll("link[rel=icon], link[rel=manifest]")].map((l) => l.rel).sort().join(" ")');
    if (links !== 'icon manifest') fail(`installable: the page links ${JSON.stringify(links)}`);
  } finally {
    await server.close();
  }
  await browser.send('Network.emulateNetworkConditions',
    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  try {
    const page = await loadPage(`${server.url}/app/?seed=${seed}`);
    await compareTitle(page, 'offline-title');
    pass('installable: with the server gone and the network off, the page starts from its service worker');
  } finally {
    await browser.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await browser.send('Network.disable');
  }
  if (misses.length > 0) fail(`installable: not found: ${misses.join(', ')}`);
  else pass('installable: every file the pages asked for was found');
}
