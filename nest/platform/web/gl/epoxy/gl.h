// The web build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions Emscripten
// links directly, so the renderer's two queries about the context have fixed answers.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
// WebGL 2 has no extensions the renderer asks about by name.
inline bool epoxy_has_gl_extension(const char*) { return false; }

// WebGL 2 cannot map a buffer: the renderer then writes its vertices with glBufferSubData.
inline void* nestWebMapBufferRange(GLenum, GLintptr, GLsizeiptr, GLbitfield) { return nullptr; }
inline GLboolean nestWebUnmapBuffer(GLenum) { return GL_FALSE; }
#define glMapBufferRange nestWebMapBufferRange
#define glUnmapBuffer nestWebUnmapBuffer

// A page may not block on the GPU: WebGL allows only a zero timeout when waiting on a fence.
inline GLenum nestWebClientWaitSync(GLsync sync, GLbitfield flags, GLuint64) { return glClientWaitSync(sync, flags, 0); }
#define glClientWaitSync nestWebClientWaitSync
