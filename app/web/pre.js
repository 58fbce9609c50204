// Runs inside riposte.js before the game starts. The player's data folder (SDL's pref path,
// under /libsdl) lives in IndexedDB, so stored settings survive reloads: it is read back before
// main() runs, and written out after every settings write (Module.persistUserFiles).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('riposte-user-files');
  FS.syncfs(true, function (error) {
    if (error) console.error('riposte: cannot read the stored settings: ' + error);
    removeRunDependency('riposte-user-files');
  });
});

// One write to IndexedDB at a time; a write asked for meanwhile runs once the current one ends,
// so the last change always reaches the database.
Module['persistUserFiles'] = (function () {
  var busy = false, again = false;
  function run() {
    busy = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.error('riposte: cannot store the settings: ' + error);
      busy = false;
      if (again) run();
      else if (Module['onUserFilesStored']) Module['onUserFilesStored']();
    });
  }
  return function () { if (busy) again = true; else run(); };
})();
