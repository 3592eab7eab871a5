// Finishes the page after emscripten has linked it: the single self-contained file with the
// program's icon inlined, and the installable page beside it, a folder that any static server
// can serve (the page, a web app manifest, the icons and a service worker that keeps them).
//
//   node installable.mjs <linked.html> <icons folder> <single.html> <app folder>
//
// The icons folder holds icon-32.png, icon-192.png and icon-512.png (tools/icongen).

import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [linked, icons, single, app] = process.argv.slice(2);
if (!app) {
  console.error('usage: node installable.mjs <linked.html> <icons folder> <single.html> <app folder>');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const IconSizes = [32, 192, 512];

const page = readFileSync(linked, 'utf8');
const iconBytes = new Map(IconSizes.map((size) => [size, readFileSync(join(icons, `icon-${size}.png`))]));

function withHead(html, lines) {
  const end = html.indexOf('</head>');
  if (end < 0) throw new Error(`${linked}: no </head>`);
  return html.slice(0, end) + lines.join('\n') + '\n' + html.slice(end);
}

const inlineIcon = `data:image/png;base64,${iconBytes.get(32).toString('base64')}`;
writeFileSync(single, withHead(page, [`<link rel="icon" type="image/png" href="${inlineIcon}">`]));

const manifest = {
  name: 'Tolva Keruan',
  short_name: 'Tolva Keruan',
  description: 'A card game for one player: race 700 km against the computer.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#000000',
  theme_color: '#000000',
  icons: [192, 512].map((size) => ({ src: `icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png' })),
};
const index = withHead(page, [
  '<link rel="icon" type="image/png" href="icon-32.png">',
  '<link rel="apple-touch-icon" href="icon-192.png">',
  '<link rel="manifest" href="manifest.webmanifest">',
  '<meta name="theme-color" content="#000000">',
  '<script>',
  "  if ('serviceWorker' in navigator && /^https?:$/.test(window.location.protocol)) {",
  "    navigator.serviceWorker.register('service-worker.js');",
  '  }',
  '</script>',
]);

mkdirSync(app, { recursive: true });
writeFileSync(join(app, 'index.html'), index);
writeFileSync(join(app, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
const build = createHash('sha256').update(index);
for (const [size, bytes] of iconBytes) {
  writeFileSync(join(app, `icon-${size}.png`), bytes);
  build.update(bytes);
}
const worker = readFileSync(join(here, 'service-worker.js'), 'utf8');
writeFileSync(join(app, 'service-worker.js'), worker.replace('@BUILD@', build.digest('hex').slice(0, 16)));
