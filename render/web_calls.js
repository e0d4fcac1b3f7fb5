// SPDX-License-Identifier: MIT
// The browser's side of web_calls.h, a library for emcc's --js-library: the WebGL
// context that the page made on the game's canvas, one shader program of position
// and colour under one matrix, and the keys, as the desktop toolkit hands them on.
mergeInto(LibraryManager.library, {
  $web: {
    gl: null,
    buffer: null,
    bufferVertices: 0,
    matrix: null,
    // The viewport and matrix last given to WebGL.
    viewport: [-1, -1, -1, -1],
    matrixValues: null,
    keys: [],
    // More than a held key repeats during the longest tick; further keys are dropped.
    keysMax: 256,
    // The toolkit's special keys, by the browser's key code.
    specialKeys: {
      8: 120, 46: 111, 33: 104, 34: 105, 35: 107, 36: 106, 45: 108,
      37: 100, 38: 101, 39: 102, 40: 103, 16: 112, 17: 114, 18: 116,
    },
    // The toolkit's character for a key code, or null for a key it does not hand on.
    character: function (event) {
      if (event.ctrlKey || event.altKey || event.metaKey) return null;
      var code = event.keyCode;
      if (code >= 48 && code <= 57) return code;
      if (code >= 65 && code <= 90) return event.shiftKey ? code : code + 32;
      if (code >= 96 && code <= 105) return code - 48;
      if (code >= 106 && code <= 111) return code - 106 + 42;
      if (code === 9 || code === 13 || code === 27 || code === 32 || code === 61) return code;
      var shifted = {186: [59, 58], 187: [61, 43], 188: [44, 60], 189: [45, 95], 190: [46, 62],
        191: [47, 63], 219: [91, 123], 220: [47, 124], 221: [93, 125], 222: [39, 34]}[code];
      return shifted ? shifted[event.shiftKey ? 1 : 0] : null;
    },
    onKeyDown: function (event) {
      var code = event.keyCode;
      var key = code >= 112 && code <= 123 ? code - 111 : web.specialKeys[code];
      var special = key !== undefined;
      if (!special) key = web.character(event);
      if (key === null) return;
      // The key is the game's: it neither scrolls the page nor does what the browser would.
      event.preventDefault();
      // Special keys above every character (web_calls.h's kWebSpecialKey).
      if (web.keys.length < web.keysMax) web.keys.push((special ? 256 : 0) + key);
    },
    shader: function (gl, type, source) {
      var shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      return shader;
    },
  },

  webStart__deps: ['$web'],
  webStart: function () {
    var gl = Module['gl'];
    if (!gl) return 0;
    web.gl = gl;
    var program = gl.createProgram();
    gl.attachShader(program, web.shader(gl, gl.VERTEX_SHADER,
      'attribute vec3 position; attribute vec3 colour; uniform mat4 matrix; varying vec3 shade;' +
      'void main() { shade = colour; gl_Position = matrix * vec4(position, 1.0); }'));
    gl.attachShader(program, web.shader(gl, gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec3 shade; void main() { gl_FragColor = vec4(shade, 1.0); }'));
    gl.bindAttribLocation(program, 0, 'position');
    gl.bindAttribLocation(program, 1, 'colour');
    gl.linkProgram(program);
    gl.useProgram(program);
    web.matrix = gl.getUniformLocation(program, 'matrix');
    web.matrixValues = new Float32Array(16);
    web.buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, web.buffer);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    // immediate_mode.h's Vertex: three floats, then three colour bytes and a pad.
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 16, 0);
    gl.vertexAttribPointer(1, 3, gl.UNSIGNED_BYTE, true, 16, 12);
    // Where an event dispatched on the canvas, or anywhere on the page, passes first.
    window.addEventListener('keydown', web.onKeyDown, true);
    return 1;
  },

  webCanvasWidth: function () { return Module['canvas'].width; },
  webCanvasHeight: function () { return Module['canvas'].height; },
  webSetCanvasSize: function (width, height) {
    var canvas = Module['canvas'];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  },

  webNextKey__deps: ['$web'],
  webNextKey: function () { return web.keys.length ? web.keys.shift() : -1; },

  webEnable__deps: ['$web'],
  webEnable: function (capability) { web.gl.enable(capability); },
  webClearColor__deps: ['$web'],
  webClearColor: function (red, green, blue, alpha) { web.gl.clearColor(red, green, blue, alpha); },
  webClear__deps: ['$web'],
  webClear: function (mask) { web.gl.clear(mask); },

  // immediate_mode.h's DrawRun: 16 floats of matrix, 4 ints of viewport, first, count.
  webDraw__deps: ['$web'],
  webDraw: function (vertices, vertexCount, changedFirst, changedCount, runs, runCount) {
    var gl = web.gl;
    if (vertexCount !== web.bufferVertices) {
      gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + 16 * vertexCount), gl.DYNAMIC_DRAW);
      web.bufferVertices = vertexCount;
    } else if (changedCount > 0) {
      var from = vertices + 16 * changedFirst;
      gl.bufferSubData(gl.ARRAY_BUFFER, 16 * changedFirst, HEAPU8.subarray(from, from + 16 * changedCount));
    }
    // What WebGL already has is not sent again, and nothing is made that the
    // collector would have to take away.
    for (var i = 0; i < runCount; ++i) {
      var at = (runs >> 2) + 22 * i;
      var viewport = web.viewport;
      var changed = false;
      for (var v = 0; v < 4; ++v) {
        changed = changed || viewport[v] !== HEAP32[at + 16 + v];
        viewport[v] = HEAP32[at + 16 + v];
      }
      if (changed) gl.viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
      var matrix = web.matrixValues;
      changed = false;
      for (var m = 0; m < 16; ++m) {
        changed = changed || matrix[m] !== HEAPF32[at + m];
        matrix[m] = HEAPF32[at + m];
      }
      if (changed) gl.uniformMatrix4fv(web.matrix, false, matrix);
      gl.drawArrays(gl.TRIANGLES, HEAP32[at + 20], HEAP32[at + 21]);
    }
  },
});
