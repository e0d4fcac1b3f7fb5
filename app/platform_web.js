// SPDX-License-Identifier: MIT
// The sleep of the browser build (platform_web.cpp), a library for emcc's
// --js-library. Asyncify suspends the program for it and resumes it afterwards.
//
// A frame drawn inside a tick (the row-clear slide) is only seen when the browser
// next paints, since swapping buffers does nothing in a page. So a sleep lasts its
// time and also until the browser has painted what was drawn before it. Every
// sleep does so, without telling the row-clear frames from the tick's 50 ms: the
// latter spans a paint at any refresh rate above 20 Hz, so waiting costs it nothing,
// and the sleep needs no hint from the code that draws. A hidden tab paints
// nothing, so a fallback timer ends the wait for the paint.
mergeInto(LibraryManager.library, {
  sleepUntilPainted: function (milliseconds) {
    // The longest a sleep waits for a paint, from its start: longer than a frame at
    // any refresh rate in use, so it ends only waits that no paint will end.
    var paintFallbackMs = 100;
    Asyncify.handleSleep(function (wakeUp) {
      var paintComes = false;
      var timeUp = false;
      var fallback = 0;
      // Animation frame callbacks run just before the paint; the timer set there
      // runs after it, when the frame drawn before the sleep is on the screen.
      // While the sleep's own timer is still to come, it comes after the paint
      // anyway, and a task a sleep is saved.
      var frame = requestAnimationFrame(function () {
        if (!timeUp) {
          paintComes = true;
          return;
        }
        clearTimeout(fallback);
        setTimeout(wakeUp, 0);
      });
      // The fallback timer is set only when the time is up before a paint has
      // come, so a tick that spans a paint costs one timer and one frame callback.
      setTimeout(function () {
        if (paintComes) {
          wakeUp();
          return;
        }
        timeUp = true;
        fallback = setTimeout(function () {
          cancelAnimationFrame(frame);
          wakeUp();
        }, Math.max(0, paintFallbackMs - milliseconds));
      }, milliseconds);
    });
  },
});
