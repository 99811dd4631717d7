#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace engine {

// A linked GLSL program (private to the renderer). Uniform locations are looked up once by
// the caller and cached; setters take a location.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False with the compiler's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Location(const char* uniform) const;

    static void Set(int location, int value);
    static void Set(int location, float value);
    static void Set(int location, const Vector3& value);
    static void Set(int location, const Vector4& value);
    static void Set(int location, const Matrix4& value);

private:
    uint32_t program_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
