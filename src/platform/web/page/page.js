// The page around the game: checks what the browser can do, shows the download, unlocks
// audio on the first touch or key, maps the browser's back gesture to the game's back key,
// offers full screen, and shows the program's notices.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loading-text');
  var loadingFill = document.getElementById('loading-fill');
  var message = document.getElementById('message');
  var notice = document.getElementById('notice');

  function stop(text) {
    loading.hidden = true;
    canvas.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  function hasWebGl() {
    try {
      var probe = document.createElement('canvas');
      return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    stop('This browser cannot run the game: it has no WebAssembly. A current Chrome, Firefox, Safari or Edge can.');
    return;
  }
  if (!hasWebGl()) {
    stop('This browser cannot run the game: WebGL is turned off or missing. Turn on hardware acceleration, or use a current browser.');
    return;
  }
  if (typeof SharedArrayBuffer === 'undefined' || !self.crossOriginIsolated) {
    stop('This browser cannot run the game here: the page is not served with cross-origin isolation, which the game needs for its background work.');
    return;
  }

  var noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.hidden = true; }, 8000);
  }

  var started = false;
  window.Module = {
    // Set by a script of the tester's before the page loads (measurements); never from the link.
    arguments: (window.gameArguments || []).map(String),
    canvas: canvas,
    notice: showNotice,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // "Downloading data... (done/total)" while the content comes, then empty.
    setStatus: function (text) {
      if (started) return;
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        loadingFill.style.width = Math.min(100, 100 * parseFloat(m[1]) / parseFloat(m[2])) + '%';
        loadingText.textContent = 'Loading… ' + Math.round(parseFloat(m[1]) / 1048576) + ' of ' +
          Math.round(parseFloat(m[2]) / 1048576) + ' MB';
      } else if (text) {
        loadingText.textContent = text;
      }
    },
    onRuntimeInitialized: function () {
      started = true;
      // The program starts only once every package given to it beforehand is in.
      content.later.forEach(function (p) {
        if (p.state === 'preloading') {
          p.state = 'arrived';
          p.arrived = performance.now();
        }
      });
      watchArrivals();
      loading.hidden = true;
      canvas.focus();
    },
    onFirstFrame: function () {
      content.firstFrame = performance.now();
      loadNext();
    },
    contentAvailable: function (path) {
      return content.listed && !content.later.some(function (p) { return p.state !== 'arrived' && holds(p, path); });
    },
    requestContent: function (path) {
      var wanted = content.later.filter(function (p) { return p.state === 'waiting' && holds(p, path); });
      content.later = wanted.concat(content.later.filter(function (p) { return wanted.indexOf(p) < 0; }));
      loadNext();
    },
    onGameEnded: function () {
      stop('You have left the game. Reload the page to play again.');
    },
    onAbort: function (what) {
      stop('The game stopped: ' + what + '. Reload the page to play again.');
    }
  };

  // The safe-area insets in CSS pixels (the game's window points), for the game to read.
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;padding:env(safe-area-inset-top) ' +
    'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(probe);
  function readInsets() {
    var style = getComputedStyle(probe);
    window.Module.safeInsets = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map(parseFloat);
  }
  readInsets();
  addEventListener('resize', readInsets);

  // Browsers start audio suspended until the player touches the page or presses a key.
  function unlockAudio() {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    addEventListener(type, unlockAudio, { capture: true, passive: true });
  });

  // Full screen on request: F11 or a double tap; landscape where the device can lock it.
  function enterFullScreen() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenElement) return;
    Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  }
  addEventListener('keydown', function (e) {
    if (e.key === 'F11') {
      e.preventDefault();
      enterFullScreen();
    }
  }, true);
  canvas.addEventListener('dblclick', enterFullScreen);
  window.requestGameFullScreen = enterFullScreen;

  // The browser's back gesture is the game's back key: one history entry is kept in hand
  // and each back press spends it and puts it back.
  function pressBack() {
    ['keydown', 'keyup'].forEach(function (type) {
      canvas.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
    });
  }
  history.pushState({ game: true }, '');
  addEventListener('popstate', function () {
    history.pushState({ game: true }, '');
    pressBack();
  });

  // A hidden tab pauses the game as a lost focus does (a tab may hide and keep the focus).
  document.addEventListener('visibilitychange', function () {
    dispatchEvent(new FocusEvent(document.visibilityState === 'hidden' ? 'blur' : 'focus'));
  });

  // The content comes in packages (the build lists them in packages.json): the start package
  // before the program runs, the others after the first frame, one at a time so that the one
  // the game asks for is not slowed by the rest.
  var content = { firstFrame: null, listed: false, later: [] };
  window.contentState = function () {
    return { firstFrame: content.firstFrame, packages: content.later.map(function (p) {
      return { name: p.name, state: p.state, requested: p.requested, arrived: p.arrived };
    }) };
  };
  function holds(p, path) {
    return p.paths.some(function (file) { return file === path || file.lastIndexOf(path + '/', 0) === 0; });
  }
  // A package has arrived when its loader gives up its hold on the program's start.
  function watchArrivals() {
    var release = Module['removeRunDependency'];
    Module['removeRunDependency'] = function (id) {
      release(id);
      content.later.forEach(function (p) {
        if (id === 'datafile_' + p.name + '.data') {
          p.state = 'arrived';
          p.arrived = performance.now();
        }
      });
      loadNext();
    };
  }
  function loadNext() {
    if (content.firstFrame === null || !content.listed) return;
    if (content.later.some(function (p) { return p.state === 'loading'; })) return;
    var next = content.later.filter(function (p) { return p.state === 'waiting'; })[0];
    if (!next) return;
    next.state = 'loading';
    next.requested = performance.now();
    var loader = document.createElement('script');
    loader.src = next.script;
    loader.onerror = function () {
      next.state = 'waiting';
      showNotice('Part of the game could not be downloaded; trying again.');
      setTimeout(loadNext, 5000);
    };
    document.body.appendChild(loader);
  }
  // A tester's run with arguments (the built-in player, measurements) may go to a level
  // before any frame is drawn: it starts with every package in.
  var everything = window.Module.arguments.length > 0;
  function startProgram(scripts) {
    // In this order: the packages' loaders must be there before the program starts.
    scripts.concat(['tankraid.js']).forEach(function (src) {
      var script = document.createElement('script');
      script.src = src;
      script.async = false;
      script.onerror = function () { stop('The game could not be downloaded. Check the connection and reload the page.'); };
      document.body.appendChild(script);
    });
  }
  var listing = fetch('packages.json').then(function (answer) {
    if (!answer.ok) throw new Error(answer.status);
    return answer.json();
  }).then(function (list) {
    content.later = list.later.map(function (p) {
      return { name: String(p.name), script: String(p.script), paths: p.paths.map(String),
               state: everything ? 'preloading' : 'waiting' };
    });
    content.listed = true;
    if (everything) startProgram(['start.js'].concat(content.later.map(function (p) { return p.script; })));
    loadNext();
  });
  listing.catch(function () { stop('The game could not be downloaded. Check the connection and reload the page.'); });
  if (!everything) startProgram(['start.js']);
})();
