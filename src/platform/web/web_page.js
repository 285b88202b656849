// The page side of the browser host: the canvas and the text cursor over it,
// the keys (from the keyboard, the key bar and the screen keyboard), Web
// Audio beeps, the user's own data files, the links to printed jobs, and the
// service worker that keeps the page for offline use. Included ahead of the
// program's own script.
(function () {
  'use strict';
  const kPalette = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  const kDataFiles = ['SKYDRAFT.DAT', 'SKYDRAFT.NAM', 'SKYDRAFT.CON', 'SKYDRAFT.LIN'];
  const kMaxDataFileBytes = 4 * 1024 * 1024;
  // Two Escs at most this far apart leave the chart.
  const kLeaveMillis = 800;

  // What the page has seen, for the user's notes and for the browser tests.
  const state = {
    waiting: false,   // the program is waiting for input (or, once ended, for Enter)
    waits: 0,         // how often it started waiting
    presents: 0,
    scriptAt: performance.now(),  // when this script ran
    startedAt: 0,     // performance.now() when the first run started
    firstIdleAt: 0,   // performance.now() when the first run first waited
    lastWaitAt: 0,    // performance.now() when the program last started waiting
    runs: 0,
    dataDir: '',
    ended: false,
    exitStatus: 0,
    beeps: 0,
    downloads: [],    // {name, size} of every printed file offered
    updateReady: false,  // a new version of the page waits to take over
    controlsShown: false,  // the bar, the key bar and the help are on the page
  };

  let canvas = null, context = null, cursorEl = null;
  let frameImage = null, frameAt = 0;
  let audio = null, audioEnd = 0;
  let printJobs = 0;
  let printedFiles = [];  // {name, data} of the job the program is handing over
  let skyError = '';
  let ownRuns = 0;
  // The user's names of the files of each own-data folder.
  const ownNames = new Map();
  const ownIgnored = new Map();  // and what was left aside, said once more when loaded
  let altHeld = false;
  let lastEscAt = -Infinity;

  function $(id) { return document.getElementById(id); }

  // `kind`: '' (information), 'problem' or 'done'. Something to say brings
  // the page's controls at once.
  function note(text, kind) {
    showControls();
    const el = $('note');
    if (!el) return;
    el.textContent = text;
    el.className = kind || '';
  }

  function setUp() {
    if (canvas) return;
    canvas = $('screen');
    cursorEl = $('cursor');
    context = canvas.getContext('2d', {alpha: false});
    canvas.addEventListener('keydown', onChartKey);
    // The program's handler cancels the press's default action, which would
    // also have given the chart the focus.
    canvas.addEventListener('pointerdown', function () { canvas.focus({preventScroll: true}); });
    window.addEventListener('keydown', startAudio, true);
    window.addEventListener('pointerdown', startAudio, true);
    if (!document.activeElement || document.activeElement === document.body) canvas.focus();
  }

  // The rest of the page (index.html's showLaterParts), once: its controls
  // set up, and told what runs.
  function showControls() {
    if (state.controlsShown) return;
    setUp();
    if (window.showLaterParts) window.showLaterParts();
    state.controlsShown = true;
    setUpKeyBar();
    setUpDataLoading();
    setUpSky();
    const what = $('running');
    if (what && state.runs > 0) what.textContent = shownName(state.dataDir);
    keepForOffline();
  }

  // A key for the program, by its KeyboardEvent.key name; true when the
  // program took it (the browser's own action is then cancelled).
  function sendKey(key, alt, ctrl, meta) {
    return Module.ccall('skydraft_key', 'number', ['string', 'number', 'number', 'number'],
                        [key, alt ? 1 : 0, ctrl ? 1 : 0, meta ? 1 : 0]) !== 0;
  }

  // Keys typed while the chart has the focus are the program's, Tab
  // included; Esc twice in quick succession also moves the focus to the
  // page's first button, the keyboard's way out of the chart.
  function onChartKey(e) {
    if (e.isComposing) return;
    if (sendKey(e.key, e.altKey, e.ctrlKey, e.metaKey)) e.preventDefault();
    if (e.key === 'Escape' || e.key === 'Esc') {
      if (e.timeStamp - lastEscAt <= kLeaveMillis) {
        lastEscAt = -Infinity;
        const first = $('load');
        if (first) first.focus();
      } else {
        lastEscAt = e.timeStamp;
      }
    } else {
      lastEscAt = -Infinity;
    }
  }

  // The key bar: each button sends its key (Alt holds for the next F key);
  // pressing one never takes the focus from the chart. "abc…" focuses a
  // text field, which brings up a screen keyboard whose characters go to
  // the program.
  function setUpKeyBar() {
    const bar = $('keybar');
    if (!bar) return;
    const alt = $('alt');
    const typing = $('typing');
    for (const button of bar.querySelectorAll('button')) {
      // A pointer press must not move the focus (to the button) away from
      // the chart or the screen keyboard's field.
      button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
      button.addEventListener('mousedown', function (e) { e.preventDefault(); });
    }
    for (const button of bar.querySelectorAll('button[data-key]')) {
      button.addEventListener('click', function () {
        const key = button.dataset.key;
        sendKey(key, altHeld && /^F\d+$/.test(key), false, false);
        if (altHeld) {
          altHeld = false;
          alt.setAttribute('aria-pressed', 'false');
        }
      });
    }
    if (alt) {
      alt.addEventListener('click', function () {
        altHeld = !altHeld;
        alt.setAttribute('aria-pressed', altHeld ? 'true' : 'false');
      });
    }
    const letters = $('letters');
    if (letters && typing) {
      letters.addEventListener('click', function () { typing.focus(); });
      typing.addEventListener('keydown', function (e) {
        if (e.isComposing || e.key === 'Unidentified' || e.key === 'Process') return;
        if (sendKey(e.key, e.altKey, e.ctrlKey, e.metaKey)) e.preventDefault();
      });
      // Screen keyboards often give no usable key name, only the text.
      typing.addEventListener('input', function () {
        for (const c of typing.value) sendKey(c, false, false, false);
        typing.value = '';
      });
    }
  }

  let cursorLook = {shown: 0, row: 1, column: 1, colour: 15};
  // The text cursor over the canvas, placed in fractions of the screen so
  // that it follows the canvas at any size.
  function placeCursor() {
    const c = cursorLook;
    const visible = c.shown && c.row >= 1 && c.row <= 60 && c.column >= 1 && c.column <= 80;
    cursorEl.style.display = visible ? 'block' : 'none';
    if (!visible) return;
    cursorEl.style.left = (c.column - 1) / 80 * 100 + '%';
    cursorEl.style.top = (c.row * 8 - 2) / 480 * 100 + '%';
    cursorEl.style.background = '#' + kPalette[c.colour & 15].toString(16).padStart(6, '0');
  }

  function shownName(folder) {
    return folder === 'sky' ? 'Sky: built in' : 'Sky: your files';
  }

  const page = {
    state: state,

    // `frame` is the address of the program's RGBA frame (width x height);
    // the `columns` x `rows` pixels from (left, top) changed. The ImageData
    // over the program's memory is made again only when that memory has
    // grown (and moved).
    present: function (frame, width, height, left, top, columns, rows) {
      setUp();
      if (!frameImage || frameImage.data.buffer !== HEAPU8.buffer || frameAt !== frame) {
        frameImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, frame, width * height * 4),
                                   width, height);
        frameAt = frame;
      }
      context.putImageData(frameImage, 0, 0, left, top, columns, rows);
      state.presents++;
    },

    cursor: function (shown, row, column, colour) {
      setUp();
      cursorLook = {shown: shown, row: row, column: column, colour: colour};
      placeCursor();
    },

    // The program has answered every input so far and waits for the next.
    waiting: function () {
      state.waiting = true;
      state.waits++;
      state.lastWaitAt = performance.now();
      if (!state.firstIdleAt && state.runs === 1 && state.presents > 0) {
        state.firstIdleAt = performance.now();
        // The first chart is up: the rest of the page follows once the
        // frame that shows it has been made, and then the page is kept for
        // offline use.
        requestAnimationFrame(function () { setTimeout(showControls, 0); });
      }
    },

    // An 800 Hz square tone of 0.15 s; beeps follow each other but never
    // queue up more than a second of sound. Browsers let a page make sound
    // only after the user's first key or click, so earlier beeps are silent.
    beep: function () {
      state.beeps++;
      if (!audio || audio.state !== 'running') return;
      try {
        const start = Math.max(audio.currentTime, audioEnd);
        if (start - audio.currentTime > 1) return;
        const osc = audio.createOscillator();
        const gain = audio.createGain();
        osc.type = 'square';
        osc.frequency.value = 800;
        gain.gain.value = 0.08;
        osc.connect(gain).connect(audio.destination);
        osc.start(start);
        osc.stop(start + 0.15);
        audioEnd = start + 0.15;
      } catch (e) {
        // No audio device: the beep is silent.
      }
    },

    showPointer: function (visible) {
      setUp();
      canvas.style.cursor = visible ? 'default' : 'none';
    },

    // A file of a printed job, handed over by the program (which then
    // removes it from its spool folder).
    printedFile: function (name, data) { printedFiles.push({name: name, data: data}); },

    // The files of a printed job, handed over in name order: each offered
    // as a link to download, under a name numbered by job (SKYDRAFT-1.PCL,
    // SKYDRAFT-1.PNG, ...), a PNG also shown as a preview. Nothing is
    // downloaded until the user follows a link.
    offerPrintedJobs: function () {
      const files = printedFiles;
      printedFiles = [];
      if (!files.length) return;
      const job = ++printJobs;
      const offered = [];
      const item = document.createElement('li');
      for (const file of files) {
        const name = file.name, data = file.data;
        const dot = name.lastIndexOf('.');
        const numbered = dot > 0 ? name.slice(0, dot) + '-' + job + name.slice(dot) : name + '-' + job;
        const isPng = /\.png$/i.test(name);
        const blob = new Blob([data], {type: isPng ? 'image/png' : 'application/vnd.hp-pcl'});
        const url = URL.createObjectURL(blob);
        state.downloads.push({name: numbered, size: data.length});
        offered.push(numbered);
        const link = document.createElement('a');
        link.href = url;
        link.download = numbered;
        link.textContent = 'Download ' + numbered + ' (' + Math.ceil(data.length / 1024) + ' KB)';
        item.appendChild(link);
        if (isPng) {
          const img = document.createElement('img');
          img.src = url;
          img.alt = 'Preview of printed job ' + job;
          img.className = 'preview';
          item.appendChild(img);
        }
      }
      const list = $('prints');
      if (list) list.prepend(item);
      note('Printed job ' + job + ': ' + offered.join(' and ') + ' ready to download below the chart.');
    },

    runStarted: function (folder) {
      setUp();
      state.runs++;
      if (state.runs === 1) state.startedAt = performance.now();
      state.dataDir = folder;
      state.ended = false;
      state.waiting = false;
      // Files of earlier loads are no longer needed (there are none before
      // the user's first).
      for (const entry of Array.from(ownNames.keys())) {
        if (entry !== folder) {
          Module.ccall('skydraft_remove_folder', null, ['string'], ['/' + entry]);
          ownNames.delete(entry);
          ownIgnored.delete(entry);
        }
      }
      const what = $('running');
      if (what) what.textContent = shownName(folder);
    },

    // The program's answer to the place and time fields: "" or what is wrong.
    skyAnswer: function (error) { skyError = error; },

    // The star file of the user's data has a line in the wrong format: the
    // loader's report is on the chart and waits for a key.
    loadPaused: function (folder) {
      if (!ownNames.has(folder)) return;
      note('Your ' + ownNames.get(folder)['SKYDRAFT.DAT'] + ' has a line that is not a star ' +
           'record: see the report on the chart, and press a key to go on.', 'problem');
    },

    // The run's first chart is drawn: the user's files are loaded.
    // `formatErrors` lines of the star file were reported and left out.
    loaded: function (folder, formatErrors) {
      if (!ownNames.has(folder)) return;
      const names = Object.values(ownNames.get(folder)).join(', ');
      if (formatErrors > 0) {
        note('Loaded your files (' + names + '), but ' + formatErrors +
             (formatErrors === 1 ? ' line' : ' lines') + ' of ' +
             ownNames.get(folder)['SKYDRAFT.DAT'] + ' could not be read and ' +
             (formatErrors === 1 ? 'was' : 'were') + ' left out.' + ownIgnored.get(folder),
             'problem');
      } else {
        note('Loaded your files: ' + names + '.' + ownIgnored.get(folder), 'done');
      }
    },

    runEnded: function (folder, status) {
      state.ended = true;
      state.exitStatus = status;
      if (status !== 0 && ownNames.has(folder)) {
        note('Your files could not be loaded (see the report on the chart). ' +
             'Press Enter to try again, or load other files.', 'problem');
      } else {
        note('SKYDRAFT has ended. Press Enter to start it again, or load data.');
      }
      page.waiting();
    },
  };

  // Audio may start only once the user has pressed a key or clicked.
  // Opening the device can take tens of milliseconds, so it is done after
  // the event (and the program's answer to it) has been handled.
  let audioStarting = false;
  function startAudio() {
    if (audioStarting) return;
    audioStarting = true;
    setTimeout(function () {
      audioStarting = false;
      try {
        if (!audio) {
          const Context = window.AudioContext || window.webkitAudioContext;
          if (!Context) return;
          audio = new Context();
        }
        if (audio.state === 'suspended') audio.resume().catch(function () {});
      } catch (e) {
        audio = null;
      }
    }, 0);
  }

  // A file handed to the program's in-memory files, its folders made on the
  // way; false when it could not be written.
  function putFile(path, bytes) {
    const at = Module._malloc(Math.max(1, bytes.length));
    if (!at) return false;
    try {
      HEAPU8.set(bytes, at);
      return Module.ccall('skydraft_put_file', 'number', ['string', 'number', 'number'],
                          [path, at, bytes.length]) === 1;
    } finally {
      Module._free(at);
    }
  }

  // The user's own four files: only SKYDRAFT.DAT, .NAM, .CON and .LIN (any
  // letter case) are taken, and only all four together: the program cannot
  // run without any of them. They are written under those names into a
  // fresh folder, and the program starts again there with the same loader
  // as always. What the page says uses the user's own file names.
  async function loadOwnData(fileList) {
    const chosen = new Map();
    const ignored = [];
    for (const file of Array.from(fileList)) {
      const upper = file.name.toUpperCase();
      if (kDataFiles.includes(upper)) chosen.set(upper, file);
      else ignored.push(file.name);
    }
    const ignoredText = ignored.length ? ' Ignored: ' + ignored.join(', ') + '.' : '';
    if (chosen.size === 0) {
      note('Nothing loaded: none of these files is SKYDRAFT.DAT, .NAM, .CON or .LIN.' + ignoredText,
           'problem');
      return;
    }
    const missing = kDataFiles.filter(function (n) { return !chosen.has(n); });
    if (missing.length) {
      note('Nothing loaded: ' + missing.join(', ') + (missing.length === 1 ? ' is' : ' are') +
           ' missing. Choose all four files together (SKYDRAFT.DAT, .NAM, .CON and .LIN).' +
           ignoredText, 'problem');
      return;
    }
    for (const file of chosen.values()) {
      if (file.size > kMaxDataFileBytes) {
        note('Nothing loaded: ' + file.name + ' is larger than ' +
             kMaxDataFileBytes / (1024 * 1024) + ' MB.', 'problem');
        return;
      }
    }
    const contents = [];
    try {
      for (const name of chosen.keys()) {
        contents.push({name: name, bytes: new Uint8Array(await chosen.get(name).arrayBuffer())});
      }
    } catch (e) {
      note('Nothing loaded: a file could not be read (' + e.message + ').', 'problem');
      return;
    }
    const folder = 'own' + (++ownRuns);
    for (const c of contents) {
      if (!putFile('/' + folder + '/' + c.name, c.bytes)) {
        Module.ccall('skydraft_remove_folder', null, ['string'], ['/' + folder]);
        note('Nothing loaded: there is no room for ' + chosen.get(c.name).name + '.', 'problem');
        return;
      }
    }
    const names = {};
    for (const n of kDataFiles) names[n] = chosen.get(n).name;
    ownNames.set(folder, names);
    ownIgnored.set(folder, ignoredText);
    note('Reading your files: ' + Object.values(names).join(', ') + '.' + ignoredText);
    Module.ccall('skydraft_request_run', null, ['string'], [folder]);
  }

  // The place and time fields. "Show this sky" hands both to the program,
  // which reads them as --observer and --at, and runs it again on the same
  // data.
  function setUpSky() {
    const place = $('sky-place'), time = $('sky-time');
    if (!place || !time) return;
    time.value = localFieldValue(new Date());
    // Typing in these fields is for them (the program takes keys only from
    // the chart); Enter shows the sky they name.
    for (const field of [place, time]) {
      field.addEventListener('keydown', function (e) { if (e.key === 'Enter') showSky(); });
    }
    $('sky-locate').addEventListener('click', function () {
      if (!navigator.geolocation) {
        note('This browser cannot tell its location.');
        return;
      }
      navigator.geolocation.getCurrentPosition(function (where) {
        place.value = where.coords.latitude.toFixed(4) + ',' + where.coords.longitude.toFixed(4);
        note('');
      }, function (e) {
        note('Location not given (' + e.message + '); the place is as it was.');
      }, {timeout: 20000});
    });
    $('sky-show').addEventListener('click', showSky);
  }

  // A Date as a datetime-local field's value, in the browser's zone.
  function localFieldValue(d) {
    const two = function (n) { return String(n).padStart(2, '0'); };
    return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + 'T' +
           two(d.getHours()) + ':' + two(d.getMinutes());
  }

  // The field's local time with the browser's offset at that moment, as ISO
  // 8601 ("2026-12-24T21:00+01:00"); "" when the field is empty (then now).
  function isoWithZone(value) {
    const m = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d)(?::(\d\d))?/.exec(value);
    if (!m) return value;
    const d = new Date(+m[1], m[2] - 1, +m[3], +m[4], +m[5], +(m[6] || 0));
    const offset = -d.getTimezoneOffset();
    const sign = offset < 0 ? '-' : '+';
    const hh = String(Math.floor(Math.abs(offset) / 60)).padStart(2, '0');
    const mm = String(Math.abs(offset) % 60).padStart(2, '0');
    return m[1] + '-' + m[2] + '-' + m[3] + 'T' + m[4] + ':' + m[5] + (m[6] ? ':' + m[6] : '') +
           sign + hh + ':' + mm;
  }

  function showSky() {
    const place = $('sky-place').value.trim();
    const time = $('sky-time').value ? isoWithZone($('sky-time').value) : '';
    skyError = '';
    Module.ccall('skydraft_set_sky', null, ['string', 'string'], [place, time]);
    const error = skyError;
    if (error) {
      note(error.replace(/^--observer/, 'Place').replace(/^--at/, 'Time'));
      return;
    }
    note(place ? '' : 'No place: the chart is the catalogue\'s, for no place and no time.');
    canvas.focus();
    Module.ccall('skydraft_request_run', null, ['string'], [state.dataDir || 'sky']);
  }

  function setUpDataLoading() {
    const picker = $('picker');
    const load = $('load');
    if (picker) {
      picker.addEventListener('change', function () {
        loadOwnData(picker.files);
        picker.value = '';
        canvas.focus();
      });
      if (load) load.addEventListener('click', function () { picker.click(); });
    }
    const bundled = $('bundled');
    if (bundled) {
      bundled.addEventListener('click', function () {
        note('');
        canvas.focus();
        Module.ccall('skydraft_request_run', null, ['string'], ['sky']);
      });
    }
    // A click on a button of the bar gives the keys back to the chart.
    for (const el of document.querySelectorAll('#bar button')) {
      el.addEventListener('mouseup', function () { canvas.focus(); });
    }
    window.addEventListener('dragover', function (e) {
      e.preventDefault();
      document.body.classList.add('dragging');
    });
    window.addEventListener('dragleave', function () { document.body.classList.remove('dragging'); });
    window.addEventListener('drop', function (e) {
      e.preventDefault();
      document.body.classList.remove('dragging');
      if (e.dataTransfer && e.dataTransfer.files.length) loadOwnData(e.dataTransfer.files);
    });
  }

  // The service worker keeps the page, the program and the bundled sky for
  // offline use. When it has downloaded a new version, the page says so and
  // offers to reload; the new version takes over only then.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    let takingOver = false;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (takingOver) window.location.reload();
    });
    const offer = function (worker) {
      state.updateReady = true;
      const update = $('update');
      const reload = $('reload');
      if (!update || !reload) return;
      update.hidden = false;
      reload.onclick = function () {
        takingOver = true;
        worker.postMessage('take over');
      };
    };
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
      registration.addEventListener('updatefound', function () {
        const worker = registration.installing;
        if (!worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) offer(worker);
        });
      });
    }).catch(function () {
      // No offline copy (a private window may refuse it): the page still works online.
    });
  }

  // Should the program ever stop inside (out of memory, a fault), say so
  // instead of leaving a chart that no longer answers.
  Module.onAbort = function (what) {
    state.ended = true;
    note('SKYDRAFT stopped (' + what + '). Reload the page to start again.', 'problem');
  };

  Module.skydraftPage = page;
  Module.skydraftLoadOwnData = loadOwnData;
  Module.skydraftPutFile = putFile;
  Module.skydraftShowSky = showSky;
})();
