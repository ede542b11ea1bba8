// Keeps the player's profile folder in the browser's storage (IndexedDB, through Emscripten's
// file system): loaded before the game starts, written back after every save the game makes.
//
// A write-back copies the folder in one IndexedDB transaction, which lands whole or not at all, so
// a tab closed or killed at any moment keeps the last whole save. Where storage is refused (a
// private window, a blocked site) the game plays on with its profile in memory, and the page says
// once that progress will not be kept.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/profile';
  var writing = false, again = false, refused = false;
  function refuse(error) {
    if (refused) return;
    refused = true;
    console.warn('Tessera: the browser keeps no saved games here (' + error + ')');
    if (Module['onProfileRefused']) Module['onProfileRefused']();
  }
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('profile');
  try {
    FS.syncfs(true, function (error) {
      if (error) refuse(error);
      removeRunDependency('profile');
    });
  } catch (error) {
    refuse(error);
    removeRunDependency('profile');
  }
  // One write-back at a time; saves made meanwhile are written by one more after it.
  function written(error) {
    if (error) refuse(error);
    if (again && !refused) {
      again = false;
      FS.syncfs(false, written);
      return;
    }
    writing = false;
    if (Module['onProfileWritten']) Module['onProfileWritten']();
  }
  Module['persistProfile'] = function () {
    if (refused) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    try {
      FS.syncfs(false, written);
    } catch (error) {
      written(error);
    }
  };
});
