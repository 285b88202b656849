// The browser page's figures: the first chart on the canvas after navigation
// start in a fresh headless Chromium each time (median of RUNS), beside the
// page floor (bench/page_floor: one 640 x 480 canvas filled by putImageData)
// loaded in turn with it, each in a fresh Chromium; how long keys take from
// the keydown event to the answered screen on the canvas; the sizes of what
// the page downloads; and when, on the way to the first chart, the page's
// script and the program's main started.
// Usage: node bench/web_page.mjs [SITE_DIR] [RUNS]   (default build/web/site, 10)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';
import {launchBrowser, pageState, serveStatic, waitForIdle} from '../tests/web/harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, '../tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const site = process.argv[2] || 'build/web/site';
const runs = Number(process.argv[3] || 10);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), {level: 9}).length;

const server = await serveStatic(site);
const floorServer = await serveStatic(path.join(here, 'page_floor'));
try {
  const first = [], floor = [], ratios = [], scriptAt = [], mainAt = [];
  for (let i = 0; i < runs; ++i) {
    for (const which of i % 2 ? ['page', 'floor'] : ['floor', 'page']) {
      const {browser, close} = await launchBrowser(puppeteer);
      try {
        const page = await browser.newPage();
        await page.setViewport({width: 1400, height: 1100});
        if (which === 'floor') {
          await page.goto(floorServer.url);
          await page.waitForFunction(() => window.floorAt > 0, {polling: 5});
          floor.push(await page.evaluate(() => window.floorAt));
        } else {
          await page.goto(server.url);
          await waitForIdle(page, 0);
          const state = await pageState(page);
          first.push(state.firstIdleAt);
          scriptAt.push(state.scriptAt);
          mainAt.push(state.startedAt);
        }
      } finally {
        await close();
      }
    }
    ratios.push(first[i] / floor[i]);
  }

  // Keys: each pressed after the program waits again; the time runs from the
  // keydown event to the moment the answered screen was put on the canvas and
  // the program waited for the next key.
  const keys = {};
  const {browser, close} = await launchBrowser(puppeteer);
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 1100});
    await page.evaluateOnNewDocument(() => {
      window.addEventListener('keydown', (e) => { window.benchKeyAt = e.timeStamp; }, true);
    });
    await page.goto(server.url);
    await waitForIdle(page, 0);
    const press = async (name, key, times) => {
      for (let i = 0; i < times; ++i) {
        const before = (await pageState(page)).waits;
        await page.keyboard.press(key);
        await waitForIdle(page, before);
        const t = await page.evaluate(() => Module.skydraftPage.state.lastWaitAt - window.benchKeyAt);
        (keys[name] ||= []).push(t);
      }
    };
    await press('pan (replot with grid)', 'ArrowLeft', 10);
    await press('zoom in (replot with grid)', 'PageUp', 3);
    await press('F3 coordinates', 'F3', 10);
    const beforeAltF2 = (await pageState(page)).waits;
    await page.keyboard.down('Alt');
    await page.keyboard.press('F2');  // keyboard mode: the arrows move the crosshair
    await page.keyboard.up('Alt');
    await waitForIdle(page, beforeAltF2);
    await press('crosshair move', 'ArrowUp', 20);
    await press('S identify', 's', 10);
  } finally {
    await close();
  }

  console.log(`first chart on the canvas after navigation start, median of ${runs}: ` +
              `${median(first).toFixed(1)} ms (runs: ${first.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`page floor, median of ${runs}: ${median(floor).toFixed(1)} ms ` +
              `(runs: ${floor.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`first chart / page floor: median ratio ${median(ratios).toFixed(2)} (target <= 2)`);
  console.log(`the page's script starts at ${median(scriptAt).toFixed(1)} ms, the program's main at ` +
              `${median(mainAt).toFixed(1)} ms (medians)`);
  for (const [name, ts] of Object.entries(keys)) {
    console.log(`key ${name}: median ${median(ts).toFixed(1)} ms, max ${Math.max(...ts).toFixed(1)} ms`);
  }
  const raw = (f) => fs.statSync(path.join(site, f)).size;
  const kb = (n) => (n / 1024).toFixed(1);
  console.log(`index.wasm (with the bundled sky) + index.js: ${kb(raw('index.wasm') + raw('index.js'))} KB ` +
              `(${kb(raw('index.wasm'))} + ${kb(raw('index.js'))}); gzipped ${kb(gz('index.wasm'))} + ` +
              `${kb(gz('index.js'))} KB, index.html ${kb(gz('index.html'))} KB`);
} finally {
  await server.close();
  await floorServer.close();
}
