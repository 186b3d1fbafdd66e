// Runs before the program starts: the player's data folder lives in the browser's IndexedDB,
// loaded before the first frame and written through after every save.
if (typeof ENVIRONMENT_IS_PTHREAD === 'undefined' || !ENVIRONMENT_IS_PTHREAD) {
  Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', '/data']);
  Module['preRun'] = [].concat(Module['preRun'] || []);
  (function () {
    var broken = false;
    var busy = false;
    var again = false;
    // Once only, on the page and in the log: the game plays on and keeps nothing.
    function failed(what, error) {
      if (broken) return;
      broken = true;
      var text = 'Progress cannot be kept in this browser (' + what + ': ' +
        String(error && (error.message || error.name) || error).replace(/\.$/, '') + '); the game plays on without saving.';
      err('Storage: ' + text);
      if (Module['notice']) Module['notice'](text);
    }
    // Overlapping syncs would race: a save during one is written by the next.
    Module['persistData'] = function () {
      if (broken) return;
      if (busy) { again = true; return; }
      busy = true;
      FS.syncfs(false, function (error) {
        busy = false;
        if (error) failed('writing', error);
        if (again) { again = false; Module['persistData'](); }
      });
    };
    // For tests and the page: whether everything saved so far is in the database.
    Module['persistState'] = function () { return broken ? 'broken' : busy || again ? 'busy' : 'idle'; };
    Module['preRun'].push(function () {
      FS.mkdir('/data');
      try {
        FS.mount(IDBFS, {}, '/data');
      } catch (e) {
        failed('opening', e);
        return;
      }
      addRunDependency('data-folder');
      FS.syncfs(true, function (error) {
        if (error) failed('reading', error);
        removeRunDependency('data-folder');
      });
    });
    addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module['persistData']();
    });
  })();
}
