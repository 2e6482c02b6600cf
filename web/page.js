// The page around the program: the loading picture until the game draws, the downloads of the
// program and of the game's assets (each tried again until it arrives), the module's settings,
// and the service worker (which keeps whole builds for playing offline: a new one is used from
// the next start on).
(function() {
  'use strict';
  var splash = document.getElementById('splash');
  var bar = document.getElementById('progress-bar');
  var progress = document.getElementById('progress');
  var offline = 'serviceWorker' in navigator && location.search.indexOf('nosw') < 0;

  function why(e) { return e && e.message ? e.message : String(e); }

  function showProgress(fraction) {
    progress.hidden = false;
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  // Runs `attempt` (which returns a promise) until it succeeds: again after 1, 2, 4 ... 30 s, and
  // at once when the browser comes back online. The first failure gives one log line.
  function untilItWorks(what, attempt) {
    return new Promise(function(resolve) {
      var failures = 0, timer = 0;
      function run() {
        timer = 0;
        attempt().then(resolve, function(e) {
          if (failures++ === 0) console.warn('download: cannot get ' + what + ' (' + why(e) + '); trying again');
          timer = setTimeout(run, Math.min(30000, 1000 * Math.pow(2, Math.min(failures - 1, 5))));
        });
      }
      window.addEventListener('online', function() {
        if (timer) { clearTimeout(timer); run(); }
      });
      run();
    });
  }

  // The size of each package's data as built (written in by the build): a server that sends a
  // file compressed gives the compressed length only, and the progress goes by the real one.
  var sizes = {/*@SIZES@*/};

  // A file's bytes, with progress when `onProgress` is given. A body cut short is refused (its
  // length is checked against the one sent, or the one built when it came compressed).
  function fetchBytes(url, onProgress) {
    return fetch(url, { cache: 'no-cache' }).then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      var encoding = response.headers.get('Content-Encoding');
      var total = encoding && encoding !== 'identity' ? sizes[url] || 0 : Number(response.headers.get('Content-Length')) || 0;
      if (!onProgress || !response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [], received = 0;
      function pump() {
        return reader.read().then(function(step) {
          if (step.done) return;
          chunks.push(step.value);
          received += step.value.length;
          if (total) onProgress(received / total);
          return pump();
        });
      }
      return pump().then(function() {
        if (total && received !== total) throw new Error('cut short after ' + received + ' of ' + total + ' bytes');
        var all = new Uint8Array(received), at = 0;
        chunks.forEach(function(c) { all.set(c, at); at += c.length; });
        return all.buffer;
      });
    });
  }

  function download(url, onProgress) {
    return untilItWorks(url, function() { return fetchBytes(url, onProgress); });
  }

  function loadScript(src) {
    return untilItWorks(src, function() {
      return new Promise(function(resolve, reject) {
        var script = document.createElement('script');
        script.src = src;
        script.onload = resolve;
        script.onerror = function() {
          script.remove();
          reject(new Error('the script did not load'));
        };
        document.body.appendChild(script);
      });
    });
  }

  // The rooms' packages, in the order a child meets the rooms (ROOM_PACKAGES in
  // web/CMakeLists.txt): fetched one after the other behind the first, while the game plays.
  var rooms = ['dining', 'checkup', 'nursery', 'bath', 'grooming', 'dressing', 'race'];

  // One package of assets: its data, then its loader, which unpacks it into /res.
  function loadPackage(name, onProgress) {
    return download(name + '.data', onProgress).then(function(data) {
      Module.getPreloadedPackage = function() { return data; };
      return loadScript(name + '.js');
    }).then(function() { Module.getPreloadedPackage = null; });
  }

  // The game's assets, fetched with a progress bar once the loading picture is drawn: the
  // first package (the home screen and what leads to the rooms), then each room's in the
  // background; the game opens a room once Module.nestRoomsIn holds it.
  function loadAssets() {
    Module.nestRoomsIn = {};
    loadPackage('assets', showProgress).then(function() {
      showProgress(1);
      Module.nestAssetsReady = true;
      progress.hidden = true;
      return rooms.reduce(function(previous, room) {
        return previous.then(function() {
          return loadPackage('room-' + room).then(function() { Module.nestRoomsIn[room] = true; });
        });
      }, Promise.resolve());
    }).then(function() {
      Module.nestEveryRoomIn = true;
      // Kept for playing offline once every file is here (its install takes them from the
      // browser's cache where the server says they have not changed).
      registerServiceWorker();
    });
  }

  function registerServiceWorker() {
    if (!offline) return;
    navigator.serviceWorker.addEventListener('message', function(event) {
      if (event.data && event.data.notInstalled)
        console.warn('offline: build ' + event.data.notInstalled + ' not kept (' + event.data.why + '); the one here stays');
    });
    navigator.serviceWorker.register('sw.js').catch(function(e) {
      console.warn('offline: no service worker (' + why(e) + ')');
    });
  }

  // The program: its script, its wasm (fetched here so that a failure is tried again) and the
  // loading picture that pre.js puts in its file system.
  function boot() {
    var wasm = download('babybloom.wasm');
    // The one copy of the loading picture: the game's, and the page's pictures (shown from it).
    Module.nestBootPicture = download('loading.jpg');
    Module.nestBootPicture.then(function(bytes) {
      var url = URL.createObjectURL(new Blob([bytes], { type: 'image/jpeg' }));
      document.querySelectorAll('.picture').forEach(function(picture) {
        picture.style.backgroundImage = 'url("' + url + '")';
      });
    });
    Module.instantiateWasm = function(imports, receive) {
      wasm.then(function(bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function(out) { receive(out.instance, out.module); })
        .catch(function(e) { console.warn('download: the program cannot start (' + why(e) + ')'); });
      return {};
    };
    loadScript('babybloom.js');
  }

  // Held upright, the game waits (and is not started until it is turned on its side, so that
  // it is laid out for the screen it is played on).
  var turn = document.getElementById('turn');
  function followTurn() {
    var upright = window.innerHeight > window.innerWidth;
    turn.hidden = !upright;
    if (window.Module) Module.nestUpright = upright;
  }
  window.addEventListener('resize', followTurn);
  window.addEventListener('orientationchange', followTurn);

  var lostTimer = 0;
  function showLost() { document.getElementById('lost').hidden = false; }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function(line) { console.log(line); },
    printErr: function(line) { console.warn(line); },
    nestFirstFrame: function() {
      splash.hidden = true;
      loadAssets();
    },
    // A lost screen (GL context) that the browser does not give back soon, or that cannot be
    // made again: the loading picture with a big button to start again, not a black page.
    nestContextLost: function() {
      clearTimeout(lostTimer);
      lostTimer = setTimeout(showLost, 4000);
    },
    nestContextRestored: function() {
      clearTimeout(lostTimer);
      document.getElementById('lost').hidden = true;
    },
    nestContextGone: function() { showLost(); },
    // After "Yes" to the quit question: a calm picture with one big button to play again.
    nestGoodbye: function() {
      document.getElementById('canvas').hidden = true;
      document.getElementById('goodbye').hidden = false;
    },
    nestCannotRun: function() {
      document.getElementById('cannot-run').hidden = false;
    }
  };
  document.getElementById('canvas').addEventListener('contextmenu', function(e) { e.preventDefault(); });
  document.getElementById('goodbye-button').addEventListener('click', function() { location.reload(); });
  document.getElementById('lost-button').addEventListener('click', function() { location.reload(); });
  followTurn();
  boot();
})();
