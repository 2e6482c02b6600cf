// What the renderer last set in WebGL, so that a call setting the same again is not sent: every
// WebGL call crosses from the program into the page's script and then into the browser, which
// costs the main thread a few microseconds each, whether it changes anything or not. The
// renderer sets up its whole state at each frame it draws; here only the changes go through.
//
// The program in use is set lazily, at the first call that needs it (a draw or a uniform), so
// setting a uniform to the value it already has costs nothing either. Everything starts unknown,
// and again after forgetGlState() (a new or restored context): the first call then goes through.
#pragma once

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace nest::webgl {

// A typical setter here compares its arguments with the one shared record, returns if they match,
// and otherwise updates the record and forwards the call. The macros in epoxy/gl.h route the
// renderer's gl names to these functions; they are defined after this header is included, since
// otherwise glEnable inside enable() would expand to enable() itself. useProgram() only notes a
// wish, which applyProgram() carries out before a draw or a uniform that is really sent. Deleting
// and linking correct the record as well, because they change bindings or uniform values without a
// setter being called.
struct CachedUniform {
    GLuint program;
    GLint location;
    std::array<GLfloat, 4> value;
};

// The default values must mean "unknown" for every field, because forgetGlState() simply assigns a
// fresh object. A field whose values are all legal in GL gets a Known flag beside it instead of a
// special value.
struct GlState {
    // Zero cannot mean unknown for object names: it is the default framebuffer, or "nothing bound"
    // for the others, and binding it must go through the first time.
    static constexpr GLuint kUnknown = 0xFFFFFFFFu;
    static constexpr int kUnits = 16;
    // Capabilities: -1 unknown, 0 off, 1 on.
    int blend = -1, scissorTest = -1, stencilTest = -1, depthTest = -1, cullFace = -1;
    GLuint drawFramebuffer = kUnknown, readFramebuffer = kUnknown;
    // These two differ between a useProgram() and the next call that needs the program, so
    // switching programs without drawing sends nothing.
    GLuint programWanted = kUnknown, programInUse = kUnknown;
    GLuint vertexArray = kUnknown;
    GLenum activeUnit = 0; // 0: unknown, else GL_TEXTURE0 + n
    // Indexed by unit number, for the GL_TEXTURE_2D_ARRAY binding only; the zeros mean nothing
    // until arrayTexturesKnown is set.
    std::array<GLuint, kUnits> arrayTextures{};
    bool arrayTexturesKnown = false;
    std::array<GLuint, kUnits> samplers{};
    bool samplersKnown = false;
    bool viewportKnown = false, scissorKnown = false;
    std::array<GLint, 4> viewport{}, scissor{};
    bool blendKnown = false;
    GLenum blendSource = 0, blendDestination = 0;
    bool colorMaskKnown = false;
    std::array<GLboolean, 4> colorMask{};
    bool stencilMaskKnown = false;
    GLuint stencilMask = 0;
    bool clearColorKnown = false;
    std::array<GLfloat, 4> clearColor{};
    bool clearStencilKnown = false;
    GLint clearStencil = 0;
    bool stencilFuncKnown = false;
    GLenum stencilFunc = 0;
    GLint stencilRef = 0;
    GLuint stencilFuncMask = 0;
    bool stencilOpKnown = false;
    std::array<GLenum, 3> stencilOp{};
    // At most one entry for a program and location pair, found by a linear search in uniform4f().
    std::vector<CachedUniform> uniforms;
};

// An inline variable is one object shared by all source files that include this header, so it
// describes a single context.
inline GlState glState;

// A new context (or one given back after a loss) holds none of the state remembered.
inline void forgetGlState() { glState = GlState{}; }

// Gives the record's slot for a capability, or null for one that is not tracked; enable() and
// disable() then send the call each time.
inline int* capability(GLenum cap) {
    switch (cap) {
    case GL_BLEND: return &glState.blend;
    case GL_SCISSOR_TEST: return &glState.scissorTest;
    case GL_STENCIL_TEST: return &glState.stencilTest;
    case GL_DEPTH_TEST: return &glState.depthTest;
    case GL_CULL_FACE: return &glState.cullFace;
    default: return nullptr;
    }
}

inline void enable(GLenum cap) {
    int* known = capability(cap);
    // Only a known 1 is skipped: after a start at -1, the first enable() is sent and a second one
    // returns here.
    if (known && *known == 1) return;
    if (known) *known = 1;
    glEnable(cap);
}

inline void disable(GLenum cap) {
    int* known = capability(cap);
    if (known && *known == 0) return;
    if (known) *known = 0;
    glDisable(cap);
}

inline void bindFramebuffer(GLenum target, GLuint framebuffer) {
    GlState& s = glState;
    if (target == GL_FRAMEBUFFER) {
        // GL_FRAMEBUFFER sets both bindings, so both must match. With 3 bound for drawing and 0
        // for reading, binding 3 to GL_FRAMEBUFFER is still sent.
        if (s.drawFramebuffer == framebuffer && s.readFramebuffer == framebuffer) return;
        s.drawFramebuffer = s.readFramebuffer = framebuffer;
    } else if (target == GL_DRAW_FRAMEBUFFER) {
        if (s.drawFramebuffer == framebuffer) return;
        s.drawFramebuffer = framebuffer;
    } else if (target == GL_READ_FRAMEBUFFER) {
        if (s.readFramebuffer == framebuffer) return;
        s.readFramebuffer = framebuffer;
    }
    glBindFramebuffer(target, framebuffer);
}

inline void deleteFramebuffers(GLsizei n, const GLuint* framebuffers) {
    // A bound framebuffer that is deleted leaves the default one bound.
    for (GLsizei i = 0; i < n; ++i) {
        if (glState.drawFramebuffer == framebuffers[i]) glState.drawFramebuffer = 0;
        if (glState.readFramebuffer == framebuffers[i]) glState.readFramebuffer = 0;
    }
    glDeleteFramebuffers(n, framebuffers);
}

inline void useProgram(GLuint program) { glState.programWanted = program; }

// The program asked for goes into use before a call that depends on it.
inline void applyProgram() {
    GlState& s = glState;
    // With no program asked for since the start, a forgetGlState() or the deletion of the wanted
    // one, there is nothing to put into use.
    if (s.programWanted == s.programInUse || s.programWanted == GlState::kUnknown) return;
    s.programInUse = s.programWanted;
    glUseProgram(s.programInUse);
}

inline void linkProgram(GLuint program) {
    // Linking resets the program's uniforms.
    auto& u = glState.uniforms;
    // The remembered values go before the link, so the next uniform4f() for this program is sent
    // even if it repeats the old value.
    u.erase(std::remove_if(u.begin(), u.end(), [&](const CachedUniform& c) { return c.program == program; }), u.end());
    glLinkProgram(program);
}

inline void deleteProgram(GLuint program) {
    auto& u = glState.uniforms;
    u.erase(std::remove_if(u.begin(), u.end(), [&](const CachedUniform& c) { return c.program == program; }), u.end());
    // Later draws then do not try to use the deleted name; applyProgram() does nothing until
    // useProgram() names another program.
    if (glState.programWanted == program) glState.programWanted = GlState::kUnknown;
    glDeleteProgram(program);
}

inline void uniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    GlState& s = glState;
    // Uniform values belong to a program and survive switching away from it, so the key is the
    // wanted program, which is the one applyProgram() would put into use before the value is sent.
    const GLuint program = s.programWanted;
    const std::array<GLfloat, 4> value{x, y, z, w};
    if (program != GlState::kUnknown) {
        for (CachedUniform& c : s.uniforms)
            if (c.program == program && c.location == location) {
                // Returning before applyProgram() also saves the program switch: setting location
                // 2 of program 5 to (1, 0, 0, 1) twice costs one glUseProgram and one glUniform4f
                // at most.
                if (c.value == value) return;
                c.value = value;
                applyProgram();
                glUniform4f(location, x, y, z, w);
                return;
            }
        s.uniforms.push_back({program, location, value});
    }
    applyProgram();
    glUniform4f(location, x, y, z, w);
}

inline void uniform1f(GLint location, GLfloat x) {
    // Single-value uniforms are not remembered: both this and uniform1i() send every call, after
    // putting the wanted program into use.
    applyProgram();
    glUniform1f(location, x);
}

inline void uniform1i(GLint location, GLint x) {
    applyProgram();
    glUniform1i(location, x);
}

inline void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    applyProgram();
    glDrawElements(mode, count, type, indices);
}

inline void drawArrays(GLenum mode, GLint first, GLsizei count) {
    applyProgram();
    glDrawArrays(mode, first, count);
}

inline void bindVertexArray(GLuint array) {
    if (glState.vertexArray == array) return;
    glState.vertexArray = array;
    glBindVertexArray(array);
}

inline void deleteVertexArrays(GLsizei n, const GLuint* arrays) {
    for (GLsizei i = 0; i < n; ++i)
        if (glState.vertexArray == arrays[i]) glState.vertexArray = 0;
    glDeleteVertexArrays(n, arrays);
}

inline void activeTexture(GLenum unit) {
    // The unit is the GL_TEXTURE0 + n form, so it never equals the 0 that stands for unknown.
    if (glState.activeUnit == unit) return;
    glState.activeUnit = unit;
    glActiveTexture(unit);
}

inline void bindTexture(GLenum target, GLuint texture) {
    GlState& s = glState;
    const GLenum unit = s.activeUnit;
    // Other targets, units from 16 up and binds made before any activeTexture() are passed on
    // without being recorded, as the record has no slot for them.
    const bool tracked = target == GL_TEXTURE_2D_ARRAY && unit >= GL_TEXTURE0 && unit < GL_TEXTURE0 + GlState::kUnits;
    if (tracked) {
        GLuint& bound = s.arrayTextures[unit - GL_TEXTURE0];
        if (s.arrayTexturesKnown && bound == texture) return;
        if (!s.arrayTexturesKnown) {
            // The first tracked bind tells about one unit only. If the others stayed at 0,
            // unbinding texture 0 on them would be skipped although their real binding is unknown.
            s.arrayTextures.fill(GlState::kUnknown);
            s.arrayTexturesKnown = true;
        }
        bound = texture;
    }
    glBindTexture(target, texture);
}

inline void deleteTextures(GLsizei n, const GLuint* textures) {
    // A deleted texture is unbound from every unit it was bound to.
    for (GLsizei i = 0; i < n; ++i)
        for (GLuint& bound : glState.arrayTextures)
            if (bound == textures[i]) bound = 0;
    glDeleteTextures(n, textures);
}

inline void bindSampler(GLuint unit, GLuint sampler) {
    GlState& s = glState;
    // The unit is a plain index here, 0 for the first, unlike the GL_TEXTURE0 + n that
    // activeTexture() takes.
    if (unit < GLuint(GlState::kUnits)) {
        if (!s.samplersKnown) {
            s.samplers.fill(GlState::kUnknown);
            s.samplersKnown = true;
        }
        if (s.samplers[unit] == sampler) return;
        s.samplers[unit] = sampler;
    }
    glBindSampler(unit, sampler);
}

inline void deleteSamplers(GLsizei n, const GLuint* samplers) {
    for (GLsizei i = 0; i < n; ++i)
        for (GLuint& bound : glState.samplers)
            if (bound == samplers[i]) bound = 0;
    glDeleteSamplers(n, samplers);
}

inline void viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> v{x, y, width, height};
    // All four numbers must match; a change of height alone sends the whole rectangle again.
    if (glState.viewportKnown && glState.viewport == v) return;
    glState.viewportKnown = true;
    glState.viewport = v;
    glViewport(x, y, width, height);
}

inline void scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> v{x, y, width, height};
    if (glState.scissorKnown && glState.scissor == v) return;
    glState.scissorKnown = true;
    glState.scissor = v;
    glScissor(x, y, width, height);
}

inline void blendFunc(GLenum source, GLenum destination) {
    GlState& s = glState;
    if (s.blendKnown && s.blendSource == source && s.blendDestination == destination) return;
    s.blendKnown = true;
    s.blendSource = source;
    s.blendDestination = destination;
    glBlendFunc(source, destination);
}

inline void colorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    const std::array<GLboolean, 4> m{r, g, b, a};
    // Unlike the program, masks are sent at once when they change, so a glClear, which obeys them
    // and is not wrapped here, sees the current ones.
    if (glState.colorMaskKnown && glState.colorMask == m) return;
    glState.colorMaskKnown = true;
    glState.colorMask = m;
    glColorMask(r, g, b, a);
}

inline void stencilMask(GLuint mask) {
    if (glState.stencilMaskKnown && glState.stencilMask == mask) return;
    glState.stencilMaskKnown = true;
    glState.stencilMask = mask;
    glStencilMask(mask);
}

inline void clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    const std::array<GLfloat, 4> c{r, g, b, a};
    if (glState.clearColorKnown && glState.clearColor == c) return;
    glState.clearColorKnown = true;
    glState.clearColor = c;
    glClearColor(r, g, b, a);
}

inline void clearStencil(GLint value) {
    if (glState.clearStencilKnown && glState.clearStencil == value) return;
    glState.clearStencilKnown = true;
    glState.clearStencil = value;
    glClearStencil(value);
}

inline void stencilFunc(GLenum func, GLint ref, GLuint mask) {
    GlState& s = glState;
    // One record stands for front and back faces together, since glStencilFunc sets both. A change
    // of the reference value alone is enough to send the call.
    if (s.stencilFuncKnown && s.stencilFunc == func && s.stencilRef == ref && s.stencilFuncMask == mask) return;
    s.stencilFuncKnown = true;
    s.stencilFunc = func;
    s.stencilRef = ref;
    s.stencilFuncMask = mask;
    glStencilFunc(func, ref, mask);
}

inline void stencilOp(GLenum fail, GLenum depthFail, GLenum pass) {
    const std::array<GLenum, 3> op{fail, depthFail, pass};
    if (glState.stencilOpKnown && glState.stencilOp == op) return;
    glState.stencilOpKnown = true;
    glState.stencilOp = op;
    glStencilOp(fail, depthFail, pass);
}

} // namespace nest::webgl
