/*
 * Compiles a vertex and a fragment source, links them and wraps the resulting GL program, along
 * with setters for its uniforms. Build has to succeed before Use or Location mean anything, and
 * the static setters write to whichever program is currently bound, so Use comes first. The
 * program is tied to the GL context that was current in Build, whose generation is remembered for
 * the destructor.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <string_view>

#include "platform/render/GlFunctions.h"

namespace engine {
namespace {
#ifdef __EMSCRIPTEN__
// WebGL 2 compiles GL ES 3.0 shaders: the same language under another header, with default
// precisions for floats and shadow samplers.
std::string ForPlatform(const char* source) {
    constexpr std::string_view kDesktop = "#version 330 core\n";
    std::string_view text(source);
    // The prefix must match exactly, newline included; a source that starts otherwise is passed on
    // unchanged.
    if (!text.starts_with(kDesktop)) return std::string(text);
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" +
           std::string(text.substr(kDesktop.size()));
}
#else
std::string_view ForPlatform(const char* source) { return source; }
#endif

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = gl::CreateShader(type);
    const auto text = ForPlatform(source);
    const char* data = text.data();
    const GLint length = static_cast<GLint>(text.size());
    gl::ShaderSource(shader, 1, &data, &length);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = log;
    gl::DeleteShader(shader);
    return 0;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    // A program name is only meaningful in the context that made it; after a context change the
    // same number could belong to another object, so it is dropped without a GL call.
    if (program_ && generation_ == gl::ContextGeneration() && gl::ContextAlive()) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    program_ = gl::CreateProgram();
    generation_ = gl::ContextGeneration();
    gl::AttachShader(program_, vs);
    gl::AttachShader(program_, fs);
    gl::LinkProgram(program_);
    // Once attached, the shaders are only flagged for deletion here, and GL frees them together
    // with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    gl::GetProgramInfoLog(program_, sizeof(log), nullptr, log);
    error = log;
    return false;
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }
int ShaderProgram::Location(const char* uniform) const { return gl::GetUniformLocation(program_, uniform); }

void ShaderProgram::Set(int location, int value) { gl::Uniform1i(location, value); }
void ShaderProgram::Set(int location, float value) { gl::Uniform1f(location, value); }
void ShaderProgram::Set(int location, const Vector3& value) { gl::Uniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const Vector4& value) { gl::Uniform4fv(location, 1, glm::value_ptr(value)); }
// GL_FALSE because glm already stores matrices column by column, as GL expects.
void ShaderProgram::Set(int location, const Matrix4& value) {
    gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
