// The page in a real headless Chromium: for a table of key scripts the canvas
// shows exactly the colour indices that the headless host writes for the same
// script; the user's own data loads through the picker and by drag and drop
// (with the loader's format-error report); a printed job left in the print
// folder is downloaded; the place and time fields give the headless host's
// sky of --observer and --at. Usage: node browser_test.mjs SITE_DIR SKYDRAFT_EXE DATA_DIR
// Exits 77 (skipped) when Chromium, puppeteer-core or the page is missing.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {
  canvasIndices, kChromium, launchBrowser, pageState, pngIndices, serveStatic, waitForIdle,
} from './harness.mjs';

const kSkip = 77;
const [siteDir, skydraftExe, dataDir] = process.argv.slice(2);
if (!siteDir || !skydraftExe || !dataDir) {
  console.error('usage: node browser_test.mjs SITE_DIR SKYDRAFT_EXE DATA_DIR');
  process.exit(2);
}
function skip(why) {
  console.log(`browser tests skipped: ${why}`);
  process.exit(kSkip);
}
if (!fs.existsSync(kChromium)) skip(`no ${kChromium}`);
if (!fs.existsSync(path.join(siteDir, 'index.wasm'))) skip(`no page built in ${siteDir}`);
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  skip('puppeteer-core is not installed (scripts/setup.sh runs npm ci in tests/web)');
}

// Each row is a headless key script (README: every replot with the grid on
// polls 35 times for the grid's cancel key, hence the idle steps). The page
// gets the same keys and clicks as real input events, each after the
// program has taken the previous one and waits again; idle steps are simply
// waiting there. A row that ends in "shot" is compared with that shot (the
// screen while a prompt waits), any other with the screen at the end.
const kRows = [
  ['first chart', 'idle 35'],
  ['pan and zoom', 'idle 35 PgUp idle 35 Left idle 35 Down idle 35 PgDn idle 35'],
  ['identification by key', 'idle 35 Alt+F2 idle 35 Up Up Left Left Left S'],
  ['identification by a click', 'idle 35 click 300 200 idle 2'],
  ['colouring with its figure', 'idle 35 F6 F9 "ori" idle 35'],
  ['help page (F1)', 'idle 35 F1 idle 35'],
  ['width prompt', 'idle 35 W "60" Enter idle 35'],
  ['field prompt while typing', 'idle 35 F5 "5.5" Enter "-1" shot'],
  ['star lookup', 'idle 35 F8 "alpuma" idle 35'],
  ['constellation list screen', 'idle 35 F10 Enter'],
  ['magnitude limit and grid off', 'idle 35 Del idle 35 F4 idle 35'],
  ['a DRAW segment between two stars found in CURSOR mode',
   'idle 35 Alt+F2 idle 35 F6 PgUp Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up ' +
   'Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left ' +
   'Left Left PgDn'],
  ['colouring only, clearing the colours, home', 'idle 35 F7 "ori" idle 35 Z Home idle 35'],
  ['keys that only write or ignore, then a warm restart',
   'idle 35 Space F3 Esc Tab 2 1 H R idle 35 Alt+F1 idle 35'],
  ['Q ends the program', 'idle 35 Q'],
];

const kBrowserKeys = {
  enter: 'Enter', esc: 'Escape', space: 'Space', tab: 'Tab', backspace: 'Backspace',
  del: 'Delete', home: 'Home', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft',
  right: 'ArrowRight', pgup: 'PageUp', pgdn: 'PageDown',
};

// The script's tokens: quoted strings split into their characters.
function tokens(script) {
  const out = [];
  for (const m of script.matchAll(/"([^"]*)"|(\S+)/g)) {
    if (m[1] !== undefined) for (const c of m[1]) out.push({char: c});
    else out.push({word: m[2]});
  }
  return out;
}

let server, browser, closeBrowser, work;

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'skydraft-web-test-'));
  server = await serveStatic(siteDir);
  ({browser, close: closeBrowser} = await launchBrowser(puppeteer));
});

after(async () => {
  if (closeBrowser) await closeBrowser();
  if (server) await server.close();
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

// The site in a new page of `viewport`, once the program first waits; the
// page's uncaught errors are collected in `errors`.
async function openPage(viewport = {width: 1400, height: 1100}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(server.url);
  await waitForIdle(page, 0);
  return {page, errors};
}

// Runs `body` on the page `opened` gives, checks that the page threw no
// error, and closes it whatever happened.
async function onPage(opened, body) {
  const {page, errors} = await opened;
  try {
    await body(page);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
}

// Plays a script's keys and clicks on the page, waiting after each.
async function play(page, script) {
  const list = tokens(script);
  for (let i = 0; i < list.length; ++i) {
    const t = list[i];
    const before = (await pageState(page)).waits;
    if (t.char !== undefined) {
      await page.keyboard.press(t.char);
    } else {
      const w = t.word.toLowerCase();
      if (w === 'idle') {
        ++i;
        continue;
      }
      if (w === 'shot') continue;
      if (w === 'click') {
        const x = Number(list[++i].word), y = Number(list[++i].word);
        const box = await (await page.$('#screen')).boundingBox();
        const s = box.width / 640;
        await page.mouse.click(box.x + (x + 0.5) * s, box.y + (y + 0.5) * s);
      } else if (/^alt\+f\d+$/.test(w)) {
        await page.keyboard.down('Alt');
        await page.keyboard.press(t.word.slice(4).toUpperCase());
        await page.keyboard.up('Alt');
      } else if (/^f\d+$/.test(w)) {
        await page.keyboard.press(w.toUpperCase());
      } else if (kBrowserKeys[w]) {
        await page.keyboard.press(kBrowserKeys[w]);
      } else {
        await page.keyboard.press(t.word);
      }
    }
    await waitForIdle(page, before);
  }
}

// The headless host's picture for the same script, run on `data` (from `cwd`;
// null: the data in `cwd` itself, as the page runs the user's files), with
// `extra` options before it.
function headlessIndices(script, data, name, cwd = process.cwd(), extra = []) {
  const png = path.join(work, `${name}.png`);
  let keys = script;
  const args = ['--headless', '--mouse', ...extra];
  if (/\bshot$/.test(script)) keys = `${script} ${png}`;
  else args.push('--screenshot', png);
  try {
    const tail = data === null ? [] : [data];
    execFileSync(path.resolve(skydraftExe), [...args, '--keys', keys, ...tail], {stdio: 'pipe', cwd});
  } catch (e) {
    // A run that ends with a loading error still writes its screen.
    if (!fs.existsSync(png)) throw e;
  }
  return pngIndices(png).indices;
}

// Makes `dir` hold the bundled files under `names` (bundled name -> new name),
// with `change(name, bytes)` applied to each.
function dataFiles(dir, names, change = (_, bytes) => bytes) {
  fs.mkdirSync(dir, {recursive: true});
  const made = [];
  for (const [bundled, name] of Object.entries(names)) {
    const file = path.join(dir, name);
    fs.writeFileSync(file, change(bundled, fs.readFileSync(path.join(dataDir, bundled))));
    made.push(file);
  }
  return made;
}

const kAllFour = {
  'SKYDRAFT.DAT': 'SKYDRAFT.DAT', 'SKYDRAFT.NAM': 'SKYDRAFT.NAM',
  'SKYDRAFT.CON': 'SKYDRAFT.CON', 'SKYDRAFT.LIN': 'SKYDRAFT.LIN',
};

// The star catalogue with its third record cut short: a format error in line 3.
function badThirdRecord(name, bytes) {
  if (name !== 'SKYDRAFT.DAT') return bytes;
  const lines = bytes.toString('latin1').split('\r\n');
  lines[2] = lines[2].slice(0, 20);
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

// Waits until the page has started run `run` and its program waits for input.
async function waitForRun(page, run) {
  await page.waitForFunction(
    (n) => Module.skydraftPage.state.runs >= n && Module.skydraftPage.state.waiting,
    {timeout: 20000, polling: 5}, run);
}

// Drops files (name -> bytes) on the page as a drag and drop would.
async function dropFiles(page, files) {
  const list = Object.entries(files).map(([name, bytes]) => ({name, b64: bytes.toString('base64')}));
  await page.evaluate((items) => {
    const transfer = new DataTransfer();
    for (const f of items) {
      const bytes = Uint8Array.from(atob(f.b64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], f.name));
    }
    document.getElementById('stage').dispatchEvent(
        new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, list);
}

function firstDifference(a, b) {
  for (let i = 0; i < a.length; ++i) {
    if (a[i] !== b[i]) {
      return `first difference at (${i % 640}, ${Math.floor(i / 640)}): ` +
             `canvas ${a[i]}, headless ${b[i]}`;
    }
  }
  return '';
}

function assertSameScreen(canvas, headless) {
  assert.equal(canvas.length, 640 * 480);
  let differing = 0;
  for (let i = 0; i < canvas.length; ++i) differing += canvas[i] !== headless[i];
  assert.equal(differing, 0, `${differing} pixels differ; ${firstDifference(canvas, headless)}`);
}

describe('the canvas shows the headless host\'s pixels', () => {
  kRows.forEach(([name, script], n) => {
    test(`${name}: ${script}`, async () => {
      await onPage(openPage(), async (page) => {
        await play(page, script);
        const canvas = await canvasIndices(page);
        assertSameScreen(canvas, headlessIndices(script, dataDir, `row${n}`));
      });
    });
  });
});

// The page's own text, without the chart.
function pageText(page) {
  return page.evaluate(() => document.body.innerText);
}

// The page's place and time fields against --observer and --at: the page
// reads the date-time field in the browser's zone, here Berlin's.
const kSky = {place: '52.5N,13.4E', field: '2026-12-24T21:00', at: '2026-12-24T21:00+01:00'};
const kSkyRows = [
  ['the zenith view', 'idle 35'],
  ['an hour later', 'idle 35 + idle 35'],
  ['F8 MARS', 'idle 35 F8 "MARS  " idle 35'],
];

describe('the sky of a place and a time, from the page\'s fields', () => {
  kSkyRows.forEach(([name, script], n) => {
    test(`${name}: ${script}`, async () => {
      await onPage(openPage(), async (page) => {
        await page.emulateTimezone('Europe/Berlin');
        await page.$eval('#sky-place', (e, v) => { e.value = v; }, kSky.place);
        await page.$eval('#sky-time', (e, v) => { e.value = v; }, kSky.field);
        await page.click('#sky-show');
        await waitForRun(page, 2);
        await play(page, script);
        const headless = headlessIndices(script, dataDir, `sky${n}`, process.cwd(),
                                         ['--observer', kSky.place, '--at', kSky.at]);
        assertSameScreen(await canvasIndices(page), headless);
      });
    });
  });

  test('"use my location" fills the place when allowed and leaves it when refused', async () => {
    const context = browser.defaultBrowserContext();
    const {page} = await openPage();
    try {
      await page.$eval('#sky-place', (e) => { e.value = '1,2'; });
      await context.overridePermissions(server.url, []);
      await page.click('#sky-locate');
      await page.waitForFunction(() => document.getElementById('note').textContent !== '');
      assert.equal(await page.$eval('#sky-place', (e) => e.value), '1,2');
      await context.overridePermissions(server.url, ['geolocation']);
      await page.setGeolocation({latitude: 25.7, longitude: 32.64});
      await page.click('#sky-locate');
      await page.waitForFunction(() => document.getElementById('sky-place').value !== '1,2');
      assert.equal(await page.$eval('#sky-place', (e) => e.value), '25.7000,32.6400');
    } finally {
      await context.clearPermissionOverrides();
      await page.close();
    }
  });

  test('keys typed in the place field are the field\'s, not the program\'s', async () => {
    const {page} = await openPage();
    try {
      const before = await pageState(page);
      await page.type('#sky-place', 'q 52.5N');
      assert.equal(await page.$eval('#sky-place', (e) => e.value), 'q 52.5N');
      const after = await pageState(page);
      assert.equal(after.ended, false);
      assert.equal(after.waits, before.waits);
    } finally {
      await page.close();
    }
  });

  test('a bad place is refused on the page and the chart runs on', async () => {
    const {page} = await openPage();
    try {
      await page.$eval('#sky-place', (e) => { e.value = '95N,13E'; });
      await page.click('#sky-show');
      assert.match(await page.$eval('#note', (e) => e.textContent),
                   /latitude must be from 90S to 90N/);
      assert.equal((await pageState(page)).runs, 1);
    } finally {
      await page.close();
    }
  });
});

describe('own data files', () => {
  test('picked in any letter case, other files ignored: the same first chart', async () => {
    const dir = path.join(work, 'picked');
    const lower = Object.fromEntries(Object.keys(kAllFour).map((n) => [n, n.toLowerCase()]));
    const files = dataFiles(path.join(dir, 'own1'), lower);
    fs.writeFileSync(path.join(dir, 'own1', 'notes.txt'), 'not a data file');
    await onPage(openPage(), async (page) => {
      const picker = await page.$('#picker');
      await picker.uploadFile(...files, path.join(dir, 'own1', 'notes.txt'));
      await waitForRun(page, 2);
      const state = await pageState(page);
      assert.equal(state.dataDir, 'own1');
      const note = await page.$eval('#note', (e) => e.textContent);
      assert.match(note, /^Loaded your files: skydraft\.dat, skydraft\.nam, skydraft\.con, skydraft\.lin\./);
      assert.match(note, /Ignored: notes\.txt/);
      assertSameScreen(await canvasIndices(page), headlessIndices('idle 35', null, 'picked', path.join(dir, 'own1')));
      assert.doesNotMatch(await pageText(page), /own1/i);
    });
  });

  test('dropped with a bad record: the report with the file\'s own name, never "loaded"', async () => {
    const dir = path.join(work, 'dropped');
    dataFiles(path.join(dir, 'own1'), kAllFour, badThirdRecord);
    const files = Object.fromEntries(Object.keys(kAllFour).map(
        (n) => [n, fs.readFileSync(path.join(dir, 'own1', n))]));
    await onPage(openPage(), async (page) => {
      await dropFiles(page, files);
      await waitForRun(page, 2);
      // The loader's report names SKYDRAFT.DAT, as the headless host run in
      // the folder itself does: no internal folder name.
      assertSameScreen(await canvasIndices(page), headlessIndices('', null, 'pause', path.join(dir, 'own1')));
      const paused = await page.$eval('#note', (e) => ({text: e.textContent, kind: e.className}));
      assert.match(paused.text, /SKYDRAFT\.DAT has a line that is not a star record/);
      assert.equal(paused.kind, 'problem');
      await play(page, 'x idle 35');
      assertSameScreen(await canvasIndices(page), headlessIndices('x idle 35', null, 'after', path.join(dir, 'own1')));
      const loaded = await page.$eval('#note', (e) => ({text: e.textContent, kind: e.className}));
      assert.match(loaded.text, /1 line of SKYDRAFT\.DAT could not be read and was left out/);
      assert.equal(loaded.kind, 'problem');
      assert.doesNotMatch(await pageText(page), /own1/i);
    });
  });

  test('files missing from the four load nothing, named; the chart runs on; Q then Enter restarts', async () => {
    const dir = path.join(work, 'missing');
    const files = dataFiles(path.join(dir, 'own1'), {'SKYDRAFT.DAT': 'Skydraft.dat'});
    await onPage(openPage(), async (page) => {
      await (await page.$('#picker')).uploadFile(...files);
      await page.waitForFunction(() => document.getElementById('note').textContent !== '');
      assert.match(await page.$eval('#note', (e) => e.textContent),
                   /^Nothing loaded: SKYDRAFT\.NAM, SKYDRAFT\.CON, SKYDRAFT\.LIN are missing\./);
      const state = await pageState(page);
      assert.equal(state.runs, 1);
      assert.equal(state.dataDir, 'sky');
      assert.doesNotMatch(await pageText(page), /own\d|host path/i);
      await play(page, 'Q');
      await page.waitForFunction(() => Module.skydraftPage.state.ended, {timeout: 20000});
      await page.keyboard.press('Enter');
      await waitForRun(page, 2);
      assert.equal((await pageState(page)).dataDir, 'sky');
    });
  });

  test('files that are none of the four load nothing and leave the chart running', async () => {
    const {page} = await openPage();
    try {
      await dropFiles(page, {'stars.csv': Buffer.from('a,b\n')});
      await page.waitForFunction(() => document.getElementById('note').textContent !== '');
      assert.match(await page.$eval('#note', (e) => e.textContent), /Nothing loaded/);
      const state = await pageState(page);
      assert.equal(state.runs, 1);
      assert.equal(state.dataDir, 'sky');
    } finally {
      await page.close();
    }
  });
});

// Waits until `file` exists (a download the browser writes).
async function downloaded(file) {
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 25));
  return fs.existsSync(file);
}

// Follows the page's download link for `name`.
async function clickDownload(page, name) {
  const links = await page.$$('#prints a[download]');
  for (const link of links) {
    if (await link.evaluate((a) => a.download) === name) {
      await link.click();
      return;
    }
  }
  assert.fail(`no link to download ${name}`);
}

describe('printed jobs', () => {
  test('a job is offered as links with numbered names, downloaded only when followed', async () => {
    const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const {page, errors} = await openPage();
    try {
      const job = Buffer.from('\x1bE\x1b*t100R\x1b*r1A\x1b*b2W\xff\x00\x1b*rB\x0c', 'latin1');
      headlessIndices('idle 35', dataDir, 'preview');
      const preview = fs.readFileSync(path.join(work, 'preview.png'));
      const leave = async () => page.evaluate((a, b) => {
        const bytes = (s) => Uint8Array.from(atob(s), (c) => c.charCodeAt(0));
        if (!Module.skydraftPutFile('/print/SKYDRAFT.PCL', bytes(a)) ||
            !Module.skydraftPutFile('/print/SKYDRAFT.PNG', bytes(b))) {
          throw new Error('the spool folder took no files');
        }
      }, job.toString('base64'), preview.toString('base64'));
      // The folder is looked at whenever the program starts waiting again.
      await leave();
      await play(page, '1');
      await leave();
      await play(page, '1');
      assert.deepEqual((await pageState(page)).downloads.map((d) => d.name).sort(),
                       ['SKYDRAFT-1.PCL', 'SKYDRAFT-1.PNG', 'SKYDRAFT-2.PCL', 'SKYDRAFT-2.PNG']);
      assert.equal(await page.$$eval('#prints img.preview', (imgs) => imgs.length), 2);
      // Offered files leave the folder: the next wait offers nothing again.
      await play(page, '1');
      assert.equal((await pageState(page)).downloads.length, 4);
      await new Promise((r) => setTimeout(r, 300));
      assert.deepEqual(fs.readdirSync(downloads), [], 'nothing is downloaded without a click');
      for (const [name, bytes] of [['SKYDRAFT-2.PCL', job], ['SKYDRAFT-1.PNG', preview]]) {
        await clickDownload(page, name);
        assert.ok(await downloaded(path.join(downloads, name)), `${name} was not downloaded`);
        assert.deepEqual(fs.readFileSync(path.join(downloads, name)), bytes);
      }
      assert.match(await page.$eval('#note', (e) => e.textContent), /SKYDRAFT-2\.PCL/);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await cdp.detach();
    }
  });

  test('P offers the job the headless host prints, and its preview', async () => {
    const downloads = fs.mkdtempSync(path.join(work, 'downloads-p-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const {page, errors} = await openPage();
    try {
      const printed = path.join(work, 'printed.pcl');
      fs.rmSync(printed, {force: true});
      execFileSync(path.resolve(skydraftExe),
                   ['--headless', '--mouse', '--printer', `file:${printed}`, '--keys', 'idle 35 P', dataDir],
                   {stdio: 'pipe', cwd: work});
      await play(page, 'idle 35 P');
      await clickDownload(page, 'SKYDRAFT-1.PCL');
      const file = path.join(downloads, 'SKYDRAFT-1.PCL');
      assert.ok(await downloaded(file), 'SKYDRAFT-1.PCL was not downloaded');
      assert.deepEqual(fs.readFileSync(file), fs.readFileSync(printed));
      assert.equal(await page.$$eval('#prints img.preview', (imgs) => imgs.length), 1);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await cdp.detach();
    }
  });
});

// A page at the size of a phone (touch, no mouse) or of a desktop window.
function openSizedPage(width, height, phone = false) {
  return openPage({width, height, isMobile: phone, hasTouch: phone, deviceScaleFactor: 1});
}

// Taps (phone) an element and waits until the program has answered.
async function tapAndWait(page, selector) {
  const before = (await pageState(page)).waits;
  await page.tap(selector);
  await waitForIdle(page, before);
}

describe('the page', () => {
  test('one "Bundled sky" text, instructions with the way out of the chart, the key list', async () => {
    await onPage(openPage(), async (page) => {
      const text = await pageText(page);
      assert.equal(text.split('Bundled sky').length - 1, 1, 'the button is the one "Bundled sky"');
      assert.match(text, /press Esc twice/);
      const keys = await page.$$eval('#help table td:first-child', (tds) => tds.map((t) => t.textContent));
      for (const k of ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F8', 'Home', 'Del', 'Q']) assert.ok(keys.includes(k), k);
    });
  });

  test('the canvas is as large as fits: 1280 x 800 and a 390 x 844 phone', async () => {
    for (const [width, height, phone] of [[1280, 800, false], [390, 844, true]]) {
      await onPage(openSizedPage(width, height, phone), async (page) => {
        // The exact size is set once the bar has been laid out.
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const m = await page.evaluate(() => {
          const box = document.getElementById('screen').getBoundingClientRect();
          const bar = document.getElementById('bar').getBoundingClientRect();
          const keys = document.getElementById('keybar').getBoundingClientRect();
          return {x: box.x, y: box.y, w: box.width, h: box.height, barBottom: bar.bottom,
                  keysBottom: keys.bottom, innerW: window.innerWidth, innerH: window.innerHeight,
                  scrollW: document.documentElement.scrollWidth,
                  rendering: getComputedStyle(document.getElementById('screen')).imageRendering};
        });
        const where = `${width} x ${height}: ${JSON.stringify(m)}`;
        assert.ok(Math.abs(m.w * 480 - m.h * 640) < 640, `4:3 at ${where}`);
        assert.ok(m.x >= 0 && m.x + m.w <= m.innerW && m.scrollW <= m.innerW, `no side cut off at ${where}`);
        assert.ok(m.y >= m.barBottom && m.y + m.h <= m.innerH, `below the bar, all on the screen at ${where}`);
        assert.equal(m.rendering, 'pixelated');
        if (phone) {
          assert.ok(m.w >= m.innerW - 1, `as wide as the phone at ${where}`);
          assert.ok(m.keysBottom <= m.innerH, `the key bar on the screen at ${where}`);
        } else {
          assert.ok(m.w > 640 * 1.4 && m.y + m.h >= m.innerH - 20, `fills the height at ${where}`);
        }
      });
    }
  });

  test('on a phone a tap identifies a star, as a click does', async () => {
    await onPage(openSizedPage(390, 844, true), async (page) => {
      const box = await (await page.$('#screen')).boundingBox();
      const s = box.width / 640;
      const before = (await pageState(page)).waits;
      await page.touchscreen.tap(box.x + 300.5 * s, box.y + 200.5 * s);
      await waitForIdle(page, before);
      const tapped = await canvasIndices(page);
      assertSameScreen(tapped, headlessIndices('idle 35 click 300 200 idle 2', dataDir, 'tap'));
    });
  });

  test('the key bar\'s F9, then "ori" from the screen keyboard\'s field, colour Orion', async () => {
    await onPage(openSizedPage(390, 844, true), async (page) => {
      await tapAndWait(page, '#keybar button[data-key="F9"]');
      await page.tap('#letters');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
      for (const c of 'ori') {
        const before = (await pageState(page)).waits;
        await page.keyboard.press(c);
        await waitForIdle(page, before);
      }
      assertSameScreen(await canvasIndices(page),
                       headlessIndices('idle 35 F9 "ori" idle 35', dataDir, 'keybar'));
    });
  });

  test('Tab is the chart\'s; Esc twice leaves the chart and Tab then moves through the page', async () => {
    await onPage(openPage(), async (page) => {
      const focused = () => page.evaluate(() => document.activeElement.id);
      assert.equal(await focused(), 'screen');
      await play(page, 'Tab');
      assert.equal(await focused(), 'screen', 'Tab stays with the program');
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      assert.equal(await focused(), 'load');
      const before = await pageState(page);
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'bundled');
      await page.keyboard.press('KeyW');  // a key for the page now, not the program
      await new Promise((r) => setTimeout(r, 100));
      assert.equal((await pageState(page)).waits, before.waits);
      assertSameScreen(await canvasIndices(page), headlessIndices('idle 35 Tab Esc Esc', dataDir, 'left'));
      // A click on the chart gives it the keys back (and is the program's click).
      const box = await (await page.$('#screen')).boundingBox();
      await page.mouse.click(box.x + 5, box.y + 5);
      assert.equal(await focused(), 'screen');
    });
  });

  test('the help page\'s prompt appears within a second of F1', async () => {
    await onPage(openPage(), async (page) => {
      await play(page, 'F1');
      const started = Date.now();
      const promptShown = () => page.evaluate(() => {
        const data = document.getElementById('screen').getContext('2d')
            .getImageData(8, 472, 200, 8).data;
        for (let i = 0; i < data.length; i += 4) if (data[i] >= 0xaa && data[i + 1] < 0x60) return true;
        return false;
      });
      let shown = false;
      while (!shown && Date.now() - started < 1000) shown = await promptShown();
      assert.ok(shown, `no prompt ${Date.now() - started} ms after F1`);
      await play(page, 'x');
      assertSameScreen(await canvasIndices(page), headlessIndices('idle 35 F1 x', dataDir, 'help-left'));
    });
  });

  // The bar and the help wait for the first chart; a program that never
  // draws one must not leave the page without them, or without saying why.
  test('a program that cannot start says so, and the rest of the page comes without a chart', async () => {
    const {dir, server: broken} = await servedCopy('broken');
    fs.writeFileSync(path.join(dir, 'index.wasm'), 'not a program');
    const page = await browser.newPage();
    try {
      await page.goto(broken.url);
      await page.waitForFunction(
        () => /^SKYDRAFT could not start: /.test(document.getElementById('running')?.textContent || ''),
        {timeout: 10000, polling: 20});
      assert.ok(await page.$('#help table'), 'the help is on the page');
      assert.ok(await page.$('#keybar button[data-key="F1"]'), 'the key bar is on the page');
    } finally {
      await page.close();
      await broken.close();
    }
  });
});

// A copy of the page served by its own server, so that it can be changed or
// taken off the network; each copy is its own origin with its own service
// worker.
async function servedCopy(name) {
  const dir = path.join(work, name);
  fs.cpSync(siteDir, dir, {recursive: true});
  return {dir, server: await serveStatic(dir)};
}

async function waitForServiceWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                             {timeout: 20000, polling: 20});
}

describe('offline and updates', () => {
  test('installable; after one visit it starts and draws its first chart with no network', async () => {
    const copy = await servedCopy('offline');
    const page = await browser.newPage();
    try {
      await page.setViewport({width: 1400, height: 1100});
      await page.goto(copy.server.url);
      await waitForIdle(page, 0);
      await waitForServiceWorker(page);
      // What Chromium itself checks before it offers to install the page.
      const cdp = await page.target().createCDPSession();
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      await cdp.detach();
      assert.deepEqual(installabilityErrors, [], 'the browser can install the page as an app');
      await copy.server.close();
      await page.setOfflineMode(true);
      await page.reload();
      await waitForIdle(page, 0);
      assertSameScreen(await canvasIndices(page), headlessIndices('idle 35', dataDir, 'offline'));
    } finally {
      await page.setOfflineMode(false).catch(() => {});
      await page.close();
      await copy.server.close();
    }
  });

  test('a new version is announced once downloaded, and taken on request', async () => {
    const copy = await servedCopy('update');
    const page = await browser.newPage();
    try {
      await page.setViewport({width: 1400, height: 1100});
      await page.goto(copy.server.url);
      await waitForIdle(page, 0);
      await waitForServiceWorker(page);
      assert.equal(await page.$eval('#update', (e) => e.hidden), true);
      // A new build: another page and another service worker version.
      const html = path.join(copy.dir, 'index.html');
      fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<title>SKYDRAFT</title>',
                                                                  '<title>SKYDRAFT 2</title>'));
      const sw = path.join(copy.dir, 'sw.js');
      fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const kVersion = '[^']*'/,
                                                              "const kVersion = 'next'"));
      await page.reload();
      await waitForIdle(page, 0);
      assert.equal(await page.title(), 'SKYDRAFT', 'the running version stays until asked');
      await page.waitForFunction(() => !document.getElementById('update').hidden,
                                 {timeout: 20000, polling: 20});
      assert.match(await page.$eval('#update', (e) => e.textContent), /new version/);
      await Promise.all([page.waitForNavigation(), page.click('#reload')]);
      await waitForIdle(page, 0);
      assert.equal(await page.title(), 'SKYDRAFT 2');
      assert.equal(await page.$eval('#update', (e) => e.hidden), true);
    } finally {
      await page.close();
      await copy.server.close();
    }
  });
});
