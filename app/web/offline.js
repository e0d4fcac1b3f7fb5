// SPDX-License-Identifier: MIT
// Registers the worker that keeps the page's files for play without a network
// (sw.js, made from worker.js.in). A new release's worker waits until this page
// has all of its own files, then takes over: the next load is the new release,
// and no page ever mixes the files of two.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator))
    return;

  // Calls back once the game runs: its last files, the script and the
  // WebAssembly, have arrived. page.js, which runs before this, made the Module.
  var running = false;
  var waiting = [];
  var module = window.Module;
  if (module) {
    var before = module.onRuntimeInitialized;
    module.onRuntimeInitialized = function () {
      if (before)
        before.apply(this, arguments);
      running = true;
      waiting.splice(0).forEach(function (then) { then(); });
    };
  }
  function whenLoaded(then) {
    if (running)
      then();
    else
      waiting.push(then);
  }

  window.addEventListener('load', function () {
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
            whenLoaded(function () { worker.postMessage('take over'); });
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
  });
}());
