// The device pixel ratio the game's canvas is drawn at (SDL asks it of the runtime as the window
// opens and at every resize): the screen's own, at most 2. A phone's 3 or more would cost over
// twice the fill rate for detail a hand-held screen hardly shows.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  }
});
