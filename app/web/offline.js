// SPDX-License-Identifier: MIT
// Registers the worker that keeps the page's files for play without a network
// (sw.js, made from worker.js.in). It does so a few seconds into play: starting
// the worker and copying every file into its cache would otherwise compete with
// the game's own start, which on a phone is what the player waits for. By then
// this page has all of its files, so a new release's worker may take over as soon
// as it has installed: the next load is the new release, and no page ever mixes
// the files of two.
(function () {
  'use strict';
  // Without the game (page.js said why in words) there is nothing to keep.
  var module = window.Module;
  if (!('serviceWorker' in navigator) || !module)
    return;
  var playingFirstMs = 3000;

  function register() {
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      // Told by the new worker itself that it has installed, not by the
      // registration's waiting attribute: the browser may fire the worker's
      // statechange before it sets that, and a message missed then would leave
      // the new release waiting until some later load.
      function takeOverOnceInstalled(worker) {
        if (!worker)
          return;
        function ask() {
          if (worker.state === 'installed')
            worker.postMessage('take over');
        }
        worker.addEventListener('statechange', ask);
        ask();
      }
      registration.addEventListener('updatefound', function () {
        takeOverOnceInstalled(registration.installing);
      });
      takeOverOnceInstalled(registration.installing);
      takeOverOnceInstalled(registration.waiting);
      // A new release is looked for now, not when the browser next gets round to it.
      registration.update().catch(function () {});
    }).catch(function () {
      // Without the worker the page plays on, only not offline.
    });
  }

  // Once the game runs, its last files, the script and the WebAssembly, have
  // arrived. page.js, which runs before this, made the Module.
  var before = module.onRuntimeInitialized;
  module.onRuntimeInitialized = function () {
    if (before)
      before.apply(this, arguments);
    setTimeout(register, playingFirstMs);
  };
}());
