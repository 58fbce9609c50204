// The page around the game: the loading bar until the first frame, full screen and landscape on
// the first touch of a phone, the canvas kept at the screen's pixel density, and the service
// worker that keeps the site for offline play.
(function () {
  'use strict';
  var sizes = { wasm: @WASM_SIZE@, data: @DATA_SIZE@ };  // bytes, written when the site is made
  var loaded = { wasm: 0, data: 0 };
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var loading = document.getElementById('loading');
  var started = performance.now();

  function showProgress() {
    var done = Math.min(loaded.wasm, sizes.wasm) + Math.min(loaded.data, sizes.data);
    // The last part of the bar is the game's start-up, filled by the first frame.
    fill.style.width = (90 * done / (sizes.wasm + sizes.data)).toFixed(1) + '%';
  }

  window.riposte = { firstFrameMs: null, errors: [], trace: [] };
  window.addEventListener('error', function (e) { window.riposte.errors.push(String(e.message)); });

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The file packager reports its download as "... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        loaded.data = sizes.data * Number(m[1]) / Number(m[2]);
        showProgress();
      }
    },
    // The wasm is fetched here rather than by the runtime, so its bytes move the bar.
    instantiateWasm: function (imports, receive) {
      fetch('riposte.wasm').then(function (response) {
        if (!response.ok || !response.body) return response.arrayBuffer();
        var reader = response.body.getReader(), parts = [], length = 0;
        function pump() {
          return reader.read().then(function (step) {
            if (step.done) {
              var bytes = new Uint8Array(length), at = 0;
              parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
              return bytes.buffer;
            }
            parts.push(step.value);
            length += step.value.length;
            loaded.wasm = length;
            showProgress();
            return pump();
          });
        }
        return pump();
      }).then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (result) {
        receive(result.instance, result.module);
      }).catch(function (error) {
        statusLine.textContent = 'Cannot start the game: ' + error;
        window.riposte.errors.push(String(error));
      });
      return {};
    },
    // Called by the game once its first frame is on the screen.
    onFirstFrame: function () {
      window.riposte.firstFrameMs = performance.now() - started;
      console.log('riposte: first frame after ' + Math.round(window.riposte.firstFrameMs) + ' ms');
      fill.style.width = '100%';
      loading.style.display = 'none';
      document.getElementById('rotate').classList.add('shown');
    },
    // A page opened as index.html?trace keeps the game's trace: one record per notable moment.
    // The scene loads are also told on the console.
    onTrace: /[?&]trace\b/.test(window.location.search) ? function (text) {
      var record = JSON.parse(text);
      window.riposte.trace.push(record);
      if (record.kind === 'scene.load') console.log('riposte: loading ' + record.scene);
    } : undefined,
    // The game has quit (its exit button): a tap starts it again.
    onQuit: function () {
      fill.parentNode.style.display = 'none';
      statusLine.textContent = 'Tap to play again · 点击重新开始';
      loading.style.display = 'flex';
      loading.addEventListener('click', function () { window.location.reload(); });
    },
    onAbort: function (what) {
      loading.style.display = 'flex';
      statusLine.textContent = 'The game stopped: ' + what;
    }
  };

  // Browsers let a page start sound only in answer to a gesture, and a touch counts only as it
  // ends: SDL's own resume on touchstart is too early, so the page resumes the game's audio on
  // the gestures that count (again after the browser suspends it, in the background).
  function wakeAudio() {
    var audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wakeAudio, true);
  });

  // A phone's first touch also asks for the whole screen in landscape (browsers allow both
  // only in answer to a gesture).
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  function firstTouch() {
    window.removeEventListener('touchend', firstTouch);
    var root = document.documentElement;
    if (!coarse || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () { /* the browser said no: the page keeps its size */ });
  }
  window.addEventListener('touchend', firstTouch);
  // Two fingers on the page never zoom it (iOS ignores user-scalable).
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  // The canvas is drawn at the screen's pixel density (capped by the runtime at 2, web/pixels.js)
  // and SDL sizes it again at each resize of the page. Moving the window to a screen of another
  // density, or zooming the page, changes the density without a resize: tell SDL as if it were one.
  function watchDensity() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    query.addEventListener('change', function changed() {
      query.removeEventListener('change', changed);
      window.dispatchEvent(new Event('resize'));
      watchDensity();
    });
  }
  watchDensity();

  if ('serviceWorker' in navigator && window.isSecureContext) {
    var hadController = !!navigator.serviceWorker.controller;
    // A new version of the site has taken over: show it.
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadController) window.location.reload();
      hadController = true;
    });
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('service worker: ' + e); });
  }
})();
