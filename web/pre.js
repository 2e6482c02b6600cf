// Runs before the program starts (linked with --pre-js): the settings folder is mounted on
// IndexedDB and read back, so the game opens its settings as on the desktop. Nothing is ever
// written over stored settings that were not read first:
// - a store that answers within a few seconds is read before the game starts;
// - one that answers later is read while the game already plays with its defaults, writing
//   nothing; the game then takes the stored values in (Module.nestStoreArrivedLate);
// - one that cannot be read at all is left alone for this visit, with one log line;
// - where the browser keeps nothing (storage switched off) the game goes on without saving.
// Module.nestStore says which: 'reading', 'read', 'failed' or 'none'.
Module['preRun'] = Module['preRun'] || [];
// The loading picture, downloaded by the page (page.js), goes where the game looks for it.
Module['preRun'].push(function() {
  if (!Module.nestBootPicture) return;
  addRunDependency('nest-boot-picture');
  Module.nestBootPicture.then(function(bytes) {
    FS.createPath('/', 'res/Images', true, true);
    FS.writeFile('/res/Images/loading_bg_android.jpg', new Uint8Array(bytes));
    removeRunDependency('nest-boot-picture');
  });
});
Module['preRun'].push(function() {
  FS.mkdir('/persist');
  Module.nestStore = 'none';
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/persist');
  } catch (e) {
    err('settings: the browser keeps nothing (' + (e && e.message ? e.message : e) + '); the game goes on without saving');
    return;
  }
  Module.nestStore = 'reading';
  addRunDependency('nest-persist');
  var started = false;
  var start = function() {
    if (started) return;
    started = true;
    removeRunDependency('nest-persist');
  };
  var finish = function(e) {
    if (Module.nestStore !== 'reading') return;
    if (e) {
      Module.nestStore = 'failed';
      err('settings: cannot read them back (' + (e && e.message ? e.message : e) +
          '); playing with the defaults, and the stored settings are left as they are');
    } else {
      Module.nestStore = 'read';
      if (started) Module.nestStoreArrivedLate = true;
    }
    start();
  };
  try { FS.syncfs(true, finish); } catch (e) { finish(e); }
  // A database that is slow to answer must not keep the game from starting.
  setTimeout(start, 3000);
});
