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
  // Who waits for everything in memory to be stored (a page about to reload).
  var waiting = [];

  // The player reads it in a strip above the game until a copy goes through again.
  function showNotice(text) {
    var notice = document.getElementById('storage-notice');
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = !text;
  }

  function reportFailure(error) {
    var quotaFull = !!error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message || error)));
    showNotice(pageText(quotaFull ? 'webStorageFull' : 'webStorageFailed'));
    var report = Module['_JadewellBrowserStorageFailed'];
    if (report) report(quotaFull ? 1 : 0);
    else console.error('The data folder could not be stored: ' + error);
  }

  // Emscripten's own copy to IndexedDB commits whatever it managed to write when one write fails, and never
  // answers when the browser aborts the commit, which is how a full quota shows in Chromium: the copy would
  // stay "running" and no later save would be stored. Here the changes go in one transaction that lands
  // whole or not at all, so the stored folder is always one the game wrote, and the copy always answers.
  function storeChanges(local, remote, callback) {
    var changed = Object.keys(local.entries).filter(function (path) {
      var stored = remote.entries[path];
      return !stored || stored['timestamp'].getTime() !== local.entries[path]['timestamp'].getTime();
    });
    var gone = Object.keys(remote.entries).filter(function (path) { return !local.entries[path]; });
    if (!changed.length && !gone.length) return callback(null);

    var transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var failure = null;
    var fail = function (error) {
      if (failure) return;
      failure = error || new Error('a write to the browser\u2019s storage failed');
      try { transaction.abort(); } catch (alreadyOver) {}
    };
    transaction.oncomplete = function () { callback(null); };
    transaction.onabort = function () { callback(transaction.error || failure || new Error('the copy was aborted')); };
    // A failed write's error reaches the transaction; it is kept, and the transaction's abort answers.
    transaction.onerror = function (event) {
      event.preventDefault();
      fail(event.target.error);
    };
    try {
      // Folders before the files in them; files deleted before their folders.
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error) throw error;
          store.put(entry, path);
        });
      });
      gone.sort().reverse().forEach(function (path) { store.delete(path); });
    } catch (error) {
      fail(error);
    }
  }

  function reconcileStoringWhole(original) {
    return function (src, dst, callback) {
      if (dst.type === 'remote') storeChanges(src, dst, callback);
      else original(src, dst, callback);
    };
  }

  function copyOut() {
    if (!readIn) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) reportFailure(error);
      else showNotice('');
      if (again) { again = false; copyOut(); return; }
      waiting.splice(0).forEach(function (callback) { callback(error); });
    });
  }

  // Calls back once a copy that started after this call has answered, with its error if it failed; at once
  // when the folder is not in the browser's storage at all.
  Module['jadewellStoreFiles'] = function (callback) {
    if (!readIn) return callback(null);
    waiting.push(callback);
    if (running) again = true;
    else copyOut();
  };

  Module['jadewellPersistFiles'] = function () {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () { scheduled = false; copyOut(); }, 0);
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['XDG_DATA_HOME'] = storageRoot;
    IDBFS.reconcile = reconcileStoringWhole(IDBFS.reconcile);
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
