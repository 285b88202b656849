// What the browser tests and the page benchmark share: a static file server
// on 127.0.0.1 (a free port, started and stopped by the caller), Debian's
// chromium started headless with a fresh profile, the page's state, the
// canvas read back as colour indices, and indexed PNGs decoded the same way.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

export const kPalette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

export const kChromium = process.env.SKYDRAFT_CHROMIUM || '/usr/bin/chromium';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of `root` (no listing, nothing outside it) on a free port
// of 127.0.0.1. Resolves to {url, close()}.
export function serveStatic(root) {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep) || req.method !== 'GET') {
      res.writeHead(404).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        close: () => new Promise((done) => {
          server.closeAllConnections?.();
          server.close(() => done());
        }),
      });
    });
  });
}

// Chromium headless with a fresh profile that is removed again on close.
// The machine has no network: everything that would call out is switched off.
export async function launchBrowser(puppeteer) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skydraft-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    `--user-data-dir=${profile}`, '--window-size=2000,1600',
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: kChromium, headless: false, args, defaultViewport: null,
      protocolTimeout: 60000,
    });
  } catch (e) {
    fs.rmSync(profile, {recursive: true, force: true});
    throw e;
  }
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// Resolves once the program is waiting for input after more than `afterWaits`
// waits, i.e. every key sent so far has been taken and its screen shown, and
// the page's controls (which follow the first chart) are there (a page
// without controlsShown has them from the start).
export async function waitForIdle(page, afterWaits, timeout = 20000) {
  await page.waitForFunction(
    (n) => {
      const s = window.Module && Module.skydraftPage && Module.skydraftPage.state;
      return !!s && s.waiting && s.waits > n && s.controlsShown !== false;
    },
    {timeout, polling: 5}, afterWaits);
}

export function pageState(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(Module.skydraftPage.state)));
}

// The canvas as one hexadecimal digit per pixel (its colour index), "x"
// for a colour outside the palette.
export function canvasIndices(page) {
  return page.evaluate((palette) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const index = new Map(palette.map((rgb, i) => [rgb, i.toString(16)]));
    let out = '';
    for (let i = 0; i < data.length; i += 4) {
      out += index.get((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) ?? 'x';
    }
    return out;
  }, kPalette);
}

// A 4- or 8-bit indexed PNG's pixels in the same form as canvasIndices.
export function pngIndices(file) {
  const buf = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, depth = 8;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      if ((depth !== 8 && depth !== 4) || body[9] !== 3) {
        throw new Error(`${file}: not a 4- or 8-bit indexed PNG`);
      }
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = depth === 8 ? width : Math.ceil(width / 2);
  const pixels = Buffer.alloc(width * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x > 0 ? line[x - 1] : 0, b = prev[x], c = x > 0 ? prev[x - 1] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + add) & 255;
    }
    if (depth === 8) {
      line.copy(pixels, y * width);
    } else {
      for (let x = 0; x < width; ++x) pixels[y * width + x] = x % 2 ? line[x >> 1] & 15 : line[x >> 1] >> 4;
    }
    prev = line;
  }
  let out = '';
  for (const v of pixels) out += v < 16 ? v.toString(16) : 'x';
  return {width, height, indices: out};
}
