// The game's data folder (saved game, scores, settings, log) in the browser's IndexedDB, so that it survives
// a reload, a closed tab and a browser restart. Emscripten keeps files in memory; the folder is mounted from
// IndexedDB and read in before the game starts, and copied back after every file the game replaces (the
// game calls Module.jadewellPersistFiles). Writes that come together, as a saved game with its settings in one
// frame, cost one copy; a copy asked for while one runs follows it.
(function () {
  // The game keeps its data in XDG_DATA_HOME/jadewell, here as on the desktop.
  var storageRoot = '/persistent';
  // Until the stored folder is read in, a copy back would erase it with the empty folder in memory.
  var readIn = false;
  var scheduled = false;
  var running = false;
  var again = false;

  function reportFailure(error) {
    var quotaFull = !!error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message || error)));
    var report = Module['_JadewellBrowserStorageFailed'];
    if (report) report(quotaFull ? 1 : 0);
    else console.error('The data folder could not be stored: ' + error);
  }

  function copyOut() {
    if (!readIn) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) reportFailure(error);
      if (again) { again = false; copyOut(); }
    });
  }

  Module['jadewellPersistFiles'] = function () {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () { scheduled = false; copyOut(); }, 0);
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['XDG_DATA_HOME'] = storageRoot;
    FS.mkdir(storageRoot);
    FS.mount(IDBFS, {}, storageRoot);
    addRunDependency('jadewell-data-folder');
    FS.syncfs(true, function (error) {
      // Without the browser's storage (a private window may refuse it) the game plays with files in memory,
      // and what may be stored is left alone.
      if (error) console.error('The data folder could not be read from the browser: ' + error);
      else readIn = true;
      removeRunDependency('jadewell-data-folder');
    });
  });

  // A tab that goes to the background may never come back; what is in memory goes out first.
  if (typeof document !== 'undefined')
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') copyOut();
    });
})();
