// The web build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions Emscripten
// links directly, so the renderer's two queries about the context have fixed answers.
#pragma once

#include <GLES3/gl3.h>

#include "nest/platform/web/gl/WebGlState.h"

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
// WebGL 2 has no extensions the renderer asks about by name.
inline bool epoxy_has_gl_extension(const char*) { return false; }

// WebGL 2 cannot map a buffer: the renderer then writes its vertices with glBufferSubData.
inline void* nestWebMapBufferRange(GLenum, GLintptr, GLsizeiptr, GLbitfield) { return nullptr; }
inline GLboolean nestWebUnmapBuffer(GLenum) { return GL_FALSE; }
#define glMapBufferRange nestWebMapBufferRange
#define glUnmapBuffer nestWebUnmapBuffer

// The renderer fences each frame so that its unsynchronised writes into a mapped vertex buffer
// never meet draws still in flight. WebGL copies vertices at the call, so no frame needs to wait
// for an older one: no fence is made (a null one is never waited on), and none costs its calls.
inline GLsync nestWebFenceSync(GLenum, GLbitfield) { return nullptr; }
// A page may not block on the GPU: WebGL allows only a zero timeout when waiting on a fence.
inline GLenum nestWebClientWaitSync(GLsync sync, GLbitfield flags, GLuint64) {
    return sync ? glClientWaitSync(sync, flags, 0) : GL_ALREADY_SIGNALED;
}
#define glFenceSync nestWebFenceSync
#define glClientWaitSync nestWebClientWaitSync

// State that is set again unchanged is not sent to WebGL (see WebGlState.h).
#define glEnable nest::webgl::enable
#define glDisable nest::webgl::disable
#define glBindFramebuffer nest::webgl::bindFramebuffer
#define glDeleteFramebuffers nest::webgl::deleteFramebuffers
#define glUseProgram nest::webgl::useProgram
#define glLinkProgram nest::webgl::linkProgram
#define glDeleteProgram nest::webgl::deleteProgram
#define glUniform4f nest::webgl::uniform4f
#define glUniform1f nest::webgl::uniform1f
#define glUniform1i nest::webgl::uniform1i
#define glDrawElements nest::webgl::drawElements
#define glDrawArrays nest::webgl::drawArrays
#define glBindVertexArray nest::webgl::bindVertexArray
#define glDeleteVertexArrays nest::webgl::deleteVertexArrays
#define glActiveTexture nest::webgl::activeTexture
#define glBindTexture nest::webgl::bindTexture
#define glDeleteTextures nest::webgl::deleteTextures
#define glBindSampler nest::webgl::bindSampler
#define glDeleteSamplers nest::webgl::deleteSamplers
#define glViewport nest::webgl::viewport
#define glScissor nest::webgl::scissor
#define glBlendFunc nest::webgl::blendFunc
#define glColorMask nest::webgl::colorMask
#define glStencilMask nest::webgl::stencilMask
#define glClearColor nest::webgl::clearColor
#define glClearStencil nest::webgl::clearStencil
#define glStencilFunc nest::webgl::stencilFunc
#define glStencilOp nest::webgl::stencilOp
