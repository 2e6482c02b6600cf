// Runs before the program starts (linked with --pre-js): the settings folder is mounted on
// IndexedDB and read back, so the game opens its settings as on the desktop. Where the browser
// keeps nothing (storage switched off, a damaged database) the game starts with its defaults.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/persist');
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/persist');
  } catch (e) {
    err('settings: the browser keeps nothing (' + (e && e.message ? e.message : e) + '); the game goes on without saving');
    return;
  }
  addRunDependency('nest-persist');
  var done = false;
  var finish = function(e) {
    if (done) return;
    done = true;
    if (e) err('settings: cannot read them back (' + (e && e.message ? e.message : e) + '); starting with defaults');
    removeRunDependency('nest-persist');
  };
  try { FS.syncfs(true, finish); } catch (e) { finish(e); }
  // A database that never answers must not keep the game from starting.
  setTimeout(function() { finish(done ? null : 'no answer from IndexedDB'); }, 5000);
});
