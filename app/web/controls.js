// SPDX-License-Identifier: MIT
// The touch buttons, the gestures on the canvas and a gamepad. Each presses one
// of the game's keys as a keyboard does: a keydown then a keyup on the canvas,
// with the key's own key, code and keyCode, so that the game takes them as it
// takes the keyboard and needs to know nothing of them.
(function () {
  'use strict';
  var canvas = document.getElementById('game');
  // key, code, keyCode
  var keys = {
    d: ['d', 'KeyD', 68], f: ['f', 'KeyF', 70], e: ['e', 'KeyE', 69], space: [' ', 'Space', 32],
    g: ['g', 'KeyG', 71], p: ['p', 'KeyP', 80], a: ['a', 'KeyA', 65], s: ['s', 'KeyS', 83],
  };
  // A held key: a short delay, then twenty presses a second.
  var repeatDelayMs = 300;
  var repeatEveryMs = 50;

  function send(name, repeat) {
    var key = keys[name];
    ['keydown', 'keyup'].forEach(function (type) {
      var event = new KeyboardEvent(type, {
        key: key[0], code: key[1], keyCode: key[2], which: key[2], repeat: repeat,
        bubbles: true, cancelable: true,
      });
      // A browser whose constructor drops the legacy codes gets them set here.
      if (event.keyCode !== key[2]) {
        Object.defineProperty(event, 'keyCode', { value: key[2] });
        Object.defineProperty(event, 'which', { value: key[2] });
      }
      canvas.dispatchEvent(event);
    });
  }

  // The game takes one key a tick, the last that came in it; a tick lasts 50 ms
  // or more and ends once its frame is painted. So a press waits until keyGapMs
  // and two paints have passed since the one before, and a held key's repeat gives
  // way to a fresh press: a finger tapping shift while another holds drop, or a
  // quick drag across several columns, loses no press.
  var keyGapMs = 60;
  var queued = [];
  var lastPress = -Infinity;
  var paintsSince = 2;
  var pumping = 0;
  function ready() {
    return paintsSince >= 2 && performance.now() >= lastPress + keyGapMs;
  }
  function countPaint() {
    paintsSince += 1;
    if (paintsSince < 2)
      requestAnimationFrame(countPaint);
  }
  function sent() {
    lastPress = performance.now();
    paintsSince = 0;
    requestAnimationFrame(countPaint);
  }
  function pump() {
    if (pumping || !queued.length)
      return;
    if (!ready()) {
      pumping = setTimeout(function () { pumping = 0; pump(); }, 16);
      return;
    }
    send(queued.shift(), false);
    sent();
    pump();
  }
  function press(name) {
    queued.push(name);
    pump();
  }
  function pressAgain(name) {
    if (!queued.length && ready()) {
      send(name, true);
      sent();
    }
  }

  // Presses now and repeats until the returned function is called.
  function hold(name) {
    var timer;
    press(name);
    timer = setTimeout(function again() {
      pressAgain(name);
      timer = setTimeout(again, repeatEveryMs);
    }, repeatDelayMs);
    return function () { clearTimeout(timer); };
  }

  // Each finger holds its own button, so that one can hold drop while another taps shift.
  var releases = {};
  function letGo(event) {
    if (releases[event.pointerId]) {
      releases[event.pointerId]();
      delete releases[event.pointerId];
    }
  }
  Array.prototype.forEach.call(document.querySelectorAll('button[data-key]'), function (button) {
    var name = button.getAttribute('data-key');
    button.addEventListener('pointerdown', function (event) {
      // The press comes on touch start; no focus moves, so the keys stay the canvas's.
      event.preventDefault();
      letGo(event);
      releases[event.pointerId] = hold(name);
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
      button.addEventListener(type, letGo);
    });
    // Pressed from the keyboard or a screen reader rather than by a pointer.
    button.addEventListener('click', function (event) {
      if (event.detail === 0)
        press(name);
    });
  });
  document.addEventListener('contextmenu', function (event) {
    if (event.target === canvas || event.target.closest('.controls'))
      event.preventDefault();
  });

  // Gestures on the canvas, by finger or pen: a tap turns forward, a drag shifts one
  // column for each cell's width it goes sideways and drops one row for each
  // cell's height it goes down. A drag starts only once the finger has left a
  // circle of tapSlopPx around where it landed, and a tap is a touch that never
  // left it. A finger that lands jitters a few pixels, well inside the circle, so a
  // tap never reads as a drag. The circle is smaller than a cell on any canvas 250
  // pixels tall or more, so a drag's first step still comes after one cell.
  var tapSlopPx = 10;
  // A cell's width at the front of the well, in the canvas's own pixels.
  var cellCanvasPx = 25;
  var touch = null;
  canvas.addEventListener('pointerdown', function (event) {
    if (event.pointerType === 'mouse' || touch)
      return;
    touch = { id: event.pointerId, x: event.clientX, y: event.clientY, dragged: false, columns: 0, rows: 0 };
  });
  canvas.addEventListener('pointermove', function (event) {
    if (!touch || event.pointerId !== touch.id)
      return;
    var dx = event.clientX - touch.x, dy = event.clientY - touch.y;
    if (!touch.dragged && Math.sqrt(dx * dx + dy * dy) < tapSlopPx)
      return;
    touch.dragged = true;
    var cell = cellCanvasPx * canvas.clientWidth / canvas.width;
    var columns = Math.trunc(dx / cell), rows = Math.max(0, Math.trunc(dy / cell));
    for (; touch.columns < columns; touch.columns += 1)
      press('f');
    for (; touch.columns > columns; touch.columns -= 1)
      press('d');
    for (; touch.rows < rows; touch.rows += 1)
      press('g');
  });
  canvas.addEventListener('pointerup', function (event) {
    if (touch && event.pointerId === touch.id && !touch.dragged)
      press('space');
    if (touch && event.pointerId === touch.id)
      touch = null;
  });
  canvas.addEventListener('pointercancel', function (event) {
    if (touch && event.pointerId === touch.id)
      touch = null;
  });

  // A gamepad of the standard mapping, read once an animation frame while the page
  // shows: rows of button, key.
  var padButtons = [[14, 'd'], [15, 'f'], [13, 'g'], [12, 'e'], [1, 'e'], [0, 'space'], [9, 'p'],
    [4, 'a'], [5, 's']];
  var padHeld = {};  // key -> when it next repeats
  var padFrame = 0;
  function readPads(now) {
    padFrame = 0;
    var pads = Array.prototype.filter.call(navigator.getGamepads(), function (pad) {
      return pad && pad.connected && pad.mapping === 'standard';
    });
    if (document.visibilityState !== 'visible' || !pads.length) {
      padHeld = {};
      return;
    }
    var down = {};
    pads.forEach(function (pad) {
      padButtons.forEach(function (row) {
        if (pad.buttons[row[0]] && pad.buttons[row[0]].pressed)
          down[row[1]] = true;
      });
      if (pad.axes[0] < -0.5)
        down.d = true;
      if (pad.axes[0] > 0.5)
        down.f = true;
    });
    Object.keys(padHeld).forEach(function (name) {
      if (!down[name])
        delete padHeld[name];
    });
    Object.keys(down).forEach(function (name) {
      if (!(name in padHeld)) {
        press(name);
        padHeld[name] = now + repeatDelayMs;
      } else if (now >= padHeld[name]) {
        pressAgain(name);
        padHeld[name] = Math.max(padHeld[name] + repeatEveryMs, now);
      }
    });
    watchPads();
  }
  function watchPads() {
    if (!padFrame && document.visibilityState === 'visible')
      padFrame = requestAnimationFrame(readPads);
  }
  if (navigator.getGamepads) {
    window.addEventListener('gamepadconnected', watchPads);
    document.addEventListener('visibilitychange', watchPads);
    watchPads();
  }
}());
