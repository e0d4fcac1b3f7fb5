// SPDX-License-Identifier: MIT
// The web page's driver floor, for tools/bench-web.sh: one WebGL context that
// draws the triangles of a full well (200 cubes of six quads, in the game's camera)
// from one buffer filled once, in one call, as often as the game draws: once a
// tick, every 50 ms. Nothing that draws this picture can do less.
(function () {
  'use strict';
  var canvas = document.getElementById('game');
  var gl = canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
  if (!gl) {
    document.body.textContent = 'no WebGL';
    return;
  }

  // Column-major 4 x 4 matrices, as OpenGL keeps them.
  function multiply(a, b) {
    var out = new Float32Array(16);
    for (var column = 0; column < 4; ++column)
      for (var row = 0; row < 4; ++row) {
        var sum = 0;
        for (var k = 0; k < 4; ++k) sum += a[4 * k + row] * b[4 * column + k];
        out[4 * column + row] = sum;
      }
    return out;
  }
  function rotation(degrees, x, y, z) {
    var r = degrees * Math.PI / 180, c = Math.cos(r), s = Math.sin(r), t = 1 - c;
    return new Float32Array([
      x * x * t + c, y * x * t + z * s, x * z * t - y * s, 0,
      x * y * t - z * s, y * y * t + c, y * z * t + x * s, 0,
      x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0,
      0, 0, 0, 1]);
  }
  var ortho = new Float32Array([2 / 475, 0, 0, 0, 0, 2 / 670, 0, 0, 0, 0, -2 / 600, 0,
    -125 / 475, 0, 0, 1]);
  var matrix = multiply(multiply(ortho, rotation(200, 1, 0, 0)), rotation(-30, 0, 1, 0));

  // 200 cubes, 28 units a side and 30 apart, each face two triangles: 16 bytes a
  // vertex, three floats of position and four bytes of colour.
  var vertices = new ArrayBuffer(200 * 36 * 16);
  var floats = new Float32Array(vertices);
  var bytes = new Uint8Array(vertices);
  var at = 0;
  function corner(x, y, z, shade) {
    floats[at * 4] = x;
    floats[at * 4 + 1] = y;
    floats[at * 4 + 2] = z;
    bytes[at * 16 + 12] = shade;
    at += 1;
  }
  function quad(a, b, c, d, shade) {
    [a, b, c, a, c, d].forEach(function (p) { corner(p[0], p[1], p[2], shade); });
  }
  for (var column = 0; column < 10; ++column)
    for (var row = 0; row < 20; ++row) {
      var x1 = -150 + 30 * column, x2 = x1 + 28, y1 = -300 + 30 * row, y2 = y1 + 28, z1 = 0, z2 = -28;
      quad([x1, y1, z1], [x1, y2, z1], [x2, y2, z1], [x2, y1, z1], 191);
      quad([x1, y1, z2], [x1, y2, z2], [x2, y2, z2], [x2, y1, z2], 191);
      quad([x1, y1, z1], [x1, y2, z1], [x1, y2, z2], [x1, y1, z2], 96);
      quad([x2, y1, z1], [x2, y2, z1], [x2, y2, z2], [x2, y1, z2], 96);
      quad([x1, y2, z1], [x2, y2, z1], [x2, y2, z2], [x1, y2, z2], 143);
      quad([x1, y1, z1], [x2, y1, z1], [x2, y1, z2], [x1, y1, z2], 143);
    }

  function shader(type, source) {
    var made = gl.createShader(type);
    gl.shaderSource(made, source);
    gl.compileShader(made);
    return made;
  }
  var program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'attribute vec3 position; attribute vec3 colour; uniform mat4 matrix; varying vec3 shade;' +
    'void main() { shade = colour; gl_Position = matrix * vec4(position, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; varying vec3 shade; void main() { gl_FragColor = vec4(shade, 1.0); }'));
  gl.bindAttribLocation(program, 0, 'position');
  gl.bindAttribLocation(program, 1, 'colour');
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.uniformMatrix4fv(gl.getUniformLocation(program, 'matrix'), false, matrix);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, vertices, gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.enableVertexAttribArray(1);
  gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 16, 0);
  gl.vertexAttribPointer(1, 3, gl.UNSIGNED_BYTE, true, 16, 12);
  gl.enable(gl.DEPTH_TEST);
  gl.viewport(0, 0, 400, 600);

  function frame() {
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    gl.drawArrays(gl.TRIANGLES, 0, at);
    setTimeout(frame, 50);
  }
  frame();
}());
