// SPDX-License-Identifier: MIT
// The real OpenGL and GLUT headers, for the files that implement gl_api.h on
// each platform, and a check that the seam's constants carry their values.
#pragma once

#include "gl_api.h"

#include <GL/glut.h>

static_assert(gl::kDepthBufferBit == GL_DEPTH_BUFFER_BIT &&
              gl::kColorBufferBit == GL_COLOR_BUFFER_BIT && gl::kPolygon == GL_POLYGON &&
              gl::kFront == GL_FRONT && gl::kDepthTest == GL_DEPTH_TEST &&
              gl::kModelView == GL_MODELVIEW && gl::kProjection == GL_PROJECTION &&
              gl::kFill == GL_FILL);
static_assert(glut::kRgb == GLUT_RGB && glut::kDouble == GLUT_DOUBLE && glut::kDepth == GLUT_DEPTH);
