/*
 * Declares OpenGL entry points as function pointers in engine::gl, all generated from one list, so
 * renderer code calls gl::Clear where plain GL would have glClear. The pointers start null, so
 * Load has to succeed for a current context before any of them is called. Each successful Load
 * also raises the generation and marks the context alive. Owners of GPU objects store the
 * generation they were created in and compare it later: a mismatch means their names belong to an
 * earlier context, while the alive flag tells whether the current one can still take calls.
 */
#pragma once
// The entry points the renderer uses, common to OpenGL 3.3 core and GL ES 3.0 (the web's
// WebGL 2), loaded through SDL at context creation.
// Private to platform/render: no public header includes this.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace engine::gl {

// The single list behind the declarations here and the definitions and loading in GlFunctions.cpp:
// X is a macro that receives the pointer type and the name without its gl prefix. For example,
// X(PFNGLCLEARPROC, Clear) becomes an extern declaration, a null definition and a
// loader("glClear") lookup, so a new entry point needs only one new row. Load fails on any row it
// cannot resolve, so a row must exist on every target, both GL 3.3 core and GL ES 3.0. Each row
// but the last needs its trailing backslash, or the macro ends there.
#define BLOCKWRECK_GL_FUNCTIONS(X)                                   \
    X(PFNGLGETSTRINGPROC, GetString)                                 \
    X(PFNGLGETERRORPROC, GetError)                                   \
    X(PFNGLCLEARPROC, Clear)                                         \
    X(PFNGLCLEARCOLORPROC, ClearColor)                               \
    X(PFNGLVIEWPORTPROC, Viewport)                                   \
    X(PFNGLSCISSORPROC, Scissor)                                     \
    X(PFNGLENABLEPROC, Enable)                                       \
    X(PFNGLDISABLEPROC, Disable)                                     \
    X(PFNGLCULLFACEPROC, CullFace)                                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                 \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                 \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                 \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                               \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                               \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                         \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)     \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)             \
    X(PFNGLVERTEXATTRIB4FVPROC, VertexAttrib4fv)                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                           \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)         \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                               \
    X(PFNGLCREATESHADERPROC, CreateShader)                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                         \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                   \
    X(PFNGLDELETESHADERPROC, DeleteShader)                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                         \
    X(PFNGLATTACHSHADERPROC, AttachShader)                           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)               \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                 \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                               \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                   \
    X(PFNGLGENTEXTURESPROC, GenTextures)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                             \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                               \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                     \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                     \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)               \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                     \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                   \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)             \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)     \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)             \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                             \
    X(PFNGLFINISHPROC, Finish)                                       \
    X(PFNGLFLUSHPROC, Flush)

// The pointers are only declared here, so that many sources can include this header while
// GlFunctions.cpp holds the one definition of each.
#define BLOCKWRECK_GL_DECLARE(type, name) extern type name;
BLOCKWRECK_GL_FUNCTIONS(BLOCKWRECK_GL_DECLARE)
#undef BLOCKWRECK_GL_DECLARE

using ProcLoader = void* (*)(const char* name);
// Loads every entry point for the context just made current; false names the first missing.
bool Load(ProcLoader loader, const char** missing);
// Bumps on every new context, so GPU objects made for an older one are neither used nor freed.
unsigned ContextGeneration();
// False until the first successful Load, and again after MarkContextLost. The generation alone
// cannot show a loss, since it moves only on the next Load: a mesh uploaded in generation 1 still
// matches after the context is lost, and this flag is what keeps GpuMesh from issuing deletes
// then.
bool ContextAlive();
// Clears the alive flag and nothing else; the pointers and the generation keep their values. The
// next successful Load sets the flag again and raises the generation, say from 1 to 2, which makes
// GpuMesh::For upload again.
void MarkContextLost();

}  // namespace engine::gl
