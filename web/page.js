// The page around the program: the module's settings, the download of the game's assets with
// its progress bar (started once the loading picture is on screen), and the service worker.
(function() {
  'use strict';
  var bar = document.getElementById('progress-bar');
  var progress = document.getElementById('progress');
  var failures = 0;

  function showProgress(fraction) {
    progress.hidden = false;
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  // Fetches the asset package with progress, then runs its loader, which unpacks it into /res.
  function loadAssets() {
    fetch('assets.data').then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [], received = 0;
      function pump() {
        return reader.read().then(function(step) {
          if (step.done) return;
          chunks.push(step.value);
          received += step.value.length;
          if (total) showProgress(received / total);
          return pump();
        });
      }
      return pump().then(function() {
        var all = new Uint8Array(received), at = 0;
        chunks.forEach(function(c) { all.set(c, at); at += c.length; });
        return all.buffer;
      });
    }).then(function(data) {
      showProgress(1);
      Module.getPreloadedPackage = function() { return data; };
      var script = document.createElement('script');
      script.src = 'assets.js';
      script.onload = function() {
        Module.getPreloadedPackage = null;
        Module.nestAssetsReady = true;
        progress.hidden = true;
        registerServiceWorker();
      };
      script.onerror = function() { retry('assets.js did not load'); };
      document.body.appendChild(script);
    }).catch(function(e) { retry(e && e.message ? e.message : String(e)); });
  }

  // The loading picture stays up while the assets cannot be fetched; one log line says why.
  function retry(why) {
    if (failures++ === 0) console.warn('assets: cannot download the game (' + why + '); trying again');
    setTimeout(loadAssets, Math.min(30000, 1000 * Math.pow(2, Math.min(failures, 5))));
  }

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || location.search.indexOf('nosw') >= 0) return;
    navigator.serviceWorker.register('sw.js').catch(function(e) {
      console.warn('offline: no service worker (' + (e && e.message ? e.message : e) + ')');
    });
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function(line) { console.log(line); },
    printErr: function(line) { console.warn(line); },
    nestFirstFrame: loadAssets,
    nestCannotRun: function() {
      document.getElementById('cannot-run').hidden = false;
    }
  };
  document.getElementById('canvas').addEventListener('contextmenu', function(e) { e.preventDefault(); });
})();
