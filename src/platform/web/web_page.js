// The page side of the browser host: the canvas and the text cursor over it,
// waiting for input, Web Audio beeps, the user's own data files and the
// downloads of printed jobs. Included ahead of the program's own script.
(function () {
  'use strict';
  const kWidth = 640, kHeight = 480, kCell = 8;
  const kPalette = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  const kDataFiles = ['SKYDRAFT.DAT', 'SKYDRAFT.NAM', 'SKYDRAFT.CON', 'SKYDRAFT.LIN'];
  const kMaxDataFileBytes = 4 * 1024 * 1024;

  // What the page has seen, for the user's notes and for the browser tests.
  const state = {
    waiting: false,   // the program is waiting for input
    waits: 0,         // how often it started waiting
    presents: 0,
    scriptAt: performance.now(),  // when this script ran
    startedAt: 0,     // performance.now() when the first run started
    firstIdleAt: 0,   // performance.now() when the first run first waited
    lastWaitAt: 0,    // performance.now() when the program last started waiting
    yields: 0,
    runs: 0,
    dataDir: '',
    ended: false,
    exitStatus: 0,
    beeps: 0,
    downloads: [],    // {name, size} of every printed job offered
  };

  let canvas = null, context = null, cursorEl = null;
  let scale = 1;
  let pendingWake = null;
  const channel = new MessageChannel();
  let yieldWake = null;
  channel.port1.onmessage = function () {
    const w = yieldWake;
    yieldWake = null;
    if (w) w();
  };

  let audio = null, audioEnd = 0;
  let skyError = '';
  let ownRuns = 0;

  function $(id) { return document.getElementById(id); }

  function note(text) {
    const el = $('note');
    if (el) el.textContent = text;
  }

  function setUp() {
    if (canvas) return;
    canvas = $('screen');
    cursorEl = $('cursor');
    context = canvas.getContext('2d', {alpha: false});
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('keydown', startAudio, true);
    window.addEventListener('mousedown', startAudio, true);
    setUpDataLoading();
    setUpSky();
  }

  // The largest whole scale, up to 3, at which the screen fits the window.
  function fit() {
    const bar = $('bar');
    const spareH = window.innerHeight - (bar ? bar.offsetHeight : 0) - 24;
    const spareW = window.innerWidth - 24;
    scale = Math.max(1, Math.min(3, Math.floor(Math.min(spareW / kWidth, spareH / kHeight))));
    canvas.style.width = kWidth * scale + 'px';
    canvas.style.height = kHeight * scale + 'px';
    cursorEl.style.width = kCell * scale + 'px';
    cursorEl.style.height = 2 * scale + 'px';
    placeCursor();
  }

  let cursorLook = {shown: 0, row: 1, column: 1, colour: 15};
  function placeCursor() {
    const c = cursorLook;
    const visible = c.shown && c.row >= 1 && c.row <= 60 && c.column >= 1 && c.column <= 80;
    cursorEl.style.display = visible ? 'block' : 'none';
    if (!visible) return;
    cursorEl.style.left = (c.column - 1) * kCell * scale + 'px';
    cursorEl.style.top = (c.row * kCell - 2) * scale + 'px';
    cursorEl.style.background = '#' + kPalette[c.colour & 15].toString(16).padStart(6, '0');
  }

  const page = {
    state: state,

    // `rgba` is a view of the program's memory, valid during this call.
    present: function (rgba, width, height) {
      setUp();
      context.putImageData(new ImageData(rgba, width, height), 0, 0);
      state.presents++;
    },

    cursor: function (shown, row, column, colour) {
      setUp();
      cursorLook = {shown: shown, row: row, column: column, colour: colour};
      placeCursor();
    },

    waitForInput: function (wakeUp) {
      pendingWake = wakeUp;
      state.waiting = true;
      state.waits++;
      state.lastWaitAt = performance.now();
      if (!state.firstIdleAt && state.runs === 1 && state.presents > 0) {
        state.firstIdleAt = performance.now();
      }
    },

    // Input arrived: the waiting program resumes once the event's own
    // handler has finished (so that it can still cancel the browser's action).
    wake: function () {
      const w = pendingWake;
      if (!w) return;
      pendingWake = null;
      state.waiting = false;
      queueMicrotask(w);
    },

    yieldOnce: function (wakeUp) {
      state.yields++;
      yieldWake = wakeUp;
      channel.port2.postMessage(0);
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

    // A printed job left in the spool folder: offered as a download (a PNG
    // is also shown as a preview), then removed from the folder.
    offerDownload: function (path) {
      const data = FS.readFile(path);
      FS.unlink(path);
      const name = path.slice(path.lastIndexOf('/') + 1);
      const isPng = /\.png$/i.test(name);
      const blob = new Blob([data], {type: isPng ? 'image/png' : 'application/vnd.hp-pcl'});
      const url = URL.createObjectURL(blob);
      state.downloads.push({name: name, size: data.length});
      const list = $('prints');
      if (list) {
        const item = document.createElement('li');
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        link.textContent = name + ' (' + Math.ceil(data.length / 1024) + ' KB)';
        item.appendChild(link);
        if (isPng) {
          const img = document.createElement('img');
          img.src = url;
          img.alt = 'Preview of the printed page';
          img.className = 'preview';
          item.appendChild(img);
        }
        list.prepend(item);
      }
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
    },

    runStarted: function (dataDir) {
      setUp();
      state.runs++;
      if (state.runs === 1) state.startedAt = performance.now();
      state.dataDir = dataDir;
      state.ended = false;
      // Files of earlier loads are no longer needed.
      for (const entry of FS.readdir('/')) {
        if (/^own\d+$/.test(entry) && entry !== dataDir) removeTree('/' + entry);
      }
      const what = $('running');
      if (what) what.textContent = dataDir === 'sky' ? 'Bundled sky' : 'Your data';
    },

    // The program's answer to the place and time fields: "" or what is wrong.
    skyAnswer: function (error) { skyError = error; },

    runEnded: function (status) {
      state.ended = true;
      state.exitStatus = status;
      note('SKYDRAFT has ended. Press Enter to start it again, or load data.');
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

  function removeTree(path) {
    for (const entry of FS.readdir(path)) {
      if (entry === '.' || entry === '..') continue;
      FS.unlink(path + '/' + entry);
    }
    FS.rmdir(path);
  }

  // The user's own four files: only SKYDRAFT.DAT, .NAM, .CON and .LIN (any
  // letter case) are taken, written under those names into a fresh folder,
  // and the program starts again there with the same loader as always.
  async function loadOwnData(fileList) {
    const chosen = new Map();
    const ignored = [];
    for (const file of Array.from(fileList)) {
      const upper = file.name.toUpperCase();
      if (kDataFiles.includes(upper)) chosen.set(upper, file);
      else ignored.push(file.name);
    }
    if (chosen.size === 0) {
      note('Nothing loaded: none of these files is SKYDRAFT.DAT, .NAM, .CON or .LIN.');
      return;
    }
    for (const file of chosen.values()) {
      if (file.size > kMaxDataFileBytes) {
        note('Nothing loaded: ' + file.name + ' is larger than ' +
             kMaxDataFileBytes / (1024 * 1024) + ' MB.');
        return;
      }
    }
    const contents = [];
    try {
      for (const name of chosen.keys()) {
        contents.push({name: name, bytes: new Uint8Array(await chosen.get(name).arrayBuffer())});
      }
    } catch (e) {
      note('Nothing loaded: a file could not be read (' + e.message + ').');
      return;
    }
    const dir = 'own' + (++ownRuns);
    FS.mkdir('/' + dir);
    for (const c of contents) FS.writeFile('/' + dir + '/' + c.name, c.bytes);
    const missing = kDataFiles.filter(function (n) { return !chosen.has(n); });
    let text = 'Loaded ' + Array.from(chosen.keys()).join(', ') + '.';
    if (missing.length) text += ' Missing: ' + missing.join(', ') + '.';
    if (ignored.length) text += ' Ignored: ' + ignored.join(', ') + '.';
    note(text);
    Module.ccall('skydraft_request_run', null, ['string'], [dir]);
  }

  // Typing in a field of the page is for the field, not for the program:
  // this capturing handler on the window is registered as the script loads,
  // before the program's own, and keeps such keys from it.
  window.addEventListener('keydown', function (e) {
    const t = e.target;
    if (!t || (t.tagName !== 'INPUT' && t.tagName !== 'TEXTAREA')) return;
    e.stopImmediatePropagation();
    if (e.key === 'Enter' && (t.id === 'sky-place' || t.id === 'sky-time')) showSky();
  }, true);

  // The place and time fields. "Show this sky" hands both to the program,
  // which reads them as --observer and --at, and runs it again on the same
  // data.
  function setUpSky() {
    const place = $('sky-place'), time = $('sky-time');
    if (!place || !time) return;
    time.value = localFieldValue(new Date());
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
    if (document.activeElement && document.activeElement.blur) document.activeElement.blur();
    Module.ccall('skydraft_request_run', null, ['string'], [state.dataDir || 'sky']);
  }

  function setUpDataLoading() {
    const picker = $('picker');
    if (picker) {
      picker.addEventListener('change', function () {
        loadOwnData(picker.files);
        picker.value = '';
      });
    }
    const bundled = $('bundled');
    if (bundled) {
      bundled.addEventListener('click', function () {
        note('');
        Module.ccall('skydraft_request_run', null, ['string'], ['sky']);
      });
    }
    // Buttons must not keep the focus: Space and Enter belong to the program.
    for (const el of document.querySelectorAll('button, label')) {
      el.addEventListener('mouseup', function () { el.blur(); });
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

  // Should the program ever stop inside (out of memory, a fault), say so
  // instead of leaving a chart that no longer answers.
  Module.onAbort = function (what) {
    state.ended = true;
    note('SKYDRAFT stopped (' + what + '). Reload the page to start again.');
  };

  Module.skydraftPage = page;
  Module.skydraftLoadOwnData = loadOwnData;
  Module.skydraftShowSky = showSky;
})();
