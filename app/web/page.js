// SPDX-License-Identifier: MIT
// Starts the game when this browser can run it, and says in words when it cannot.
// A file of its own, since a strict Content-Security-Policy forbids inline script.
(function () {
  'use strict';
  var canvas = document.getElementById('game');
  var message = document.getElementById('message');

  function say(text) {
    message.textContent = text;
    message.hidden = false;
    canvas.hidden = true;
  }

  if (typeof WebAssembly !== 'object') {
    say('Brickfall needs WebAssembly, which this browser does not offer. ' +
        'Any current browser has it.');
    return;
  }
  // The game's own context, asked for once: the game draws with it. Its buffers
  // are those of the desktop window: colour without alpha, and depth.
  var gl = canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
  if (!gl) {
    say('Brickfall needs WebGL, which this browser does not offer or has turned off. ' +
        'Turn on hardware acceleration, or try another browser.');
    return;
  }

  // The game's window is the canvas, which takes the keys from the start. It is
  // in its place from the first paint, so that nothing below it moves when the
  // game begins.
  window.Module = {
    canvas: canvas,
    gl: gl,
    onAbort: function () {
      say('Brickfall has stopped: this browser could not run it.');
    },
  };
  // The page stays where the player has put it: focus does not scroll it.
  function takeKeys() {
    canvas.focus({ preventScroll: true });
  }
  canvas.addEventListener('click', takeKeys);
  canvas.addEventListener('webglcontextlost', function () {
    say('Brickfall has stopped: the browser took its drawing away. Reload the page to play again.');
  });
  var script = document.createElement('script');
  script.src = 'brickfall.js';
  script.onerror = function () {
    say('Brickfall could not be loaded. Reload the page to try again.');
  };
  document.body.appendChild(script);
  takeKeys();
}());
