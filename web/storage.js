// The player's data folder in the browser: /data is kept in IndexedDB. It is loaded before
// the game starts, and written back shortly after each committed save and when the page
// is hidden. Problems go to the page (Module.storageProblem), never stop the game.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  var problem = Module['storageProblem'] || function () {};
  var state = { timer: 0, running: false, again: false, enabled: true };
  function writeBack() {
    if (!state.enabled) return;
    if (state.running) { state.again = true; return; }
    state.running = true;
    FS.syncfs(false, function (err) {
      state.running = false;
      if (err) problem('save', err);
      else Module['dataSaved'] = (Module['dataSaved'] || 0) + 1;
      if (state.again) { state.again = false; writeBack(); }
    });
  }
  // A throttle rather than a reset-on-change debounce: saves every frame still reach storage.
  Module['dataChanged'] = function () {
    if (!state.timer) state.timer = setTimeout(function () { state.timer = 0; writeBack(); }, 100);
  };
  function flushNow() { clearTimeout(state.timer); state.timer = 0; writeBack(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flushNow();
  });
  window.addEventListener('pagehide', flushNow);

  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    state.enabled = false;
    problem('blocked', e);
    return;
  }
  addRunDependency('blockwreck-data');
  FS.syncfs(true, function (err) {
    if (err) {
      // What is stored is left as it is, not overwritten by this session.
      state.enabled = false;
      problem(String(err).indexOf('SecurityError') >= 0 || !self.indexedDB ? 'blocked' : 'load', err);
    }
    removeRunDependency('blockwreck-data');
  });
});
